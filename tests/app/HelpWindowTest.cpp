/*
 * Checks the help menu, the windows it opens, and the tooltips of the shelf, the arrow and the
 * status line, all through the real window. The window tests open the menu with Alt+G and a
 * letter, then read the text the dialog displays. Expected texts come partly from live sources,
 * such as the menus' own shortcuts, the README and the build's version macros, so these tests fail
 * when the help falls out of step with them. The tooltip tests send the event Qt would send for a
 * resting pointer. An earlier tooltip has to be gone before that, or it could be taken for the new
 * one.
 */
#include <QAction>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QToolTip>

#include "WindowFixture.h"
#include "app/BoardView.h"
#include "app/HelpMenu.h"
#include "app/ShelfGrid.h"
#include "app/StatusStrip.h"

namespace morvik {
namespace {

// Drops the ampersands that mark mnemonics, so that a menu's text can be compared with the words a
// user sees.
QString shown(const QAction* action) {
  QString text = action->text();
  return text.remove(QLatin1Char('&'));
}

// The text a help window shows, as its reader sees it.
QString textOf(const QDialog* window) {
  const auto* browser = window ? window->findChild<QTextBrowser*>() : nullptr;
  return browser ? browser->toPlainText() : QString();
}

// Opens the help menu the way a user does, Alt+G, and picks an item by its letter.
QDialog* openByKeys(TForm1& form, Qt::Key letter, QDialog* (HelpMenu::*window)() const) {
  QTest::keyClick(&form, Qt::Key_G, Qt::AltModifier);
  HelpMenu* sugo = test::child<HelpMenu>(form, "sugo");
  QMenu* menu = sugo->menu();
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) return nullptr;
  // The letter goes to the menu itself, because an open popup is what receives the keys.
  QTest::keyClick(menu, letter);
  QApplication::processEvents();
  return (sugo->*window)();
}

TEST_F(WindowTest, HelpMenuComesAfterTheOthers) {
  const QList<QAction*> menus = form->menuBar()->actions();
  QStringList titles;
  for (const QAction* menu : menus) titles << shown(menu);
  EXPECT_EQ(titles, (QStringList{"Fájl", "Szerkesztés", "Nézet", "Súgó"}));
  EXPECT_EQ(menus.last()->menu(), sugo()->menu());
  QStringList items;
  for (const QAction* item : sugo()->menu()->actions()) {
    items << shown(item);
    // Each item needs a mnemonic, since `openByKeys` picks items by their letter.
    EXPECT_EQ(item->text().count(QLatin1Char('&')), 1);
  }
  EXPECT_EQ(items, (QStringList{"Billentyűparancsok", "Kézikönyv", "Névjegy"}));
}

TEST_F(WindowTest, KeysWindowNamesEveryShortcutOfTheMenusAndTheOtherKeys) {
  QDialog* window = openByKeys(*form, Qt::Key_B, &HelpMenu::keysWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Billentyűparancsok"));
  const QString text = textOf(window);
  // Every menu item with a key, by its key and its name, as the menus are now.
  for (const QAction* menu : form->menuBar()->actions()) {
    // The expected keys are read from the menus, so a shortcut added there but missing in the help
    // text fails without a change to this test. Submenus are not entered.
    for (const QAction* item : menu->menu()->actions()) {
      if (item->shortcut().isEmpty()) continue;
      SCOPED_TRACE(shown(item).toStdString());
      EXPECT_TRUE(text.contains(item->shortcut().toString())) << item->shortcut().toString().toStdString();
      EXPECT_TRUE(text.contains(shown(item)));
    }
  }
  // And what no menu shows.
  for (const char* other :
       {"Végek cseréje", "Delete", "Escape", "F10", "Alt+G", "Ctrl+Y", "Tab", "Shift+nyilak", "Ctrl+nyilak",
        "Szóköz, Enter", "Shift+kattintás", "Húzás egy szabad lyukból", "Ctrl+görgő", "Balra, jobbra (a polcon)"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(other))) << other;
  }
}

TEST_F(WindowTest, ManualIsTheReadmesPartForUsers) {
  QDialog* window = openByKeys(*form, Qt::Key_K, &HelpMenu::manualWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Kézikönyv"));
  const QString text = textOf(window);
  QFile readme(QStringLiteral(MORVIK_SOURCE_DIR "/README.md"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QString source = QString::fromUtf8(readme.readAll());
  // Headings come through as text; the building part and the pictures stay out.
  for (const char* heading : {"How to use it", "Keys", "The catalogue", "Behaviour you may not expect", "mrvtool"}) {
    // Both sides are checked: a heading renamed in the README fails here, one lost from the manual
    // fails on the next line. The search for "# " also finds deeper headings, as "## Keys"
    // contains "# Keys".
    EXPECT_TRUE(source.contains(QStringLiteral("# ") + QString::fromUtf8(heading))) << heading;
    EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
  }
  // The section must exist in the README, or its absence from the manual would prove nothing.
  EXPECT_TRUE(source.contains(QStringLiteral("## Building and testing")));
  EXPECT_FALSE(text.contains(QStringLiteral("Building and testing")));
  EXPECT_FALSE(text.contains(QStringLiteral("window.png")));
  EXPECT_TRUE(window->findChild<QTextBrowser*>()->isReadOnly());
}

TEST_F(WindowTest, AboutWindowNamesVersionLicenceAndHomePage) {
  QDialog* window = openByKeys(*form, Qt::Key_N, &HelpMenu::aboutWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Névjegy"));
  const QString text = textOf(window);
  EXPECT_TRUE(text.contains(QStringLiteral("Morvik " MORVIK_VERSION)));
  EXPECT_TRUE(text.contains(QStringLiteral("GPL-3.0-or-later")));
  EXPECT_TRUE(text.contains(QStringLiteral(MORVIK_HOMEPAGE)));
}

TEST_F(WindowTest, HelpWindowIsReusedAndTheEditorStaysUsable) {
  QDialog* first = openByKeys(*form, Qt::Key_N, &HelpMenu::aboutWindow);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isModal());
  first->close();
  form->activateWindow();
  // The form must be the active window again before Alt+G is sent to it for the second time.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QDialog* again = openByKeys(*form, Qt::Key_N, &HelpMenu::aboutWindow);
  // The same pointer shows that closing only hid the dialog and that the menu brought it back
  // instead of making another.
  ASSERT_EQ(again, first);
  EXPECT_TRUE(again->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  again->close();
}

// The tooltip a widget shows for a pause of the pointer at a place.
QString toolTipAt(QWidget* widget, QPoint at) {
  // A tooltip left from an earlier call would be read as this one's answer. If it does not go away
  // in time, the text returned below matches no expected tip, so the comparison fails.
  QToolTip::hideText();
  // Qt hides a tooltip after a short delay.
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(still shown)");
  QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
  // `sendEvent` delivers at once, so the tooltip can be read on the next line without waiting.
  QApplication::sendEvent(widget, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(WindowTest, ShelfCellsTellTheirWholeNameKindAndLegs) {
  struct Row {
    int column;
    const char* tip;
  };
  const Row rows[] = {
      {0, "Vezeték\nFajta: vezetek (két végével lerakva)\nLábak száma: 2"},
      {2, "Kondenzátor\nFajta: kondenzator (két végével lerakva)\nLábak száma: 2"},
      {4, "NE555\nFajta: ic (integrált áramkör)\nLábak száma: 8"},
      {5, ""},  // an empty cell has none
  };
  ShelfGrid* shelf = polc();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.column);
    // `visualRect` gives viewport coordinates, so the event goes to the shelf's viewport and not
    // to the shelf itself.
    const QPoint centre = shelf->visualRect(shelf->model()->index(0, row.column)).center();
    EXPECT_EQ(toolTipAt(shelf->viewport(), centre), QString::fromUtf8(row.tip));
  }
}

TEST_F(WindowTest, ArrowAndStatusLineExplainThemselves) {
  EXPECT_TRUE(nyil()->toolTip().contains(QStringLiteral("Kijelölés")));
  // Over the holes, nothing hides the board; over the status line, how to read it.
  EXPECT_EQ(toolTipAt(rajz(), {100, 100}), QString());
  // One widget answers by position: nothing at (100, 100) among the holes, the status line's
  // explanation at (10, 365). The separate `rajzstatus` widget carries the same text.
  EXPECT_EQ(toolTipAt(rajz(), {10, 365}), statusLineToolTip());
  EXPECT_TRUE(statusLineToolTip().contains(QStringLiteral("oszlop:sor")));
  EXPECT_EQ(rajzstatus()->toolTip(), statusLineToolTip());
}

}  // namespace
}  // namespace morvik
