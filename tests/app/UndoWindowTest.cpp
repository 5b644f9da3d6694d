// Undo and redo through the real window: the "Szerkesztés" items, their keys, and
// typing in the side panel.
#include <QFile>
#include <random>

#include "UserActions.h"
#include "app/EditHistory.h"

namespace morvik {
namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UndoWindowTest : public UserWindowTest {
 protected:
  bool canUndo() const { return Visszavons1()->isEnabled(); }
  bool canRedo() const { return Mgis1()->isEnabled(); }
  void undoKey() { press(Qt::CTRL | Qt::Key_Z); }
  void redoKey() { press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z); }
  size_t steps() const { return form->history().history().undoCount(); }
  // The view shows the board as it now stands.
  void expectViewCurrent() {
    QImage composed;
    drawit(form->state(), composed);
    EXPECT_EQ(rajz()->picture(), composed);
  }
  void openFile(const QString& path) {
    if (form->state().placedcount() > 0) dialogs.answers.push_back(Dialogs::No);
    dialogs.openNames.push_back(path);
    press(Qt::CTRL | Qt::Key_O);
  }
};

TEST_F(UndoWindowTest, APlacementUndoneAndRedoneByEachKeyAndItem) {
  EXPECT_FALSE(canUndo());
  EXPECT_FALSE(canRedo());
  const Board empty = board();
  place(1, 2, 3, 6, 3);  // R1
  const Board one = board();
  EXPECT_TRUE(canUndo());
  EXPECT_FALSE(canRedo());

  undoKey();
  EXPECT_EQ(board(), empty);
  expectViewCurrent();
  EXPECT_FALSE(canUndo());
  EXPECT_TRUE(canRedo());
  press(Qt::CTRL | Qt::Key_Y);
  EXPECT_EQ(board(), one);
  expectViewCurrent();
  undoKey();
  redoKey();
  EXPECT_EQ(board(), one);
  Visszavons1()->trigger();
  EXPECT_EQ(board(), empty);
  Mgis1()->trigger();
  EXPECT_EQ(board(), one);
  EXPECT_FALSE(canRedo());
  // Nothing left: the keys do nothing.
  redoKey();
  EXPECT_EQ(board(), one);
}

TEST_F(UndoWindowTest, UndoGivesBackTheSelectionAndThePanelOfTheMomentBefore) {
  place(1, 2, 3, 6, 3);  // R1, selected
  typeInto(al_me(), QStringLiteral("10k"));
  focus(polc());
  press(Qt::Key_Delete);
  EXPECT_EQ(form->state().placedcount(), 0);
  EXPECT_EQ(al_nev()->text(), QStringLiteral("R1"));  // the edits keep the deleted texts
  place(0, 9, 9, 9, 12);                              // Vez1
  EXPECT_EQ(al_nev()->text(), QStringLiteral("Vez1"));

  undoKey();
  EXPECT_EQ(form->state().placedcount(), 0);
  EXPECT_EQ(form->state().selected, -1);
  EXPECT_EQ(al_nev()->text(), QStringLiteral("R1"));
  EXPECT_EQ(al_me()->text(), QStringLiteral("10k"));
  undoKey();
  EXPECT_EQ(form->state().selected, 0);
  EXPECT_EQ(form->state().placedAt(0)->me, "10k");
  EXPECT_EQ(form->state().owner(6, 3), 0);
  undoKey();
  EXPECT_EQ(al_me()->text(), QString());
  EXPECT_EQ(form->state().placedAt(0)->me, "");
  EXPECT_EQ(steps(), 1u);
}

