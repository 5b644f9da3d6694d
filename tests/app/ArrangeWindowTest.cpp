// Rearranging through the real window: dragging with the arrow, rubber bands and
// Shift+clicks, the "Szerkesztés" menu's turning and copying, the clipboard, and a
// board drawn with the keyboard alone.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QStatusBar>
#include <QTabBar>

#include "UserActions.h"
#include "app/ArrangeCommands.h"
#include "app/BoardScroller.h"
#include "app/EditHistory.h"
#include "render/QtText.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the first maxpont slots of pont are in use, so the rest stay out of the comparison.
std::vector<TPoint> legs(const Talkatresz& r) { return {r.pont.begin(), r.pont.begin() + r.maxpont}; }

class ArrangeWindowTest : public UserWindowTest {
 protected:
  // Sends a press, a move halfway, a move to the end and a release. The halfway hole is rounded
  // down: from (1, 2) to (5, 7) the pointer passes (3, 4). Events are processed at the end so that
  // a check right after sees the result.
  void drag(int c1, int r1, int c2, int r2, Qt::KeyboardModifiers mods = {}) {
    moveTo(c1, r1);
    QTest::mousePress(rajz(), Qt::LeftButton, mods, holeCentre(c1, r1));
    QTest::mouseMove(rajz(), holeCentre((c1 + c2) / 2, (r1 + r2) / 2));
    QTest::mouseMove(rajz(), holeCentre(c2, r2));
    QTest::mouseRelease(rajz(), Qt::LeftButton, mods, holeCentre(c2, r2));
    QApplication::processEvents();
  }
  const Talkatresz& placed(int i) { return form->state().placedComponents()[static_cast<size_t>(i)]; }
  QString saved(const QString& name) {
    // The name has to be in the list before the action runs, because the save asks for it during
    // the trigger.
    dialogs.saveNames.push_back(path(name));
    files()->Mentsmsknt1->trigger();
    return path(name);
  }
  // Draws the whole board afresh from the state and compares it with the picture the widget holds,
  // so a change that left part of the view stale fails here.
  void expectViewCurrent() {
    QImage composed;
    drawit(form->state(), composed);
    EXPECT_EQ(rajz()->picture(), composed);
  }
  QString status() { return form->statusBar()->currentMessage(); }
};

// The saved files differ only in the moved component's points; undo puts it back.
TEST_F(ArrangeWindowTest, DraggingALegMovesTheComponentKeepingEverythingElse) {
  // The first number chooses the part (0 wire, 1 resistor, 2 capacitor, 3 LED, 4 integrated
  // circuit); then come column and row of the first and second end. The circuit is placed by one
  // hole, so its second pair is 0, 0.
  place(1, 2, 3, 6, 3);
  place(4, 10, 5, 0, 0);
  place(3, 20, 2, 20, 3);
  clickArrow();
  clickHole(10, 5);
  // A typed value gives the component something besides its points that the move must carry along.
  typeInto(al_me(), QStringLiteral(" DIP"));
  focus(rajzscroll());
  const QByteArray before = readAll(saved(QStringLiteral("before.mrv")));

  // The drag is sent event by event, not through drag(), because the state is checked while the
  // button is still down.
  moveTo(10, 5);
  QTest::mousePress(rajz(), Qt::LeftButton, {}, holeCentre(10, 5));
  QTest::mouseMove(rajz(), holeCentre(14, 7));
  // While the button is held the component's drawing follows the pointer.
  ASSERT_EQ(form->state().floating.size(), 1u);
  EXPECT_EQ(form->state().floating[0].pont[0], (TPoint{14, 7}));
  expectViewCurrent();
  QTest::mouseRelease(rajz(), Qt::LeftButton, {}, holeCentre(14, 7));
  EXPECT_TRUE(form->state().floating.empty());
  EXPECT_EQ(placed(1).pont[0], (TPoint{14, 7}));
  // The hole left behind has no owner (-1), and the new one belongs to component 1.
  EXPECT_EQ(form->state().owner(10, 5), -1);
  EXPECT_EQ(form->state().owner(14, 7), 1);
  EXPECT_EQ(form->state().selected, 1);
  expectViewCurrent();

  QByteArray after = readAll(saved(QStringLiteral("after.mrv")));
  // Entry 1's points, and nothing else, differ.
  QByteArray expected = before;
  const Talkatresz& ic = placed(1);
  // Breaks inside a record are escaped, so each entry is one physical line and entry 1 is the
  // second.
  const QByteArray beforeLine = before.split('\n')[1];
  QByteArray afterLine = beforeLine;
  for (int k = 0; k < kPointSlots; ++k) {
    // The drag went from (10, 5) to (14, 7), so each used point had a column 4 smaller and a row 2
    // smaller before. Slots past maxpont are looked for as 0.
    const int32_t oldX = k < ic.maxpont ? ic.pont[k].x - 4 : 0, oldY = k < ic.maxpont ? ic.pont[k].y - 2 : 0;
    for (const auto& [key, from, to] :
         {std::tuple{"pontx", oldX, ic.pont[k].x}, std::tuple{"ponty", oldY, ic.pont[k].y}}) {
      // A record is escaped again as a value of the project, so its "=" stands as "\e" and its CR
      // as "\r". The first number of "pontx0=10" is therefore found as "pontx0\e10\r". The closing
      // "\r" keeps 1 from matching the start of 10.
      const QByteArray field = QByteArray(key) + QByteArray::number(k) + "\\e";
      afterLine.replace(field + QByteArray::number(from) + "\\r", field + QByteArray::number(to) + "\\r");
    }
  }
  expected.replace(beforeLine, afterLine);
  EXPECT_EQ(after, expected);
  // Had nothing moved, no replacement would match and the comparison above would pass with three
  // equal texts; this rules that out.
  EXPECT_NE(after, before);
  EXPECT_TRUE(after.contains("me\\e DIP"));

  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_EQ(placed(1).pont[0], (TPoint{10, 5}));
  EXPECT_EQ(form->state().owner(10, 5), 1);
}

