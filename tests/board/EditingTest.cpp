/*
 * Drives BoardEditor the way the window does, with pointer events in pixels, shelf and arrow
 * clicks and typed text, and checks the board, the selection and the number of redraws. FakeView
 * takes the window's place and calls back into the editor when an edit's text changes, so editor
 * and view must be linked before anything is placed. Tables cover single clicks and limits, longer
 * tests follow a session, and a random run looks for broken states. checkInvariants is the common
 * measure, and the last test checks that function itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "Records.h"
#include "board/Editing.h"
#include "board/Invariants.h"
#include "board/PartsList.h"

namespace morvik {
namespace {

// Stands in for the window: counts redraws, holds the two edits' texts and raises
// their change handlers (nested) when a text really changes, as the edits do.
class FakeView : public EditorView {
 public:
  // Set after construction, because the editor is built with a reference to the view. It must be
  // set before a text changes, since the handlers are called through it.
  BoardEditor* editor = nullptr;
  int redraws = 0;
  int shown = 0;
  std::string nev;  // text of "Név:"
  std::string me;   // text of "Mennyiség:"
  // Empty until the editor first sets the arrow, which keeps "not called" apart from "released".
  std::optional<bool> arrowPressed;

  void redraw() override { ++redraws; }
  // Runs inside an editor call. A text that differs goes back into the editor through the change
  // handler before this returns, so the editor must already have its selection in place.
  void showSelection(const std::string& nev2, const std::string& meText) override {
    ++shown;
    typeNev(nev2);
    typeMe(meText);
  }
  void setArrowPressed(bool pressed) override { arrowPressed = pressed; }

  void typeNev(const std::string& text) {
    // An unchanged text raises no handler, so showing the same component again does not write into
    // it.
    if (text == nev) return;
    nev = text;
    editor->al_nevChange(nev);
  }
  void typeMe(const std::string& text) {
    if (text == me) return;
    me = text;
    editor->al_meChange(me);
  }
};

Talkatresz kind(const std::string& tipus, const std::string& betujel, int32_t ketpontos) {
  return test::shelfEntry(tipus + " type", tipus, betujel, ketpontos);
}
Talkatresz resistor() { return kind("ellenallas", "R", 1); }
Talkatresz wire() { return kind("vezetek", "W", 1); }
Talkatresz ic(int32_t labak, int32_t szelesseg) { return test::shelfEntry("ic type", "ic", "IC", 0, labak, szelesseg); }
Talkatresz inRow(int32_t labak) { return test::shelfEntry("sor type", "sor", "T", 0, labak); }
Talkatresz legless() { return kind("relé", "K", 0); }
Talkatresz inert(int32_t ketpontos) { return kind("led", "D", ketpontos); }

// A pixel well inside hole (col, row).
int32_t px(int32_t hole) { return hole * kHolePitch + 7; }

// Clamped, because the tool's preview can carry a maxpont outside the slots: it takes over the
// shelf entry's leg count unchecked.
std::vector<TPoint> legs(const Talkatresz& r) {
  return {r.pont.begin(), r.pont.begin() + std::clamp(r.maxpont, 0, kPointSlots)};
}

class Editing : public ::testing::Test {
 protected:
  // Closes the circle between the two; the editor already refers to the view.
  Editing() { view.editor = &editor; }

  void pick(const Talkatresz& entry) { state.tool = entry; }
  // Down, move and release over one hole, the way a real click arrives.
  void click(int32_t col, int32_t row) { clickPixel(px(col), px(row)); }
  void clickPixel(int32_t x, int32_t y) {
    editor.rajzMouseDown(x, y);
    editor.rajzMouseUp(x, y);
  }
  // Moves before each click, so the preview has followed the pointer as in real use. It places
  // something only with a two-click tool, no end pending and both holes free.
  void place2(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    editor.rajzMouseMove(px(c1), px(r1));
    click(c1, r1);
    editor.rajzMouseMove(px(c2), px(r2));
    click(c2, r2);
  }
  void expectSound() {
    std::string why;
    EXPECT_TRUE(checkInvariants(state, &why)) << why;
  }

  // The editor holds references to the two members above it, so they must be declared first.
  BoardState state;
  FakeView view;
  BoardEditor editor{state, view};
};

// ---------------------------------------------------------------------------
// rajzMouseUp: the first matching row decides.

struct UpRow {
  // One release of the mouse button with the state before it and after it. A case is fully
  // described by its row, and the name appears in the trace of a failure.
  const char* name;
  std::optional<Talkatresz> tool;  // nullopt: the select tool
  bool pending;                    // an end pending at (20, 20) before the click
  int32_t x, y;                    // pixel released at
  // expected
  int32_t placed;  // placedcount after (two are placed before)
  int32_t selected;
  int32_t firstcol, firstrow;
  int redraws;
  std::vector<TPoint> newLegs;  // of the new component, when one was placed
};

TEST_F(Editing, MouseUpTakesTheFirstMatchingRow) {
  // Holes 10 and 12 in row 10 are taken, and component 1 is selected at the start. Pixels divide
  // by the pitch towards zero: -15 / 16 is 0 and still hits the first hole, -16 / 16 is -1 and
  // misses. A placement redraws twice, a selection or clearing once, the rest not at all. The ic
  // with 4 legs and width 2 at (3, 4) has two legs in row 4 and two in row 6.
  const UpRow rows[] = {
      // Select tool: a taken hole selects its owner, a free one clears.
      {"select taken", std::nullopt, false, px(10), px(10), 2, 0, -1, 0, 1, {}},
      {"select taken, pending stays", std::nullopt, true, px(12), px(10), 2, 1, 20, 20, 1, {}},
      {"select free", std::nullopt, false, px(11), px(10), 2, -1, -1, 0, 1, {}},
      {"select, -15 px is hole 0", std::nullopt, false, -15, -15, 2, -1, -1, 0, 1, {}},
      {"select, -16 px is off the grid", std::nullopt, false, -16, px(3), 2, 1, -1, 0, 0, {}},
      {"select, column 61 is off the grid", std::nullopt, false, 61 * kHolePitch, px(3), 2, 1, -1, 0, 0, {}},
      {"select, row 61 is off the grid", std::nullopt, false, px(3), 61 * kHolePitch, 2, 1, -1, 0, 0, {}},
      // A kind on a taken hole: nothing at all.
      {"two-click on taken", resistor(), false, px(10), px(10), 2, 1, -1, 0, 0, {}},
      {"two-click on taken, pending", resistor(), true, px(10), px(10), 2, 1, 20, 20, 0, {}},
      {"one-click on taken", ic(4, 2), false, px(12), px(10), 2, 1, -1, 0, 0, {}},
      // Two clicks: the first pends without redrawing, the second places.
      {"two-click, first end", resistor(), false, px(3), px(4), 2, 1, 3, 4, 0, {}},
      {"two-click, second end", resistor(), true, px(3), px(4), 3, 2, -1, -1, 2, {{20, 20}, {3, 4}}},
      {"two-click first end off the grid", resistor(), false, -20, px(4), 2, 1, -1, 0, 0, {}},
      {"two-click second end off the grid", resistor(), true, px(3), 70 * kHolePitch, 2, 1, 20, 20, 0, {}},
      // One click places; a pending end is not touched.
      {"one-click ic", ic(4, 2), false, px(3), px(4), 3, 2, -1, 0, 2, {{3, 4}, {4, 4}, {3, 6}, {4, 6}}},
      {"one-click ic, pending stays", ic(4, 2), true, px(3), px(4), 3, 2, 20, 20, 2, {{3, 4}, {4, 4}, {3, 6}, {4, 6}}},
      {"one-click legs in a row, rightwards", inRow(3), false, px(3), px(4), 3, 2, -1, 0, 2, {{3, 4}, {4, 4}, {5, 4}}},
      {"one-click legless", legless(), false, px(3), px(4), 3, 2, -1, 0, 2, {}},
      {"one-click off the grid", ic(4, 2), false, px(3), -17, 2, 1, -1, 0, 0, {}},
      // Any other ketpontos: never places, never pends.
      {"ketpontos 2", inert(2), false, px(3), px(4), 2, 1, -1, 0, 0, {}},
      {"ketpontos 2, pending", inert(2), true, px(3), px(4), 2, 1, 20, 20, 0, {}},
      {"ketpontos -1", inert(-1), false, px(3), px(4), 2, 1, -1, 0, 0, {}},
  };
  for (const UpRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new board for each row, so that a component placed by one case can't change the numbering
    // or the owners in the next.
    BoardState s;
    FakeView v;
    BoardEditor e(s, v);
    v.editor = &e;
    // The prefix "P" is used by none of the tools in the table, so a component placed by a row
    // gets number 1 of its own prefix.
    Talkatresz one = kind("x", "P", 0);
    one.maxpont = 1;
    one.pont[0] = {10, 10};
    ASSERT_TRUE(e.addalkatresz(one));
    one.pont[0] = {12, 10};
    ASSERT_TRUE(e.addalkatresz(one));
    if (row.tool) s.tool = *row.tool;
    if (row.pending) {
      s.firstcol = 20;
      s.firstrow = 20;
    }
    ASSERT_EQ(s.selected, 1);
    // Drops the redraws of the setup, so that only the release is counted.
    v.redraws = 0;

    e.rajzMouseUp(row.x, row.y);

    EXPECT_EQ(s.placedcount(), row.placed);
    EXPECT_EQ(s.selected, row.selected);
    EXPECT_EQ(s.firstcol, row.firstcol);
    EXPECT_EQ(s.firstrow, row.firstrow);
    EXPECT_EQ(v.redraws, row.redraws);
    if (row.placed == 3) {
      const Talkatresz& added = *s.placedAt(2);
      EXPECT_EQ(legs(added), row.newLegs);
      for (const TPoint& p : row.newLegs) EXPECT_EQ(s.owner(p.x, p.y), 2);
      EXPECT_EQ(added.nev2, added.betujel + "1");
      // The new component was selected too, which filled the edit with its designator.
      EXPECT_EQ(v.nev, added.nev2);
    }
    std::string why;
    EXPECT_TRUE(checkInvariants(s, &why)) << why;
  }
}

// ---------------------------------------------------------------------------
// Placing

TEST_F(Editing, BothEndsOnOneHole) {
  pick(resistor());
  click(5, 5);
  EXPECT_EQ(state.owner(5, 5), -1);  // pending, not claimed
  // The same hole is accepted as second end because the pending one has not claimed it.
  click(5, 5);
  ASSERT_EQ(state.placedcount(), 1);
  EXPECT_EQ(legs(*state.placedAt(0)), (std::vector<TPoint>{{5, 5}, {5, 5}}));
  EXPECT_EQ(state.owner(5, 5), 0);
  EXPECT_EQ(state.firstcol, -1);
}

TEST_F(Editing, SecondEndOnTakenHoleKeepsFirstPendingUntilAFreeOne) {
  pick(wire());
  place2(1, 1, 4, 1);
  click(1, 8);
  click(4, 1);  // taken by the wire
  // The refused click neither places nor forgets the first end, so the next free hole completes
  // the wire from (1, 8).
  EXPECT_EQ(state.placedcount(), 1);
  EXPECT_EQ(state.firstcol, 1);
  EXPECT_EQ(state.firstrow, 8);
  click(6, 8);
  ASSERT_EQ(state.placedcount(), 2);
  EXPECT_EQ(legs(*state.placedAt(1)), (std::vector<TPoint>{{1, 8}, {6, 8}}));
}

TEST_F(Editing, IcOverTakenHolesTakesThemAndFreesThemOnDelete) {
  pick(resistor());
  place2(3, 3, 4, 6);  // R1, index 0
  pick(ic(8, 3));
  click(2, 3);  // legs (2..5, 3) and (2..5, 6): over both ends of R1
  ASSERT_EQ(state.placedcount(), 2);
  // The circuit's legs may cover taken holes: only the clicked hole, (2, 3), has to be free. The
  // later component becomes the owner of the shared ones.
  EXPECT_EQ(state.owner(3, 3), 1);
  EXPECT_EQ(state.owner(4, 6), 1);
  EXPECT_EQ(state.placedAt(1)->nev2, "IC1");

  editor.nyilClick();
  click(3, 3);
  EXPECT_EQ(state.selected, 1);  // the circuit, not the resistor
  editor.Button1Click();
  EXPECT_EQ(state.placedcount(), 1);
  EXPECT_EQ(state.owner(3, 3), -1);  // freed although R1 still has an end there
  EXPECT_EQ(state.owner(4, 6), -1);
  // Selection goes by the owner of the hole and not by the legs. The resistor keeps its points, as
  // checked below, but can't be picked here any more.
  click(3, 3);
  EXPECT_EQ(state.selected, -1);
  EXPECT_EQ(legs(*state.placedAt(0)), (std::vector<TPoint>{{3, 3}, {4, 6}}));
  // A leg on a hole that nobody owns is allowed by the invariants; an owner without a leg there is
  // not.
  expectSound();
}

TEST_F(Editing, LeglessKindIsListedButNoHoleSelectsIt) {
  pick(legless());
  click(7, 7);
  ASSERT_EQ(state.placedcount(), 1);
  EXPECT_EQ(state.placedAt(0)->nev2, "K1");
  // Without legs there is no hole to claim, so the component exists in the list only.
  EXPECT_EQ(state.placedAt(0)->maxpont, 0);
  EXPECT_EQ(partsListLines(state).back(), "K1 ()");
  EXPECT_EQ(state.owner(7, 7), -1);
  click(7, 7);  // free again, so another one
  EXPECT_EQ(state.placedAt(1)->nev2, "K2");
  editor.nyilClick();
  // A click finds components through hole owners, and this hole has none even after two placements
  // on it.
  click(7, 7);
  EXPECT_EQ(state.selected, -1);
}

TEST_F(Editing, RowsBelowTheDrawnBoardWork) {
  pick(resistor());
  // The view is 385 pixels tall: pixel 384 is row 24.
  editor.rajzMouseUp(px(3), 21 * kHolePitch);
  editor.rajzMouseUp(px(3), 384);
  ASSERT_EQ(state.placedcount(), 1);
  EXPECT_EQ(legs(*state.placedAt(0)), (std::vector<TPoint>{{3, 21}, {3, 24}}));
  editor.nyilClick();
  editor.rajzMouseUp(px(3), 384);
  EXPECT_EQ(state.selected, 0);
  editor.rajzMouseUp(px(3), 23 * kHolePitch);  // between the ends
  EXPECT_EQ(state.selected, -1);
}

TEST_F(Editing, HolesBetweenTwoEndsStayFree) {
  pick(resistor());
  place2(2, 5, 6, 5);
  // Only the two ends claim holes; the body lying over columns 3 to 5 does not.
  for (int c = 3; c <= 5; ++c) EXPECT_EQ(state.owner(c, 5), -1) << c;
  pick(wire());
  place2(4, 5, 4, 9);  // a wire can start between the ends
  EXPECT_EQ(state.placedcount(), 2);
}

TEST_F(Editing, IcWithTwoClicksLaysItsLegsFromTheSecondClick) {
  Talkatresz twoClickIc = ic(4, 1);
  // ketpontos decides how many clicks a placement takes, tipus how the legs are laid. This entry
  // combines two clicks with the layout of an ic.
  twoClickIc.ketpontos = 1;
  pick(twoClickIc);
  click(1, 1);
  EXPECT_EQ(state.placedcount(), 0);
  click(9, 9);
  ASSERT_EQ(state.placedcount(), 1);
  // The first click served only to start the placement: its hole (1, 1) is neither a leg nor owned
  // afterwards.
  EXPECT_EQ(legs(*state.placedAt(0)), (std::vector<TPoint>{{9, 9}, {10, 9}, {9, 10}, {10, 10}}));
  EXPECT_EQ(state.owner(1, 1), -1);
}

TEST_F(Editing, ToolAndPendingEndSurviveNewAndToolChanges) {
  // Shelf column n shows entry n + 1, so polcClick(0) below picks entry 1.
  state.setShelfitem(1, resistor());
  state.setShelfitem(2, ic(8, 3));
  editor.polcClick(0);
  click(1, 1);
  ASSERT_EQ(state.firstcol, 1);

  editor.nyilClick();
  editor.polcClick(1);
  // Clears the components and their holes; the picked ic and the end pending at (1, 1) live
  // outside the list and stay.
  editor.clearBoard();  // New
  EXPECT_EQ(state.tool.tipus, "ic");
  EXPECT_EQ(state.firstcol, 1);
  click(20, 20);  // the ic is still the tool after New
  // A one-click placement ignores the pending end and leaves it for the next two-click kind.
  EXPECT_EQ(state.placedcount(), 1);

  editor.polcClick(0);
  click(4, 1);
  ASSERT_EQ(state.placedcount(), 2);
  // The first end dates from before New and two tool changes, the second from the click just made.
  EXPECT_EQ(legs(*state.placedAt(1)), (std::vector<TPoint>{{1, 1}, {4, 1}}));
  EXPECT_EQ(state.tool.tipus, "ellenallas");  // placing keeps the tool
  click(6, 6);
  click(6, 7);
  EXPECT_EQ(state.placedcount(), 3);
  expectSound();
}

TEST_F(Editing, PlacementIntoAFullListIsIgnored) {
  pick(legless());
  // Legless parts fill the list without using up holes, so the clicks below fail for want of room
  // in the list and not because a hole is taken.
  for (int i = 0; i < kMaxPlaced; ++i) ASSERT_TRUE(editor.addalkatresz(state.tool));
  EXPECT_EQ(state.placedAt(kMaxPlaced - 1)->nev2, "K251");
  // Adding selects what was added; cleared here so that a wrong selection by the refused click
  // would show.
  editor.setselected(-1);

  struct Case {
    const char* name;
    Talkatresz tool;
    bool pending;
  };
  for (const Case& c : {Case{"one click", ic(4, 1), false}, Case{"second end", resistor(), true}}) {
    SCOPED_TRACE(c.name);
    pick(c.tool);
    // With column 2 pending the click is the second end, with -1 nothing is pending. A refused
    // placement must keep either state.
    state.firstcol = c.pending ? 2 : -1;
    state.firstrow = 2;
    const Talkatresz toolBefore = state.tool;
    view.redraws = 0;
    click(30, 10);
    EXPECT_EQ(state.placedcount(), kMaxPlaced);
    EXPECT_EQ(state.owner(30, 10), -1);
    EXPECT_EQ(state.selected, -1);
    EXPECT_EQ(state.firstcol, c.pending ? 2 : -1);
    EXPECT_EQ(state.tool, toolBefore);
    EXPECT_EQ(view.redraws, 0);
  }
  // The same limit holds when a record is added directly, and the return value reports it.
  EXPECT_FALSE(editor.addalkatresz(legless()));
  expectSound();
}

TEST_F(Editing, PlacementWithLegsOffTheGridIsIgnoredWhole) {
  struct Case {
    const char* name;
    Talkatresz tool;
    int32_t col, row;
    bool placed;
  };
  // Eight legs make four columns, so from column 57 they end at 60, the last one, and from 58 at
  // 61. Downwards the width counts: 57 + 3 = 60 fits. Rows going up from 2 reach 2 - 3 = -1. The
  // extreme widths would overflow in a plain addition to the row. A component has room for eleven
  // legs, so a row of eleven fits and twelve do not.
  const Case cases[] = {
      {"right edge fits", ic(8, 3), 57, 10, true},
      {"one column over", ic(8, 3), 58, 10, false},
      {"bottom edge fits", ic(8, 3), 10, 57, true},
      {"one row over", ic(8, 3), 10, 58, false},
      {"upward rows", ic(8, -3), 10, 2, false},
      {"huge width", ic(8, INT32_MAX), 10, 10, false},
      {"huge negative width", ic(8, INT32_MIN), 10, 10, false},
      {"ten legs fit the slots", ic(10, 1), 10, 10, true},
      {"twelve legs do not", ic(12, 1), 10, 10, false},
      {"far more legs", ic(INT32_MAX, 1), 10, 10, false},
      {"negative legs", ic(-4, 1), 10, 10, false},
      {"a row to the right edge", inRow(4), 57, 10, true},
      {"a row one column over", inRow(4), 58, 10, false},
      {"a row of eleven", inRow(11), 0, 10, true},
      {"a row of twelve", inRow(12), 0, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardState s;
    FakeView v;
    BoardEditor e(s, v);
    v.editor = &e;
    s.tool = c.tool;
    // The preview may lie off the board; it must only never write past the slots.
    e.rajzMouseMove(px(c.col), px(c.row));
    // The preview takes the leg count as it stands, even a negative or huge one. Code that walks
    // the tool's points must therefore limit it to the slots, as legs() does.
    EXPECT_EQ(s.tool.maxpont, c.tool.labak);
    v.redraws = 0;
    e.rajzMouseUp(px(c.col), px(c.row));
    // All legs or none: one leg outside is enough to refuse the component, without a redraw.
    EXPECT_EQ(s.placedcount(), c.placed ? 1 : 0);
    EXPECT_EQ(v.redraws, c.placed ? 2 : 0);
    std::string why;
    EXPECT_TRUE(checkInvariants(s, &why)) << why;
  }
}

TEST_F(Editing, PreviewFollowsThePointerOffTheBoard) {
  pick(ic(8, 3));
  // -40 / 16 is cut towards zero to row -2, and the second row of legs lies 3 further down, in row
  // 1. Columns run from 59 to 62, past the grid's 60, because a preview is not limited.
  editor.rajzMouseMove(px(59), -40);  // dragged out above, right
  EXPECT_EQ(state.mousex, px(59));
  EXPECT_EQ(state.mousey, -40);
  EXPECT_EQ(legs(state.tool),
            (std::vector<TPoint>{{59, -2}, {60, -2}, {61, -2}, {62, -2}, {59, 1}, {60, 1}, {61, 1}, {62, 1}}));
  pick(resistor());
  state.firstcol = 5;
  state.firstrow = 6;
  editor.rajzMouseMove(-100, px(2));
  // The first point stays on the pending end (5, 6) while the second follows the pointer: -100 /
  // 16 gives column -6.
  EXPECT_EQ(legs(state.tool), (std::vector<TPoint>{{5, 6}, {-6, 2}}));
}

// ---------------------------------------------------------------------------
// Designators, selection and the edits

TEST_F(Editing, DesignatorsCountPlacedComponentsOfTheSamePrefix) {
  // A new number is one more than the count of placed components with the same prefix, not one
  // more than the highest in use. After a deletion two components can therefore carry the same
  // designator, as the two R2 below do.
  pick(resistor());
  place2(1, 1, 1, 3);  // R1
  place2(2, 1, 2, 3);  // R2
  editor.nyilClick();
  click(1, 1);
  editor.Button1Click();  // R1 goes, R2 moves to index 0
  EXPECT_EQ(state.placedAt(0)->nev2, "R2");
  EXPECT_EQ(state.owner(2, 1), 0);
  EXPECT_EQ(state.owner(2, 3), 0);
  pick(resistor());
  place2(3, 1, 3, 3);
  EXPECT_EQ(state.placedAt(1)->nev2, "R2");  // one R remains, so 2 again

  // A typed designator does not take part in the numbering; the prefix does, exactly.
  view.typeNev("R9");
  EXPECT_EQ(state.placedAt(1)->nev2, "R9");
  pick(kind("ellenallas", "r", 1));
  place2(4, 1, 4, 3);
  // Prefixes are compared with case, so "r" starts its own count at 1.
  EXPECT_EQ(state.placedAt(2)->nev2, "r1");
  pick(resistor());
  place2(5, 1, 5, 3);
  // The components named R2 and R9 both have the prefix "R", which makes this the third; the one
  // with "r" is not counted.
  EXPECT_EQ(state.placedAt(3)->nev2, "R3");
}

TEST_F(Editing, AddalkatreszNumbersAfreshAndLeavesTheCallersRecord) {
  Talkatresz fromFile = resistor();
  fromFile.nev2 = "R77";
  fromFile.me = "2 db";
  fromFile.maxpont = 2;
  fromFile.pont[0] = {0, 0};
  fromFile.pont[1] = {60, 60};
  fromFile.irany = 3;
  ASSERT_TRUE(editor.addalkatresz(fromFile));
  // The new designator is written into the board's copy only.
  EXPECT_EQ(fromFile.nev2, "R77");
  const Talkatresz& stored = *state.placedAt(0);
  EXPECT_EQ(stored.nev2, "R1");
  EXPECT_EQ(stored.me, "2 db");
  EXPECT_EQ(stored.irany, 3);
  EXPECT_EQ(state.selected, 0);
  EXPECT_EQ(view.nev, "R1");
  EXPECT_EQ(view.me, "2 db");

  struct Bad {
    const char* name;
    int32_t maxpont;
    TPoint p;
  };
  // Each record must be refused before anything is stored. In the two maxpont cases the point
  // given is a valid hole, so the count alone has to cause the refusal.
  for (const Bad& b : {Bad{"maxpont 12", 12, {1, 1}}, Bad{"maxpont -1", -1, {1, 1}},
                       Bad{"point at column 61", 2, {61, 0}}, Bad{"point at row -1", 2, {0, -1}}}) {
    SCOPED_TRACE(b.name);
    Talkatresz r = resistor();
    r.maxpont = b.maxpont;
    r.pont[1] = b.p;
    view.redraws = 0;
    EXPECT_FALSE(editor.addalkatresz(r));
    EXPECT_EQ(state.placedcount(), 1);
    EXPECT_EQ(state.selected, 0);
    EXPECT_EQ(view.redraws, 0);
  }
  expectSound();
}

TEST_F(Editing, SelectionShowsInTheEditsAndTypingStoresIntoTheSelectedOnly) {
  pick(resistor());
  place2(1, 1, 1, 3);  // R1
  view.typeMe("10k");
  place2(2, 1, 2, 3);  // R2: the edits' handlers run while R2 is already selected
  EXPECT_EQ(view.nev, "R2");
  EXPECT_EQ(view.me, "");
  // Showing R2 writes "R2" and an empty text into the edits, and their handlers store into
  // whatever is selected. If the selection moved only afterwards, R1 would lose its name and its
  // "10k".
  EXPECT_EQ(state.placedAt(0)->nev2, "R1");
  EXPECT_EQ(state.placedAt(0)->me, "10k");
  EXPECT_EQ(state.placedAt(1)->me, "");

  editor.nyilClick();
  click(1, 3);
  EXPECT_EQ(state.selected, 0);
  EXPECT_EQ(view.nev, "R1");
  EXPECT_EQ(view.me, "10k");
  view.typeNev("R\xE9");  // code page 1250 bytes go straight through
  EXPECT_EQ(state.placedAt(0)->nev2, "R\xE9");
  EXPECT_EQ(partsListLines(state)[1], "R\xE9 (10k)");

  // Clearing keeps the texts; typing then changes only the edit.
  click(9, 9);
  EXPECT_EQ(state.selected, -1);
  EXPECT_EQ(view.nev, "R\xE9");
  view.typeMe("5");
  // With nothing selected the change handler has no record to write to, so both components keep
  // their values.
  EXPECT_EQ(state.placedAt(0)->me, "10k");
  EXPECT_EQ(state.placedAt(1)->me, "");

  // Deleting keeps the deleted component's texts in the edits.
  click(2, 1);
  editor.Button1Click();
  EXPECT_EQ(view.nev, "R2");
  EXPECT_EQ(state.placedcount(), 1);
  EXPECT_EQ(state.selected, -1);

  // An index that names no component clears the selection.
  editor.setselected(0);
  EXPECT_EQ(state.selected, 0);
  // One component is left, so 1 equals the count and is the first index out of range.
  editor.setselected(1);
  EXPECT_EQ(state.selected, -1);
}

// Opening a project replaces the board in one operation: the same board as placing
// the records one by one, with the side panel filled and the picture drawn once.
TEST_F(Editing, ReplaceBoardPlacesLikeAddalkatreszAndShowsOnce) {
  std::vector<Talkatresz> records;
  for (int32_t i = 0; i < 6; ++i) {
    // Records 2 and 5 are circuits and the other four resistors, so the designators come out as
    // R1, R2, IC1, R3, R4, IC2.
    Talkatresz r = i % 3 == 2 ? ic(4, 2) : resistor();
    editor.alkatresz_move(r, 3 * i, 4);
    // A resistor needs its second end set by hand: record 1 gets (4, 6).
    if (r.ketpontos == 1) r.pont[1] = TPoint{3 * i + 1, 6};
    r.nev2 = "stale";  // numbered afresh
    r.me = "me " + std::to_string(i);
    records.push_back(r);
  }
  records.push_back(records[0]);
  records.back().pont[1] = TPoint{kGridSize, 0};  // off the grid: refused, skipped

  // The reference board, filled one record at a time with the same input.
  BoardState stepwise;
  FakeView stepView;
  BoardEditor stepEditor(stepwise, stepView);
  stepView.editor = &stepEditor;
  for (const Talkatresz& r : records) stepEditor.addalkatresz(r);

  place2(40, 10, 41, 10);  // something to replace
  // Forgets the calls made while placing the wire above, so the counts at the end belong to
  // replaceBoard alone.
  view.redraws = view.shown = 0;
  editor.replaceBoard(records);
  expectSound();
  ASSERT_EQ(state.placedcount(), stepwise.placedcount());
  for (int32_t i = 0; i < state.placedcount(); ++i) EXPECT_EQ(*state.placedAt(i), *stepwise.placedAt(i)) << i;
  // Owners are compared hole by hole, since equal lists alone would not show a wrongly claimed
  // hole.
  for (int32_t c = 0; c < kGridSize; ++c)
    for (int32_t r = 0; r < kGridSize; ++r) ASSERT_EQ(state.owner(c, r), stepwise.owner(c, r)) << c << ":" << r;
  EXPECT_EQ(state.selected, stepwise.selected);
  EXPECT_EQ(state.placedcount(), 6);
  // The last record accepted ends up selected and shown; the refused one after it changes neither.
  EXPECT_EQ(view.nev, "IC2");
  EXPECT_EQ(view.me, "me 5");
  EXPECT_EQ(view.shown, 1);
  EXPECT_EQ(view.redraws, 1);

  // Nothing to place: an empty board, nothing selected, the edits keep their texts.
  editor.replaceBoard({});
  EXPECT_EQ(state.placedcount(), 0);
  EXPECT_EQ(state.selected, -1);
  EXPECT_EQ(view.nev, "IC2");
  // The count was not reset: one redraw for the first replacement and one for this.
  EXPECT_EQ(view.redraws, 2);
}

TEST_F(Editing, DeleteRenumbersOwnersOfLaterComponents) {
  pick(wire());
  place2(1, 1, 1, 2);  // 0
  place2(2, 1, 2, 2);  // 1
  place2(3, 1, 3, 2);  // 2
  editor.setselected(1);
  editor.Button1Click();
  // Owners are list indexes, so removing index 1 has to free its holes and lower the owners above
  // it: the third wire's holes go from 2 to 1, the first wire's stay 0.
  EXPECT_EQ(state.owner(1, 1), 0);
  EXPECT_EQ(state.owner(2, 1), -1);
  EXPECT_EQ(state.owner(3, 1), 1);
  EXPECT_EQ(state.owner(3, 2), 1);
  // Only the index moves; the designator stays as it was given.
  EXPECT_EQ(state.placedAt(1)->nev2, "W3");
  expectSound();

  view.redraws = 0;
  editor.Button1Click();  // nothing selected
  EXPECT_EQ(state.placedcount(), 2);
  EXPECT_EQ(view.redraws, 0);
}

TEST_F(Editing, ShelfAndArrow) {
  Talkatresz entry = resistor();
  entry.maxhossz = 9;
  state.setShelfitem(3, entry);
  pick(wire());
  place2(1, 1, 2, 1);
  state.firstcol = 4;
  state.firstrow = 4;
  ASSERT_EQ(state.selected, 0);

  // Picking a kind drops the selection but leaves the pending end, so a started placement can go
  // on with the new tool.
  editor.polcClick(2);
  EXPECT_EQ(state.tool, entry);  // the entry's own points until the pointer moves
  EXPECT_EQ(view.arrowPressed, false);
  EXPECT_EQ(state.selected, -1);
  EXPECT_EQ(state.firstcol, 4);

  editor.setselected(0);
  editor.nyilClick();
  EXPECT_TRUE(state.tool.tipus.empty());
  // An empty tipus alone makes the select tool. The other fields keep the values of the last pick,
  // so they can't be used to tell whether a kind is chosen.
  EXPECT_EQ(state.tool.betujel, "R");  // only the kind goes
  EXPECT_EQ(view.arrowPressed, true);
  EXPECT_EQ(state.selected, 0);
  EXPECT_EQ(state.firstcol, 4);

  // Column 99 leads to an entry not filled here and 250 to 251, outside the shelf's capacity.
  // Adding 1 to INT32_MAX would overflow, so the column has to be checked first. Each gives an
  // empty tool and releases the arrow.
  for (int32_t column : {99, 250, -1, INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(column);
    pick(resistor());
    editor.polcClick(column);
    EXPECT_EQ(state.tool, Talkatresz{});
    EXPECT_EQ(view.arrowPressed, false);
  }
}

TEST_F(Editing, WhichActionsRedraw) {
  state.setShelfitem(1, resistor());
  struct Step {
    const char* name;
    std::function<void()> act;
    int redraws;
  };
  // The steps share one board and build on each other: the shelf pick supplies the tool, the two
  // ends the component that is later selected and deleted. They can't be reordered or run singly.
  const Step steps[] = {
      {"shelf pick", [&] { editor.polcClick(0); }, 1},
      {"button down", [&] { editor.rajzMouseDown(px(1), px(1)); }, 0},
      {"pointer move", [&] { editor.rajzMouseMove(px(1), px(1)); }, 1},
      {"first end", [&] { editor.rajzMouseUp(px(1), px(1)); }, 0},
      {"second end", [&] { editor.rajzMouseUp(px(1), px(5)); }, 2},
      {"click on a taken hole", [&] { editor.rajzMouseUp(px(1), px(5)); }, 0},
      {"typing",
       [&] {
         view.typeNev("X");
         view.typeMe("1");
       },
       0},
      {"arrow", [&] { editor.nyilClick(); }, 1},
      {"select", [&] { editor.rajzMouseUp(px(1), px(1)); }, 1},
      {"select, same component", [&] { editor.rajzMouseUp(px(1), px(5)); }, 1},
      {"pointer move, select tool", [&] { editor.rajzMouseMove(px(3), px(3)); }, 1},
      {"delete", [&] { editor.Button1Click(); }, 2},
      {"delete, nothing selected", [&] { editor.Button1Click(); }, 0},
      {"clear on a free hole", [&] { editor.rajzMouseUp(px(1), px(1)); }, 1},
      {"release off the grid", [&] { editor.rajzMouseUp(-500, px(1)); }, 0},
  };
  for (const Step& step : steps) {
    view.redraws = 0;
    step.act();
    EXPECT_EQ(view.redraws, step.redraws) << step.name;
  }
}

// ---------------------------------------------------------------------------
// Random use keeps the board sound.

TEST_F(Editing, RandomUseKeepsTheInvariants) {
  // Includes awkward entries on purpose: 7 legs, more legs than there are slots, a width of 40
  // that runs off the grid from the lower rows, a two-click ic without legs, and a kind that can't
  // be placed.
  const Talkatresz shelf[] = {resistor(), wire(),    ic(8, 3), ic(4, 1),  ic(7, 2),
                              ic(14, 1),  legless(), inert(2), ic(8, 40), kind("ic", "U", 1)};
  for (int i = 0; i < static_cast<int>(std::size(shelf)); ++i) state.setShelfitem(i + 1, shelf[i]);

  // A fixed seed, so that a failing step can be reached again by running the test once more with
  // the same library.
  std::mt19937 rng(20260417);
  auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Pixels mostly over the view, some dragged outside it.
  auto coord = [&] { return roll(0, 9) == 0 ? roll(-200, 1200) : roll(0, 24 * kHolePitch); };
  int maxPlaced = 0;
  for (int step = 0; step < 30000; ++step) {
    const int action = roll(0, 99);
    // Out of 100 rolls, 40 are full clicks and 8 deletions, so the board fills faster than it
    // empties.
    if (action < 40) {
      const int32_t x = coord(), y = coord();
      editor.rajzMouseMove(x, y);
      editor.rajzMouseDown(x, y);
      editor.rajzMouseUp(x, y);
    } else if (action < 60) {
      editor.rajzMouseMove(coord(), coord());
    } else if (action < 70) {
      // The range goes one column past the filled entries at either end, which picks an empty tool
      // now and then.
      editor.polcClick(roll(-1, static_cast<int>(std::size(shelf))));
    } else if (action < 76) {
      editor.nyilClick();
    } else if (action < 84) {
      editor.Button1Click();
    } else if (action < 92) {
      // One byte from 0x41 up to 0xFF, so texts outside ASCII pass through the handlers as well.
      view.typeNev(std::string(1, static_cast<char>(roll(0x41, 0xFF))));
    } else if (action < 99) {
      // From -2 to one past the count, so indexes that name nothing are tried along with good
      // ones.
      editor.setselected(roll(-2, state.placedcount() + 1));
    } else if (roll(0, 9) == 0) {
      // One in a hundred, then one in ten: about every thousandth step, or the board would seldom
      // grow.
      editor.clearBoard();  // New
    }
    maxPlaced = std::max(maxPlaced, state.placedcount());
    std::string why;
    // Checked after each step and fatal, so the message names the step that broke the board and
    // not a later consequence.
    ASSERT_TRUE(checkInvariants(state, &why)) << "step " << step << ": " << why;
    if (state.selected >= 0) {
      // While something is selected, the edit and the stored designator must agree, whichever way
      // the selection or the text came about.
      ASSERT_EQ(state.placedAt(state.selected)->nev2, view.nev) << "step " << step;
    }
  }
  // Without this the run could pass with nearly all placements refused and prove little.
  EXPECT_GT(maxPlaced, 50);  // the run did get somewhere
}

// ---------------------------------------------------------------------------
// The checker itself must catch a broken board.

TEST(Invariants, CatchBrokenBoards) {
  struct Case {
    const char* name;
    std::function<void(BoardState&)> breakIt;
  };
  // Builds a sound board with one component on (1, 1) and (2, 2). It uses the plain BoardState
  // calls, as the editor would refuse most of the states wanted here.
  auto withOne = [](BoardState& s) {
    Talkatresz r;
    r.maxpont = 2;
    r.pont[0] = {1, 1};
    r.pont[1] = {2, 2};
    s.appendPlaced(r);
    s.setOwner(1, 1, 0);
    s.setOwner(2, 2, 0);
  };
  const Case cases[] = {
      {"sound", [](BoardState&) {}},
      {"owner past placedcount",
       [&](BoardState& s) {
         // With one component the only valid owner index is 0, so 1 points past the list.
         withOne(s);
         s.setOwner(1, 1, 1);
       }},
      {"owner below -1",
       [&](BoardState& s) {
         withOne(s);
         s.setOwner(1, 1, -2);
       }},
      {"owner without a leg there",
       [&](BoardState& s) {
         withOne(s);
         // The index is valid and the hole exists, but no leg of component 0 lies on (5, 5).
         s.setOwner(5, 5, 0);
       }},
      {"selected past placedcount",
       [&](BoardState& s) {
         withOne(s);
         s.selected = 1;
       }},
      {"selected below -1", [&](BoardState& s) { s.selected = -2; }},
      {"pending end off the grid", [&](BoardState& s) { s.firstcol = 61; }},
      {"pending row off the grid",
       [&](BoardState& s) {
         // The column makes an end pending, and then the row has to be on the grid as well.
         s.firstcol = 3;
         s.firstrow = -1;
       }},
      {"maxpont 12",
       [&](BoardState& s) {
         withOne(s);
         s.placedAt(0)->maxpont = 12;
       }},
      {"maxpont -1",
       [&](BoardState& s) {
         withOne(s);
         s.placedAt(0)->maxpont = -1;
       }},
      {"leg off the grid",
       [&](BoardState& s) {
         withOne(s);
         s.placedAt(0)->pont[1] = {2, 61};
       }},
  };
  for (const Case& c : cases) {
    BoardState s;
    c.breakIt(s);
    std::string why;
    const bool sound = std::string(c.name) == "sound";
    EXPECT_EQ(checkInvariants(s, &why), sound) << c.name;
    // A reason is written exactly when the board is unsound, so callers can print it without a
    // further test.
    EXPECT_EQ(why.empty(), sound) << c.name;
  }
  BoardState s;
  withOne(s);
  s.selected = 0;
  // The reason is optional: a null pointer is accepted. Index 0 is a valid selection here because
  // one component is placed.
  EXPECT_TRUE(checkInvariants(s, nullptr));
}

}  // namespace
}  // namespace morvik