TEST_F(UndoWindowTest, TypingIsOneStepUntilTheEditLosesTheFocus) {
  place(1, 2, 3, 6, 3);  // R1
  ASSERT_EQ(steps(), 1u);
  typeInto(al_nev(), QStringLiteral("abc"));
  EXPECT_EQ(form->state().placedAt(0)->nev2, "R1abc");  // stored at each key, as before
  EXPECT_EQ(steps(), 1u);                               // not a step yet...
  EXPECT_TRUE(canUndo());                               // ...but undoable
  typeInto(al_me(), QStringLiteral("2 db"));            // the focus moved: "Név:" is one step
  EXPECT_EQ(steps(), 2u);

  // Ctrl+Z in an edit is the board's undo, not the edit's own.
  ASSERT_EQ(QApplication::focusWidget(), al_me());
  undoKey();
  EXPECT_EQ(al_me()->text(), QString());
  EXPECT_EQ(al_nev()->text(), QStringLiteral("R1abc"));
  EXPECT_EQ(form->state().placedAt(0)->me, "");
  undoKey();
  EXPECT_EQ(al_nev()->text(), QStringLiteral("R1"));
  EXPECT_EQ(form->state().placedAt(0)->nev2, "R1");
  undoKey();
  EXPECT_EQ(form->state().placedcount(), 0);
  redoKey();
  redoKey();
  redoKey();
  EXPECT_EQ(form->state().placedAt(0)->nev2, "R1abc");
  EXPECT_EQ(form->state().placedAt(0)->me, "2 db");
  EXPECT_EQ(al_me()->text(), QStringLiteral("2 db"));
}

TEST_F(UndoWindowTest, AnotherActionEndsTypingAndTypingDropsWhatWasUndone) {
  place(0, 1, 1, 4, 1);  // Vez1
  place(0, 1, 3, 4, 3);  // Vez2, selected
  typeInto(al_nev(), QStringLiteral("x"));
  clickArrow();  // an action, though the focus stays in the edit
  ASSERT_EQ(QApplication::focusWidget(), al_nev());
  typeText(al_nev(), QStringLiteral("y"));
  EXPECT_EQ(form->state().placedAt(1)->nev2, "Vez2xy");
  undoKey();
  EXPECT_EQ(form->state().placedAt(1)->nev2, "Vez2x");
  undoKey();
  EXPECT_EQ(form->state().placedAt(1)->nev2, "Vez2");
  EXPECT_TRUE(canRedo());
  typeText(al_nev(), QStringLiteral("z"));
  EXPECT_FALSE(canRedo());
  undoKey();
  EXPECT_EQ(form->state().placedAt(1)->nev2, "Vez2");
  redoKey();
  EXPECT_EQ(form->state().placedAt(1)->nev2, "Vez2z");
  EXPECT_FALSE(canRedo());
}

TEST_F(UndoWindowTest, SelectingAndTypingWithoutASelectionAreNoSteps) {
  place(1, 2, 3, 6, 3);  // R1
  place(1, 2, 5, 6, 5);  // R2
  ASSERT_EQ(steps(), 2u);
  clickArrow();
  clickHole(6, 3);  // selects R1: the edits' texts are set by the program
  EXPECT_EQ(al_nev()->text(), QStringLiteral("R1"));
  clickHole(20, 20);  // nothing selected
  typeInto(al_me(), QStringLiteral("free text"));
  focus(polc());
  EXPECT_EQ(steps(), 2u);
  // Before R2 was placed the shelf click had cleared the selection; the edits still
  // showed R1.
  undoKey();
  EXPECT_EQ(form->state().placedcount(), 1);
  EXPECT_EQ(form->state().selected, -1);
  EXPECT_EQ(al_nev()->text(), QStringLiteral("R1"));
  EXPECT_EQ(al_me()->text(), QString());
}

TEST_F(UndoWindowTest, ToolAndPendingFirstEndAreNotPartOfTheHistory) {
  place(1, 2, 3, 6, 3);  // R1 with the resistor
  clickHole(10, 10);     // the next one's first end
  ASSERT_EQ(form->state().firstcol, 10);
  undoKey();
  EXPECT_EQ(form->state().placedcount(), 0);
  EXPECT_EQ(form->state().firstcol, 10);
  EXPECT_EQ(form->state().tool.tipus, "ellenallas");
  clickHole(12, 10);
  ASSERT_EQ(form->state().placedcount(), 1);
  EXPECT_EQ(form->state().placedAt(0)->pont[0], (TPoint{10, 10}));
  EXPECT_FALSE(canRedo());
}