TEST_F(ArrangeWindowTest, PressAndReleaseOnOneHoleSelectsAsBefore) {
  place(1, 2, 3, 6, 3);
  place(1, 2, 6, 6, 6);
  clickArrow();
  clickHole(2, 3);
  EXPECT_EQ(form->state().selected, 0);
  EXPECT_EQ(legs(placed(0)), (std::vector<TPoint>{{2, 3}, {6, 3}}));
  // The two placements are the two undo steps; selecting adds none.
  EXPECT_EQ(form->history().history().undoCount(), 2u);
}

TEST_F(ArrangeWindowTest, AMoveOffTheBoardIsRefusedAndSaysWhy) {
  place(1, 45, 3, 50, 3);
  clickArrow();
  const Board before = board();
  // Two columns to the right would put the second leg at column 52, past the edge. The whole
  // component must then stay, so both the components and the hole owners are compared with the
  // copy.
  drag(45, 3, 47, 3);
  EXPECT_EQ(board().placed, before.placed);
  EXPECT_EQ(board().owners, before.owners);
  EXPECT_TRUE(form->statusBar()->isVisible());
  EXPECT_EQ(status(), QStringLiteral("Nem lehet: egy láb a panelen kívülre kerülne."));
  EXPECT_EQ(form->history().history().undoCount(), 1u);
}

TEST_F(ArrangeWindowTest, ArrowKeysMoveTheSelectionWhenTheBoardHasTheFocus) {
  place(1, 2, 3, 6, 3);
  place(1, 2, 9, 6, 9);
  clickArrow();
  clickHole(2, 3);
  ASSERT_EQ(QApplication::focusWidget(), rajzscroll());
  // A plain arrow moves by one hole and Shift with an arrow by three, so the first leg goes from
  // (2, 3) to (3, 3) and then to (3, 6).
  press(Qt::Key_Right);
  press(Qt::SHIFT | Qt::Key_Down);
  EXPECT_EQ(legs(placed(0)), (std::vector<TPoint>{{3, 6}, {7, 6}}));
  EXPECT_EQ(legs(placed(1)), (std::vector<TPoint>{{2, 9}, {6, 9}}));
  // Two of the three presses take row 6 to 3 and then to 0. The third would leave the board, so it
  // is refused and leaves a message.
  for (int i = 0; i < 3; ++i) press(Qt::SHIFT | Qt::Key_Up);
  EXPECT_EQ(legs(placed(0)), (std::vector<TPoint>{{3, 0}, {7, 0}}));
  EXPECT_FALSE(status().isEmpty());
  expectViewCurrent();
}

