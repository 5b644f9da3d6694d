// The window's keys: the "Fájl" commands, the menus, Delete, Escape, and the shelf
// under Tab and the arrow keys.
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

#include "UserActions.h"
#include "app/BevelPanel.h"

namespace morvik {
namespace {

// Ctrl+N brings up this question; Ctrl+O and Ctrl+Q bring up the one below.
const QString kNewQuestion = QStringLiteral("Elmentsem a jelenlegi próbapanelt?");
const QString kSaveQuestion = QStringLiteral("Mentsem a jelenlegi próbapanelt?");

class KeyboardWindowTest : public UserWindowTest {};

TEST_F(KeyboardWindowTest, FileKeysRunTheirCommands) {
  struct Case {
    const char* name;
    QKeyCombination key;
    std::optional<int> answer;  // to the question, when one is asked
    QStringList questions;
    int openDialogs, saveDialogs;
    bool closes;
  };
  const Case cases[] = {
      {"Ctrl+N asks before New", Qt::CTRL | Qt::Key_N, Dialogs::Cancel, {kNewQuestion}, 0, 0, false},
      {"Ctrl+O asks, then shows the open dialog", Qt::CTRL | Qt::Key_O, Dialogs::No, {kSaveQuestion}, 1, 0, false},
      {"Ctrl+S asks for a name", Qt::CTRL | Qt::Key_S, std::nullopt, {}, 0, 1, false},
      {"Ctrl+Shift+S always asks for a name", Qt::CTRL | Qt::SHIFT | Qt::Key_S, std::nullopt, {}, 0, 1, false},
      {"Ctrl+Q closes after the question", Qt::CTRL | Qt::Key_Q, Dialogs::No, {kSaveQuestion}, 0, 0, true},
  };
  // This one wire serves every row. The answers are only Cancel and No and no file name is queued,
  // so nothing clears the board or gives it a path, and Ctrl+S still has to ask for a name. The
  // closing row comes last because nothing shows the window again.
  place(0, 1, 1, 3, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.questions.clear();
    // The counters add up over the whole test, so each row starts them from zero.
    dialogs.openDialogs = dialogs.saveDialogs = 0;
    if (c.answer) dialogs.answers.push_back(*c.answer);
    focus(polc());
    press(c.key);
    EXPECT_EQ(dialogs.questions, c.questions);
    EXPECT_EQ(dialogs.openDialogs, c.openDialogs);
    EXPECT_EQ(dialogs.saveDialogs, c.saveDialogs);
    EXPECT_EQ(form->isVisible(), !c.closes);
    EXPECT_EQ(form->state().placedcount(), 1);
  }
}

TEST_F(KeyboardWindowTest, AltLettersAndF10OpenTheMenus) {
  struct Case {
    const char* name;
    QKeyCombination key;
    std::function<QMenu*()> opens;
  };
  const Case cases[] = {
      {"Alt+F", Qt::ALT | Qt::Key_F, [this] { return files()->Fjl1; }},
      {"Alt+S", Qt::ALT | Qt::Key_S, [this] { return Szerkeszts1(); }},
      {"F10", QKeyCombination(Qt::Key_F10), [this] { return files()->Fjl1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The focus is put in a text field, so the keys must open the menu even from there.
    focus(al_nev());
    press(c.key);
    QMenu* menu = c.opens();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    // The open menu takes the keys: Escape closes it and does nothing else.
    form->state().firstcol = 7;
    // The 7 set above stands for a pending end. Escape in the window would reset it to -1, so
    // finding 7 afterwards shows that the key went no further than the menu.
    QTest::keyClick(menu, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(form->state().firstcol, 7);
    form->state().firstcol = -1;
    // Takes the highlight off the menu bar, so the next row starts with no menu active.
    form->menuBar()->setActiveAction(nullptr);
  }
}

TEST_F(KeyboardWindowTest, DeleteDeletesTheSelectedComponentUnlessATextFieldHasTheFocus) {
  struct Case {
    const char* name;
    std::function<QWidget*()> focused;
    bool deletes;
  };
  const Case cases[] = {
      {"Név: deletes a letter", [this] { return al_nev(); }, false},
      {"Mennyiség: deletes a letter", [this] { return al_me(); }, false},
      {"the parts list's text", [this] { return lista(); }, false},
      {"the shelf", [this] { return polc(); }, true},
      {"the Törlés button", [this] { return Button1(); }, true},
      {"the page tabs", [this] { return PageControl1()->tabBar(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parts list row leaves its own page in front, so each row first returns to the board
    // page.
    PageControl1()->setCurrentWidget(page_panel());
    place(1, 2, 3, 6, 3);  // R1, selected
    ASSERT_EQ(form->state().selected, 0);
    QWidget* widget = c.focused();
    // The parts list lies on the other page and cannot take the focus until that page is shown.
    if (widget == lista()) PageControl1()->setCurrentWidget(page_alkatreszlista());
    focus(widget);
    // Delete removes the letter after the cursor, so the cursor goes to the start: "R1" becomes
    // "1", as checked below. At the end of the text the key would change nothing.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->home(false);
    press(Qt::Key_Delete);
    EXPECT_EQ(form->state().placedcount(), c.deletes ? 0 : 1);
    if (c.deletes) {
      EXPECT_EQ(form->state().selected, -1);
      // The hole at the resistor's far end must be free again, not just the part gone from the
      // count.
      EXPECT_EQ(form->state().owner(6, 3), -1);
    }
    if (widget == al_nev()) {
      EXPECT_EQ(form->state().placedAt(0)->nev2, "1");
    }
    form->state().uj();
    form->state().selected = -1;
  }
}

TEST_F(KeyboardWindowTest, EscapeTakesTheSelectToolAndDropsThePendingEnd) {
  for (QWidget* focused : {static_cast<QWidget*>(polc()), static_cast<QWidget*>(al_nev())}) {
    SCOPED_TRACE(focused->metaObject()->className());
    pickShelf(1);  // Ellenállás
    clickHole(3, 3);
    ASSERT_EQ(form->state().firstcol, 3);
    ASSERT_EQ(nyilpanel()->innerBevel(), Bevel::None);
    // Moves the pointer away from the holes compared below, so that a mark under it cannot affect
    // their pixels.
    moveTo(10, 10);
    focus(focused);
    press(Qt::Key_Escape);
    // An empty `tipus` means the select tool, which the lowered arrow panel below shows as well.
    EXPECT_TRUE(form->state().tool.tipus.empty());
    EXPECT_EQ(form->state().firstcol, -1);
    EXPECT_EQ(nyilpanel()->innerBevel(), Bevel::Lowered);
    // The picture no longer shows the end: hole (3, 3) is as free as its neighbour.
    EXPECT_EQ(rajz()->picture().pixel(holeCentre(3, 3)), rajz()->picture().pixel(holeCentre(3, 5)));
    // The next resistor starts from its own first click.
    pickShelf(1);
    clickHole(8, 3);
    clickHole(9, 3);
    ASSERT_GE(form->state().placedcount(), 1);
    // Had the end at (3, 3) survived Escape, the click on (8, 3) would have completed a resistor
    // from there, and point 0 would be (3, 3). The last part is the one looked at because the
    // second pass still finds the first pass's resistor on the board.
    EXPECT_EQ(form->state().placedAt(form->state().placedcount() - 1)->pont[0], (TPoint{8, 3}));
    press(Qt::Key_Escape);
  }
}

// Tab once walked the shelf cell by cell, choosing each one, and never let the
// focus go: two Tabs after "Vezeték" had made the capacitor the tool.
TEST_F(KeyboardWindowTest, TabLeavesTheShelfAndTheArrowKeysChooseOnIt) {
  pickShelf(0);  // Vezeték, and the focus
  ASSERT_EQ(QApplication::focusWidget(), polc());
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), PageControl1()->tabBar());
  // Qt reports Shift+Tab as the Backtab key, so that is what the test presses.
  press(Qt::SHIFT | Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), polc());
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), polc());
  // Tabbing off the shelf, back and off again must not choose anything: the wire in column 0 is
  // still the tool.
  EXPECT_EQ(form->state().tool.tipus, "vezetek");
  EXPECT_EQ(polc()->Tag, 0);

  focus(polc());
  struct Step {
    Qt::Key key;
    int column;
    const char* tipus;
  };
  // The steps go from column 0 to column 2 and back, so both arrows are tried and the walk ends
  // where it began.
  const Step steps[] = {{Qt::Key_Right, 1, "ellenallas"},
                        {Qt::Key_Right, 2, "kondenzator"},
                        {Qt::Key_Left, 1, "ellenallas"},
                        {Qt::Key_Left, 0, "vezetek"}};
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(form->state().tool.tipus, s.tipus);
    EXPECT_EQ(polc()->Tag, s.column);
    // The chosen cell is grey. After the last step, column 1 must be white again, which shows that
    // a cell loses its mark when the choice moves on.
    EXPECT_EQ(polc()->cellColor(s.column), QColor(128, 128, 128));
  }
  EXPECT_EQ(polc()->cellColor(1), QColor(255, 255, 255));
}

}  // namespace
}  // namespace morvik
