/*
 * Checks the assembled main window from outside: its geometry and texts, menus, keyboard order,
 * parts list page, first picture, default catalogue file and handling of exceptions. The tests act
 * through the fixture's accessors or the window's editor and read the widgets back. Those on
 * errors post a custom event to an object that throws, let the event loop deliver it and read the
 * recorded message from dialogs. Each test has a fresh window, so what one types or places can't
 * reach another.
 */
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <stdexcept>
#include <utility>

#include "WindowFixture.h"
#include "app/BevelPanel.h"
#include "app/BoardView.h"
#include "app/ShelfGrid.h"
#include "base/Error.h"
#include "base/FileError.h"

namespace morvik {
namespace {

TEST_F(WindowTest, CaptionGeometryAndControls) {
  // The window title has a comma that the application name below lacks, so the two strings can't
  // be shared.
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Morvik NYÁK tervező, próbapanelen"));
  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Morvik NYÁK tervező próbapanelen"));
  EXPECT_EQ(form->frameGeometry().size(), QSize(1005, 521));
  EXPECT_EQ(rajz()->geometry(), QRect(1, 1, 800, 385));
  EXPECT_EQ(Panel1()->height(), 59);
  EXPECT_EQ(nyilpanel()->width(), 56);
  EXPECT_EQ(Panel3()->width(), 185);
  EXPECT_EQ(al_nev()->geometry(), QRect(61, 8, 118, 19));
  EXPECT_EQ(al_me()->geometry(), QRect(61, 32, 116, 19));
  EXPECT_EQ(Button1()->geometry(), QRect(32, 338, 105, 25));
  EXPECT_EQ(Button1()->text(), QStringLiteral("Törlés"));
  EXPECT_EQ(al_nevLabel()->text(), QStringLiteral("Név:"));
  EXPECT_EQ(al_meLabel()->text(), QStringLiteral("Mennyiség:"));
  // QRect::right() is x + width - 1, the last pixel column inside, so a strict less-than from x =
  // 61 means that label and edit don't overlap.
  EXPECT_LT(al_meLabel()->geometry().right(), al_me()->x());
  EXPECT_EQ(Label1()->geometry(), QRect(8, 72, 169, 193));
  // Splitting gives one piece more than there are separators: three pieces mean two blank lines,
  // written with CR LF line ends.
  EXPECT_EQ(Label1()->text().split(QStringLiteral("\r\n\r\n")).size(), 3);
  EXPECT_EQ(nyilpanel()->innerBevel(), Bevel::Raised);
  EXPECT_EQ(polc()->columnCount(), 100);
  EXPECT_EQ(polc()->rowCount(), 1);
  EXPECT_EQ(polc()->columnWidth(0), 80);
  EXPECT_EQ(polc()->rowHeight(0), 35);
  EXPECT_EQ(PageControl1()->count(), 3);
  EXPECT_EQ(PageControl1()->tabText(0), QStringLiteral("Panel"));
  EXPECT_EQ(PageControl1()->tabText(1), QStringLiteral("Alkatrészlista"));
  EXPECT_EQ(PageControl1()->tabText(2), QStringLiteral("Ellenőrzés"));
  EXPECT_EQ(PageControl1()->currentWidget(), page_panel());
  EXPECT_TRUE(lista()->toPlainText().isEmpty());
  EXPECT_FALSE(lista()->isReadOnly());
}

// What a menu shows: its text without the ampersand that marks the mnemonic.
QString shown(const QAction* action) {
  // text() returns a copy, so removing the ampersand here leaves the action's mnemonic alone.
  QString text = action->text();
  return text.remove(QLatin1Char('&'));
}

TEST_F(WindowTest, MenusInOrderWithMnemonicsAndShortcuts) {
  // Later menus come after these two.
  const QList<QAction*> menus = form->menuBar()->actions();
  // An ASSERT, because the lines below index the first two entries.
  ASSERT_GE(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&Fájl"));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("&Szerkesztés"));
  EXPECT_EQ(menus[1]->menu(), Szerkeszts1());
  struct Item {
    QString text;
    QKeySequence key;  // the one the menu shows
  };
  // An item with empty text stands for a separator, and an empty key sequence for an action
  // without a shortcut. The list is complete and in order, so a new menu entry needs a row here
  // too.
  const QList<Item> file = {{"Új", QKeySequence("Ctrl+N")},
                            {"Megnyitás", QKeySequence("Ctrl+O")},
                            {"Mentés", QKeySequence("Ctrl+S")},
                            {"Mentés másként", QKeySequence("Ctrl+Shift+S")},
                            {"Exportálás képként…", QKeySequence()},
                            {"Alkatrészlista exportálása…", QKeySequence()},
                            {"Nyomtatás…", QKeySequence()},
                            {"Kapcsolási lista betöltése…", QKeySequence()},
                            {"", QKeySequence()},
                            {"Kilépés", QKeySequence("Ctrl+Q")},
                            {"", QKeySequence()},
                            {"Legutóbbi fájlok", QKeySequence()}};
  const QList<Item> edit = {{"Visszavonás", QKeySequence("Ctrl+Z")},
                            {"Mégis", QKeySequence("Ctrl+Shift+Z")},
                            {"", QKeySequence()},
                            {"Forgatás", QKeySequence("R")},
                            {"Végek cseréje", QKeySequence()},
                            {"", QKeySequence()},
                            {"Másolás", QKeySequence("Ctrl+C")},
                            {"Kivágás", QKeySequence("Ctrl+X")},
                            {"Beillesztés", QKeySequence("Ctrl+V")},
                            {"Kettőzés", QKeySequence("Ctrl+D")},
                            {"Összes kijelölése", QKeySequence("Ctrl+A")}};
  // Both menus run through the same checks: row by row against the table first, then the mnemonics
  // of the menu as a whole.
  for (const auto& [menu, items] : {std::pair{files()->Fjl1, file}, std::pair{Szerkeszts1(), edit}}) {
    const QList<QAction*> actions = menu->actions();
    // Must stop the test on a mismatch, since the loop indexes items by the position in actions.
    ASSERT_EQ(actions.size(), items.size());
    for (int i = 0; i < actions.size(); ++i) {
      SCOPED_TRACE(items[i].text.toStdString());
      EXPECT_EQ(shown(actions[i]), items[i].text);
      EXPECT_EQ(actions[i]->isSeparator(), items[i].text.isEmpty());
      // shortcut() gives just the first of an action's shortcuts. A second one, like Ctrl+Y for
      // Mgis1, needs the look into shortcuts() at the end of the test.
      EXPECT_EQ(actions[i]->shortcut(), items[i].key);
      // One letter of each is its mnemonic.
      if (!actions[i]->isSeparator()) {
        EXPECT_EQ(actions[i]->text().count(QLatin1Char('&')), 1);
      }
    }
    // No two items of a menu share their letter: a shared one would only move
    // between them, never choose.
    QString letters;
    for (const QAction* action : actions) {
      const qsizetype at = action->text().indexOf(QLatin1Char('&'));
      // Separators have no ampersand, so indexOf gives -1 for them; an ampersand at the very end
      // has no letter after it to compare.
      if (at < 0 || at + 1 >= action->text().size()) continue;
      // Lower case on both sides, so that "&M" and "&m" count as the same letter.
      const QChar letter = action->text().at(at + 1).toLower();
      EXPECT_FALSE(letters.contains(letter)) << "shared mnemonic " << QString(letter).toStdString();
      letters += letter;
    }
  }
  EXPECT_TRUE(Mgis1()->shortcuts().contains(QKeySequence("Ctrl+Y")));
}

TEST_F(WindowTest, KeyboardTabOrder) {
  // Tab walks the shelf, the pages, then the side panel's edits and button.
  const QList<QWidget*> expected = {polc(), PageControl1(), al_nev(), al_me(), Button1()};
  QList<QWidget*> seen;
  QWidget* w = polc();
  // The focus chain is a ring that also holds widgets of no interest here, so just the first
  // meeting with each expected one is noted. If one were missing, the walk would circle without
  // end; the limit of 200 steps stops it and the comparison then fails.
  for (int steps = 0; steps < 200 && seen.size() < expected.size(); ++steps, w = w->nextInFocusChain())
    if (expected.contains(w) && !seen.contains(w)) seen << w;
  EXPECT_EQ(seen, expected);
}

TEST_F(WindowTest, PartsListIsASnapshotTakenWhenItsPageIsChosen) {
  // With no component placed the list is its heading alone.
  PageControl1()->setCurrentWidget(page_alkatreszlista());
  EXPECT_EQ(lista()->toPlainText(), QStringLiteral("Alkatrészlista:"));

  Talkatresz r;
  r.betujel = "R";
  ASSERT_TRUE(form->editor().addalkatresz(r));
  // The typed text is a marker: a refresh caused by the new component would have overwritten it.
  lista()->setPlainText(QStringLiteral("typed"));
  EXPECT_EQ(lista()->toPlainText(), QStringLiteral("typed"));  // no refresh until chosen again

  // Leaves the page first, because a tab widget signals a change only when the current page really
  // changes.
  PageControl1()->setCurrentWidget(page_panel());
  PageControl1()->setCurrentWidget(page_alkatreszlista());
  // The first component with the prefix "R" becomes R1, and its empty me leaves the brackets
  // empty.
  EXPECT_EQ(lista()->toPlainText(), QStringLiteral("Alkatrészlista:\nR1 ()"));
}

TEST_F(WindowTest, TheWholeBoardIsShownBeforeThePointerMoves) {
  const QImage& picture = rajz()->picture();
  ASSERT_EQ(picture.size(), QSize(800, 385));
  struct Probe {
    const char* what;
    QPoint at;
    QColor colour;
  };
  // Holes lie 16 pixels apart, and the probes spell out the sum: column 49, row 20 has its middle
  // at (16 * 49 + 8, 16 * 20 + 8) = (792, 328), and its outline is met four pixels further left,
  // at 788.
  const Probe probes[] = {
      {"hole (0, 0) under the pointer's start position", {8, 8}, QColor(0, 128, 0)},
      {"a free hole far away", {16 * 49 + 8, 16 * 20 + 8}, QColor(255, 255, 255)},
      {"its black outline", {16 * 49 + 4, 16 * 20 + 8}, QColor(0, 0, 0)},
      {"a strip's grey border", {16 * 30 + 2, 48 * 3 + 20}, QColor(128, 128, 128)},
      {"below the board", {400, 345}, QColor(255, 255, 255)},
  };
  for (const Probe& p : probes) EXPECT_EQ(QColor(picture.pixel(p.at)), p.colour) << p.what;
  // No pointer event has been sent, so the hover position is still the start value that the green
  // probe at (8, 8) relies on.
  EXPECT_EQ(form->state().hovercol, 0);
  EXPECT_EQ(form->state().hoverrow, 0);
}

TEST_F(WindowTest, FirstActivationWritesTheDefaultCatalogue) {
  QFile written(path(QStringLiteral("polc.dat")));
  QFile original(QStringLiteral(MORVIK_SOURCE_DIR "/src/catalogue/polc.dat"));
  // Both files are opened without the Text flag, so the comparison is byte for byte, line ends
  // included.
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_EQ(bytes.size(), 496);
  EXPECT_EQ(bytes, original.readAll());
}

TEST_F(WindowTest, LaterActivationsChangeNothing) {
  EXPECT_FALSE(form->state().firstactivate);
  polc()->setCellText(0, QStringLiteral("changed"));
  // Calls the handler directly, as a second activation would. The changed cell shows whether the
  // shelf is filled again.
  form->FormActivate();
  EXPECT_EQ(polc()->cellText(0), QStringLiteral("changed"));
}

// A platform error raised inside a handler that no command wraps ends in the error
// box all the same (the application's last guard), and the program goes on. It is
// raised where Qt keeps nothing of its own on the way (a custom event): an error
// that unwinds through Qt's handling of a mouse or key event leaks what Qt held.
class ThrowingObject : public QObject {
 public:
  bool fault = false;  // a fault of the program instead of a file that cannot be opened

 protected:
  // Qt hands events of type QEvent::User and above to customEvent, which is how the posted events
  // below get here.
  void customEvent(QEvent*) override {
    if (fault) throw std::logic_error("index out of range");
    throw FileError("Cannot open file \"/x\". No such file");
  }
};

TEST_F(WindowTest, ErrorsRaisedInHandlersAreShownAndTheLoopGoesOn) {
  ThrowingObject object;
  // Two rounds, because the first alone would not show that the loop still delivers events after
  // an exception has been caught.
  for (qsizetype shown = 1; shown <= 2; ++shown) {
    // postEvent takes ownership of the event, so it must come from new and is not deleted here.
    // The object on the stack outlives the processEvents call that delivers it.
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QApplication::processEvents();
    // Stops the test when no message came, since back() on an empty list is undefined.
    ASSERT_EQ(dialogs.errors.size(), shown);
    EXPECT_EQ(dialogs.errors.back(), QStringLiteral("Cannot open file \"/x\". No such file"));
  }
}

// A fault of the program is not passed off as the user's error: the box says what it is.
TEST_F(WindowTest, AFaultOfTheProgramIsShownAsAnInternalError) {
  ThrowingObject object;
  object.fault = true;
  QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
  QApplication::processEvents();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors.back(), QString::fromUtf8(internalErrorText("index out of range")));
  // Checks the wording itself: the comparison above would agree with whatever internalErrorText
  // returned.
  EXPECT_TRUE(dialogs.errors.back().startsWith(QString::fromUtf8("Bels\xC5\x91 programhiba")));
}

}  // namespace
}  // namespace morvik