TEST_F(ArrangeWindowTest, ARubberBandAndShiftClicksSelectSeveralAndDeleteDeletesThemAll) {
  place(1, 2, 3, 6, 3);    // R1
  place(2, 4, 6, 4, 8);    // C1
  place(3, 12, 3, 12, 4);  // LED1
  place(0, 30, 1, 40, 1);  // Vez1
  clickArrow();
  // One leg inside the band is enough: the other ends, (6, 3) and (4, 8), lie outside it. With
  // several components chosen, group lists them and selected is -1, which also disables the name
  // field.
  drag(1, 2, 5, 7);  // holds R1's first end and C1's first end
  EXPECT_EQ(form->state().group, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(form->state().selected, -1);
  EXPECT_TRUE(groupCount()->isVisible());
  EXPECT_EQ(groupCount()->text(), QStringLiteral("2 alkatrész kijelölve"));
  EXPECT_FALSE(al_nev()->isEnabled());
  expectViewCurrent();

  // Shift and a click toggles membership, and any leg will do: (12, 4) is the second end of LED1,
  // which joins, and (4, 8) is that of C1, which leaves.
  QTest::mouseClick(rajz(), Qt::LeftButton, Qt::ShiftModifier, holeCentre(12, 4));
  EXPECT_EQ(form->state().group, (std::vector<int32_t>{0, 1, 2}));
  QTest::mouseClick(rajz(), Qt::LeftButton, Qt::ShiftModifier, holeCentre(4, 8));
  EXPECT_EQ(form->state().group, (std::vector<int32_t>{0, 2}));

  press(Qt::Key_Delete);
  ASSERT_EQ(form->state().placedcount(), 2);
  // Deleting 0 and 2 closes the gaps, so the two that remain become 0 and 1.
  EXPECT_EQ(placed(0).nev2, "C1");
  EXPECT_EQ(placed(1).nev2, "Vez1");
  EXPECT_FALSE(groupCount()->isVisible());
  EXPECT_TRUE(al_nev()->isEnabled());

  press(Qt::CTRL | Qt::Key_A);
  EXPECT_EQ(form->state().group, (std::vector<int32_t>{0, 1}));
  // Both components come back with one undo. Selecting all in between is not an undo step.
  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_EQ(form->state().placedcount(), 4);
}

TEST_F(ArrangeWindowTest, TurningAndSwappingEndsFromTheMenu) {
  place(3, 10, 5, 10, 6);  // LED1, downwards
  clickArrow();
  clickHole(10, 5);
  // The first leg is the pivot: the second goes from below it to its left, a quarter turn
  // clockwise.
  press(Qt::Key_R);
  EXPECT_EQ(legs(placed(0)), (std::vector<TPoint>{{10, 5}, {9, 5}}));
  // The same two holes stay in use and only the order of the ends changes.
  arrange()->Vgekcserje1->trigger();
  EXPECT_EQ(legs(placed(0)), (std::vector<TPoint>{{9, 5}, {10, 5}}));
  place(4, 20, 5, 0, 0);
  clickArrow();
  clickHole(20, 5);
  arrange()->Vgekcserje1->trigger();
  EXPECT_EQ(status(), QStringLiteral("Csak két végű alkatrész végei cserélhetők."));
  press(Qt::Key_R);
  // The refused swap does not prevent the turn, after which the fifth point is three rows above
  // the hole the circuit was placed on.
  EXPECT_EQ(placed(1).pont[4], (TPoint{20, 2}));
  expectViewCurrent();
}

// Three parts copied, pasted under the pointer with one click and numbered afresh;
// the clipboard's text is the project a save of just them writes.
TEST_F(ArrangeWindowTest, CopyAndPasteThreePartsNumberedAfresh) {
  place(1, 2, 3, 6, 3);
  place(1, 2, 4, 6, 4);
  place(3, 8, 3, 8, 4);
  clickArrow();
  press(Qt::CTRL | Qt::Key_A);
  press(Qt::CTRL | Qt::Key_C);
  const std::vector<Talkatresz> copied(form->state().placedComponents().begin(),
                                       form->state().placedComponents().end());
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data(QString::fromLatin1(kProjectMimeType)).toStdString(), projectText(copied));
  // The text opens as a project.
  QFile file(path(QStringLiteral("clip.mrv")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The clipboard's plain text is Unicode, while a project file holds code page 1250 bytes, so it
  // is converted before it is written.
  file.write(QByteArray::fromStdString(toCp1250(data->text())));
  file.close();
  EXPECT_EQ(readProject(path(QStringLiteral("clip.mrv")).toStdString()), copied);

  moveTo(20, 10);
  press(Qt::CTRL | Qt::Key_V);
  moveTo(20, 12);
  // Three parts follow the pointer: the first is the tool itself and the other two are in
  // floating.
  EXPECT_EQ(form->state().tool.pont[0], (TPoint{20, 12}));
  ASSERT_EQ(form->state().floating.size(), 2u);
  expectViewCurrent();
  clickHole(20, 12);
  ASSERT_EQ(form->state().placedcount(), 6);
  EXPECT_EQ(placed(3).nev2, "R3");
  EXPECT_EQ(placed(4).nev2, "R4");
  EXPECT_EQ(placed(5).nev2, "LED2");
  // The second resistor was one row below the first, and it keeps that offset: the click at (20,
  // 12) puts it at (20, 13).
  EXPECT_EQ(legs(placed(4)), (std::vector<TPoint>{{20, 13}, {24, 13}}));
  EXPECT_EQ(form->state().group, (std::vector<int32_t>{3, 4, 5}));
  // Off the board: refused, nothing placed.
  clickHole(48, 12);
  // From column 48 the resistors' second legs would need column 52.
  EXPECT_EQ(form->state().placedcount(), 6);
  // The paste stays in hand after a click, so that it can be placed again; Escape ends it.
  press(Qt::Key_Escape);
  EXPECT_TRUE(form->state().floating.empty());
  EXPECT_TRUE(form->state().tool.tipus.empty());

  // Ctrl+X takes them off and keeps them; Ctrl+D pastes a copy without the clipboard.
  press(Qt::CTRL | Qt::Key_X);
  // The pasted parts are still the selected group, so the cut takes those three and leaves the
  // originals.
  EXPECT_EQ(form->state().placedcount(), 3);
  clickHole(2, 4);
  // With the clipboard emptied, the copy can only come from the selected component.
  QApplication::clipboard()->clear();
  press(Qt::CTRL | Qt::Key_D);
  clickHole(30, 15);
  EXPECT_EQ(form->state().placedcount(), 4);
  EXPECT_EQ(legs(placed(3)), (std::vector<TPoint>{{30, 15}, {34, 15}}));
}

// A wire and an integrated circuit placed and saved with key events alone.
TEST_F(ArrangeWindowTest, ABoardDrawnAndSavedWithTheKeyboardAlone) {
  // The number of presses is bounded so that a shelf out of reach fails at the next line and does
  // not loop forever.
  for (int i = 0; i < 12 && QApplication::focusWidget() != polc(); ++i) press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), polc());
  press(Qt::Key_Right);
  press(Qt::Key_Left);
  ASSERT_EQ(form->state().tool.tipus, "vezetek");
  press(Qt::Key_Tab);  // the pages
  press(Qt::Key_Tab);  // the board
  ASSERT_EQ(QApplication::focusWidget(), rajzscroll());
  press(Qt::Key_Down);  // the cursor shows
  EXPECT_GE(form->state().cursorcol, 0);
  // Ten steps left and ten up bring the cursor to the corner hole (0, 0). From there one step
  // right and a Shift step of three rows down give (1, 3).
  for (int i = 0; i < 10; ++i) press(Qt::Key_Left);
  for (int i = 0; i < 10; ++i) press(Qt::Key_Up);
  EXPECT_EQ(form->state().cursorcol, 0);
  expectViewCurrent();
  press(Qt::Key_Right);
  press(Qt::SHIFT | Qt::Key_Down);
  press(Qt::Key_Space);  // first end at (1, 3)
  for (int i = 0; i < 4; ++i) press(Qt::Key_Right);
  // Return sets an end just as Space does. The cursor is then at (5, 3).
  press(Qt::Key_Return);
  ASSERT_EQ(form->state().placedcount(), 1);
  EXPECT_EQ(legs(placed(0)), (std::vector<TPoint>{{1, 3}, {5, 3}}));

  // Two steps back undo the two Tabs: from the board over the pages to the shelf.
  press(Qt::SHIFT | Qt::Key_Backtab);
  press(Qt::SHIFT | Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), polc());
  for (int i = 0; i < 4; ++i) press(Qt::Key_Right);
  ASSERT_EQ(form->state().tool.tipus, "ic");
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  // The cursor kept its place while the focus was on the shelf, so three rows down from (5, 3) is
  // (5, 6). One press places the circuit, where the wire needed two.
  press(Qt::SHIFT | Qt::Key_Down);
  press(Qt::Key_Space);
  ASSERT_EQ(form->state().placedcount(), 2);
  EXPECT_EQ(placed(1).pont[0], (TPoint{5, 6}));

  dialogs.saveNames.push_back(path(QStringLiteral("keys.mrv")));
  press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(readProject(path(QStringLiteral("keys.mrv")).toStdString()).size(), 2u);

  // The pointer over the board takes the cursor away.
  moveTo(30, 10);
  EXPECT_EQ(form->state().cursorcol, -1);
}

TEST_F(ArrangeWindowTest, TabWalksShelfPagesBoardAndSidePanel) {
  const QList<QWidget*> expected = {polc(), PageControl1(), rajzscroll(), al_nev(), al_me(), Button1()};
  QList<QWidget*> seen;
  QWidget* w = polc();
  // The focus chain also runs through widgets that are not in the list, so those are passed over
  // and only the order of the listed ones counts. The step limit ends the walk when one of them is
  // missing.
  for (int steps = 0; steps < 200 && seen.size() < expected.size(); ++steps, w = w->nextInFocusChain())
    if (expected.contains(w) && !seen.contains(w)) seen << w;
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace morvik
