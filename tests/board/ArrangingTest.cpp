/*
 * Tests moving, turning and swapping the ends of placed components, and finding those with a leg
 * in a rectangle. Boards are filled through BoardEditor, but the operations under test work
 * directly on the BoardState and name components by their index in the placed list. A change
 * applies to the whole group or is refused with a reason and leaves the board as it was, which is
 * shown by comparing snapshots. After successful changes checkInvariants confirms that hole owners
 * and legs still agree.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Records.h"
#include "board/Arranging.h"
#include "board/Editing.h"
#include "board/Invariants.h"

namespace morvik {
namespace {

// Fills fields that the operations have no business with, so that comparing whole records would
// show a lost one. A part with legs gets a width of 3, one without gets 0.
Talkatresz kind(const std::string& tipus, const std::string& betujel, int32_t ketpontos, int32_t labak = 0) {
  Talkatresz r = test::shelfEntry(tipus + " type", tipus, betujel, ketpontos, labak, labak ? 3 : 0);
  r.maxhossz = 7;
  r.forgatas = "korlatlan";
  r.irany = 2;
  return r;
}
Talkatresz twoPoint(const std::string& tipus, TPoint a, TPoint b) {
  Talkatresz r = kind(tipus, tipus == "led" ? "D" : "R", 1);
  r.maxpont = 2;
  r.pont[0] = a;
  r.pont[1] = b;
  r.me = "10k 1%";
  return r;
}
// An "ic" of `labak` legs with its top-left leg at `at`, three rows across.
Talkatresz ic(int32_t labak, TPoint at) {
  Talkatresz r = kind("ic", "IC", 0, labak);
  test::layTwoRows(r, at.x, at.y, 3);
  return r;
}

// Only the first maxpont slots hold legs; what the others contain is not compared. maxpont must
// lie within the slots, as it isn't checked here.
std::vector<TPoint> legs(const Talkatresz& r) { return {r.pont.begin(), r.pont.begin() + r.maxpont}; }

// What a refused change must leave alone: the records in list order and the owner of each hole.
// Version counters and the selection are not part of it.
struct Snapshot {
  std::vector<Talkatresz> placed;
  std::vector<int32_t> owners;
  bool operator==(const Snapshot&) const = default;
};

class Arranging : public ::testing::Test {
 protected:
  Arranging() { editor.replaceBoard(std::vector<Talkatresz>{}); }
  void open(const std::vector<Talkatresz>& records) { editor.replaceBoard(records); }
  Snapshot snapshot() const {
    Snapshot s{{state.placedComponents().begin(), state.placedComponents().end()}, {}};
    // Column by column, so hole (c, r) is at index c * kGridSize + r.
    for (int32_t c = 0; c < kGridSize; ++c)
      for (int32_t r = 0; r < kGridSize; ++r) s.owners.push_back(state.owner(c, r));
    return s;
  }
  void expectSound() {
    std::string why;
    EXPECT_TRUE(checkInvariants(state, &why)) << why;
  }

  // Declared before the editor, which is built from references to both.
  BoardState state;
  UnwatchedView view;
  BoardEditor editor{state, view};
};

TEST_F(Arranging, AMoveKeepsEveryFieldButThePointsAndTheListOrder) {
  open({twoPoint("ellenallas", {1, 1}, {5, 1}), ic(8, {10, 4}), twoPoint("led", {20, 2}, {20, 3})});
  // Written after open, because placing numbers a component afresh and would replace the
  // designator.
  state.placedAt(1)->nev2 = "U7";  // typed by the user
  state.placedAt(1)->me = "NE555 DIP";
  const Snapshot before = snapshot();

  // Two columns right and one row up: the legs at columns 10 to 13 in rows 4 and 7 go to columns
  // 12 to 15 in rows 3 and 6. Old and new holes have none in common, so the old ones can all be
  // expected free.
  ASSERT_EQ(moveComponents(state, std::vector<int32_t>{1}, 2, -1), Refusal::None);
  expectSound();
  const Snapshot after = snapshot();
  ASSERT_EQ(after.placed.size(), 3u);
  EXPECT_EQ(after.placed[0], before.placed[0]);
  EXPECT_EQ(after.placed[2], before.placed[2]);
  Talkatresz expected = before.placed[1];
  expected.pont = ic(8, {12, 3}).pont;
  EXPECT_EQ(after.placed[1], expected);
  // The old holes are free, the new ones its own.
  for (const TPoint p : legs(before.placed[1])) EXPECT_EQ(state.owner(p.x, p.y), -1);
  for (const TPoint p : legs(expected)) EXPECT_EQ(state.owner(p.x, p.y), 1);
}

TEST_F(Arranging, ARefusedChangeChangesNothing) {
  struct Case {
    const char* name;
    std::vector<Talkatresz> board;
    std::vector<int32_t> indexes;
    std::optional<TPoint> move;  // else a turn
    Refusal refusal;
  };
  // In "one of two goes off" just the first led would reach row -1, yet the second must stay too.
  // For the turns, the left-pointing resistor would go from (6, 0) to (10, -4), and the ic at
  // columns 2 to 5 would reach back to column -1.
  const Case cases[] = {
      {"left edge", {twoPoint("ellenallas", {0, 5}, {3, 5})}, {0}, TPoint{-1, 0}, Refusal::OffBoard},
      {"right edge: column 50 is the last",
       {twoPoint("vezetek", {47, 5}, {50, 5})},
       {0},
       TPoint{1, 0},
       Refusal::OffBoard},
      {"bottom edge: row 20 is the last", {ic(8, {3, 17})}, {0}, TPoint{0, 1}, Refusal::OffBoard},
      {"one of two goes off",
       {twoPoint("led", {5, 0}, {5, 1}), twoPoint("led", {9, 9}, {9, 10})},
       {0, 1},
       TPoint{0, -1},
       Refusal::OffBoard},
      {"nothing selected", {twoPoint("led", {5, 0}, {5, 1})}, {}, TPoint{1, 1}, Refusal::NothingSelected},
      {"a component named twice", {twoPoint("led", {5, 0}, {5, 1})}, {0, 0}, TPoint{1, 1}, Refusal::NothingSelected},
      {"left turned up past the top", {twoPoint("ellenallas", {10, 0}, {6, 0})}, {0}, std::nullopt, Refusal::OffBoard},
      {"an ic turned past the left edge", {ic(8, {2, 4})}, {0}, std::nullopt, Refusal::OffBoard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.board);
    // Taken after opening, so that it holds the board as placed, with its new designators and
    // owners.
    const Snapshot before = snapshot();
    const Refusal got =
        c.move ? moveComponents(state, c.indexes, c.move->x, c.move->y) : turnComponents(state, c.indexes);
    EXPECT_EQ(got, c.refusal);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(refusalText(got).empty());
  }
}

TEST_F(Arranging, EachKindTurnsAtTheBoardsEdges) {
  struct Case {
    const char* name;
    Talkatresz rec;
    std::vector<TPoint> turned;  // empty: refused
  };
  // The quarter turn takes an offset (dx, dy) from the first end to (-dy, dx), with y growing
  // downwards: (4, 0) becomes (0, 4), and (0, -1) becomes (1, 0), which from column 50 is off the
  // board. The half turn of an ic gives (-dx, -dy).
  const Case cases[] = {
      // A quarter clockwise about the first end: right becomes down.
      {"resistor at the top edge", twoPoint("ellenallas", {10, 0}, {14, 0}), {{10, 0}, {10, 4}}},
      {"wire down becomes left", twoPoint("vezetek", {50, 16}, {50, 20}), {{50, 16}, {46, 16}}},
      {"capacitor left becomes up, at the corner", twoPoint("kondenzator", {2, 2}, {0, 2}), {{2, 2}, {2, 0}}},
      {"led up becomes right, past column 50", twoPoint("led", {50, 20}, {50, 19}), {}},
      {"wire right goes past the bottom", twoPoint("vezetek", {3, 19}, {8, 19}), {}},
      // An ic turns half way, keeping its rows across the strips.
      {"ic at the bottom right corner",
       ic(8, {47, 17}),
       {{47, 17}, {46, 17}, {45, 17}, {44, 17}, {47, 14}, {46, 14}, {45, 14}, {44, 14}}},
      {"ic at the top edge", ic(4, {30, 0}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open({c.rec});
    const Refusal got = turnComponents(state, std::vector<int32_t>{0});
    EXPECT_EQ(got, c.turned.empty() ? Refusal::OffBoard : Refusal::None);
    // A refused turn must leave the legs where they were opened.
    EXPECT_EQ(legs(state.placedComponents()[0]), c.turned.empty() ? legs(c.rec) : c.turned);
    expectSound();
  }
}

TEST_F(Arranging, SeveralTurnAboutTheFirstLegOfTheFirst) {
  open({twoPoint("ellenallas", {10, 10}, {13, 10}), twoPoint("led", {12, 12}, {12, 13})});
  ASSERT_EQ(turnComponents(state, std::vector<int32_t>{0, 1}), Refusal::None);
  EXPECT_EQ(legs(state.placedComponents()[0]), (std::vector<TPoint>{{10, 10}, {10, 13}}));
  // The pivot is (10, 10). The led's first end lies (2, 2) from it, which turns to (-2, 2) and
  // gives (8, 12); the other, at (2, 3), turns to (-3, 2) and gives (7, 12).
  EXPECT_EQ(legs(state.placedComponents()[1]), (std::vector<TPoint>{{8, 12}, {7, 12}}));
  // Four quarter turns bring everything back.
  for (int k = 0; k < 3; ++k) turnComponents(state, std::vector<int32_t>{0, 1});
  EXPECT_EQ(legs(state.placedComponents()[1]), (std::vector<TPoint>{{12, 12}, {12, 13}}));
  expectSound();
}

TEST_F(Arranging, EndsSwapOnlyOnTwoPointComponents) {
  open({twoPoint("led", {4, 4}, {4, 5}), ic(8, {10, 4})});
  ASSERT_EQ(swapComponentEnds(state, std::vector<int32_t>{0}), Refusal::None);
  EXPECT_EQ(legs(state.placedComponents()[0]), (std::vector<TPoint>{{4, 5}, {4, 4}}));
  const Snapshot before = snapshot();
  // The ic in the group refuses it as a whole, so the led is not swapped back either.
  EXPECT_EQ(swapComponentEnds(state, std::vector<int32_t>{0, 1}), Refusal::NotTwoPoint);
  EXPECT_EQ(snapshot(), before);
}

// A hole two components share goes back to the one that stays when the other moves
// off it, instead of being left free under a leg.
TEST_F(Arranging, AStackedHoleGoesBackToTheComponentThatStays) {
  open({twoPoint("ellenallas", {10, 4}, {10, 9}), ic(8, {10, 4})});
  // Both have a leg on (10, 4), and the one placed later owns the hole.
  ASSERT_EQ(state.owner(10, 4), 1);
  ASSERT_EQ(moveComponents(state, std::vector<int32_t>{1}, 5, 0), Refusal::None);
  // Unlike a delete, which leaves such a hole free, a move looks for another leg on it, here that
  // of the resistor at index 0.
  EXPECT_EQ(state.owner(10, 4), 0);
  EXPECT_EQ(state.owner(15, 4), 1);
  expectSound();
}

TEST_F(Arranging, ARubberBandHoldsEveryComponentWithALegInside) {
  open({twoPoint("ellenallas", {1, 1}, {4, 1}),     // 0: one end inside
        twoPoint("vezetek", {2, 3}, {40, 3}),       // 1: crosses the band, no end inside
        ic(8, {4, 4}),                              // 2: top-left leg on the corner
        twoPoint("led", {8, 8}, {8, 9}),            // 3: outside
        twoPoint("kondenzator", {0, 0}, {0, 6})});  // 4: left of it
  struct Case {
    TPoint a, b;
    std::vector<int32_t> held;
  };
  // Borders count as inside and the indexes come in ascending order. The band from (3, 1) to (4,
  // 4) holds 0 by its end (4, 1) and 2 by its leg (4, 4). Wire 1 passes through it in row 3 but
  // ends at columns 2 and 40.
  const Case cases[] = {
      {{3, 1}, {4, 4}, {0, 2}}, {{4, 4}, {3, 1}, {0, 2}},  // corners in either order
      {{8, 9}, {8, 9}, {3}},    {{6, 0}, {7, 2}, {}},     {{0, 0}, {50, 20}, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(componentsWithLegIn(state, c.a, c.b), c.held);
}

}  // namespace
}  // namespace morvik