TEST_F(UndoWindowTest, NewIsAStepAndOpeningAFileStartsANewHistory) {
  place(1, 2, 3, 6, 3);
  place(4, 10, 5, 0, 0);
  const Board two = board();
  dialogs.saveNames.push_back(path("two.mrv"));
  press(Qt::CTRL | Qt::Key_S);
  ASSERT_EQ(form->windowTitle(), path("two.mrv"));

  dialogs.answers.push_back(Dialogs::No);
  press(Qt::CTRL | Qt::Key_N);
  EXPECT_EQ(form->state().placedcount(), 0);
  EXPECT_EQ(form->windowTitle(), QString());
  undoKey();
  EXPECT_EQ(board(), two);
  // The board comes back with its file name: "Mentés" writes there without a dialog.
  EXPECT_EQ(form->state().filename, path("two.mrv").toStdString());
  EXPECT_EQ(form->windowTitle(), path("two.mrv"));
  QFile::remove(path("two.mrv"));
  press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(dialogs.saveDialogs, 1);
  EXPECT_TRUE(QFile::exists(path("two.mrv")));
  redoKey();
  EXPECT_TRUE(form->state().filename.empty());
  EXPECT_EQ(form->windowTitle(), QString());
  undoKey();

  // A file that does not open leaves the board and its history alone.
  openFile(path("missing.mrv"));
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(canUndo());
  EXPECT_TRUE(canRedo());

  openFile(path("two.mrv"));
  EXPECT_EQ(form->state().placedcount(), 2);
  EXPECT_FALSE(canUndo());
  EXPECT_FALSE(canRedo());
  undoKey();
  EXPECT_EQ(form->state().placedcount(), 2);
}

// Random actions through the widgets; undone to the start, redone to the end, and
// the file saved again is the one saved before the undos.
TEST_F(UndoWindowTest, RandomActionsUndoneAndRedone) {
  QFile::copy(QStringLiteral(MORVIK_FIXTURES "/three.mrv"), path("start.mrv"));
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    openFile(path("start.mrv"));
    ASSERT_GT(form->state().placedcount(), 0);
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    pickShelf(4);
    const Board start = board();
    clickHole(11, 11);  // the first step, right after the start
    for (int i = 0; i < 250; ++i) {
      switch (pick(12)) {
        case 0:
        case 1:
          pickShelf(pick(5));
          clickHole(pick(10), pick(10));
          break;
        case 2:
        case 3: clickHole(pick(10), pick(10)); break;
        case 4:
          clickArrow();
          clickHole(pick(10), pick(10));
          break;
        case 5:
          focus(polc());
          press(Qt::Key_Delete);
          break;
        case 6: QTest::mouseClick(Button1(), Qt::LeftButton); break;
        case 7: typeInto(al_nev(), QString(QChar(u'a' + pick(26)))); break;
        case 8: typeInto(al_me(), pick(2) ? QStringLiteral("ő") : QString::number(pick(100))); break;
        case 9: press(Qt::Key_Escape); break;
        case 10:
          if (pick(4) == 0) {
            if (form->state().placedcount() > 0) dialogs.answers.push_back(Dialogs::No);
            press(Qt::CTRL | Qt::Key_N);
          }
          break;
        case 11:
          if (pick(3) == 0 && form->state().selected >= 0) {
            focus(al_nev());
            press(Qt::Key_Backspace);
          }
          break;
      }
    }
    place(4, 30, 12, 0, 0);  // the last step, ending any typing
    const Board end = board();
    EXPECT_GT(steps(), 30u);
    dialogs.saveNames.push_back(path("before.mrv"));
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    const QByteArray saved = readAll(path("before.mrv"));

    int undos = 0;
    while (canUndo() && undos < 2000) {
      undoKey();
      ++undos;
    }
    EXPECT_EQ(static_cast<size_t>(undos), steps() + form->history().history().redoCount());
    EXPECT_EQ(board(), start);
    expectViewCurrent();

    for (int k = 0; canRedo() && k < 2000; ++k) {
      press(k % 2 ? QKeyCombination(Qt::CTRL | Qt::Key_Y) : QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    }
    EXPECT_EQ(board(), end);
    dialogs.saveNames.push_back(path("after.mrv"));
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    EXPECT_EQ(readAll(path("after.mrv")), saved);
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
  }
}

}  // namespace
}  // namespace morvik
