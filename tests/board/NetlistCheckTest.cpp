// Pins of placed parts, and the board held against a netlist.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Records.h"
#include "base/Cp1250.h"
#include "board/Circuit.h"
#include "board/NetlistCheck.h"
#include "board/Pins.h"

namespace morvik {
namespace {

// Puts the name before the two ends, the order the tables below read best in, and passes 0 as the
// last argument of test::twoPoint.
Talkatresz twoEnds(const char* tipus, const char* nev2, TPoint a, TPoint b) {
  return test::twoPoint(tipus, a, b, nev2, 0);
}

// Fills the point slots by hand: slots 0..3 run left to right on the given row, slots 4..7 left to
// right three rows below. ic8("IC1", 10, 0) so has slot 0 at 10:0, slot 3 at 13:0 and slot 4 at
// 10:3.
Talkatresz ic8(const char* nev2, int32_t col, int32_t row) {
  Talkatresz r;
  r.tipus = "ic";
  r.nev2 = nev2;
  r.labak = 8;
  r.maxpont = 8;
  for (int k = 0; k < 4; ++k) {
    r.pont[k] = {col + k, row};
    r.pont[4 + k] = {col + k, row + 3};
  }
  return r;
}

Talkatresz inRow(const char* nev2, int32_t legs, int32_t col, int32_t row) { return test::inRow(col, row, legs, nev2); }

// Checks the slot-to-pin mapping in both directions. Slots count from 0 and pins from 1, and on
// the IC the two orders differ: slot 0 is pin 8 and slot 4 is pin 1, so a slot number must not be
// used as a pin number.
TEST(Pins, NumberedAsThePackage) {
  struct Case {
    const char* name;
    Talkatresz part;
    std::vector<int32_t> pinOfEachSlot;
  };
  const Case cases[] = {
      {"two ends: first point pin 1", twoEnds("led", "LED1", {3, 3}, {3, 4}), {1, 2}},
      // Slots 0..3 are the clicked row, left to right; pin 1 is the left leg of the other.
      {"8-leg IC", ic8("IC1", 10, 0), {8, 7, 6, 5, 1, 2, 3, 4}},
      {"legs in a row, from the left", inRow("T1", 3, 5, 5), {1, 2, 3}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> pins;
    for (int32_t slot = 0; slot < legCount(c.part); ++slot) {
      pins.push_back(pinOfSlot(c.part, slot));
      // The pin just found has to lead back to the slot it came from, which also rules out two
      // slots sharing a pin.
      EXPECT_EQ(slotOfPin(c.part, pins.back()), slot) << c.name;
    }
    EXPECT_EQ(pins, c.pinOfEachSlot) << c.name;
    // 0 and legCount + 1 are the nearest numbers on either side of the valid pins 1..legCount;
    // both give -1 rather than a neighbouring slot.
    EXPECT_EQ(slotOfPin(c.part, 0), -1) << c.name;
    EXPECT_EQ(slotOfPin(c.part, legCount(c.part) + 1), -1) << c.name;
  }
}

// Runs the whole path from netlist text to message lines. The lines keep the order in which the
// check lists the differences, so the expected lists below fix that order too.
std::vector<std::string> lines(const std::vector<Talkatresz>& placed, const std::string& netlistText,
                               std::vector<std::string> offBoard = {}) {
  // The check is handed the address of the netlist, so it needs a named object that outlives the
  // call.
  const Netlist netlist = parseNetlist(netlistText, "n.txt");
  const Connectivity board(placed);
  std::vector<std::string> out;
  for (const Difference& d : checkAgainstNetlist(placed, board, {&netlist, std::move(offBoard)}).differences)
    out.push_back(d.line());
  return out;
}

// R1 from 10:0 to 12:0, a wire from 12:1 to 14:1, Q1 (in a row) from 14:2 to 16:2.
std::vector<Talkatresz> smallBoard() {
  // A strip joins three rows of one column, here rows 0..2. The wire therefore ties R1.2 (12:0) to
  // Q1.1 (14:2), while R1.1, Q1.2 and Q1.3 each stand alone. The order matters: Q1 is replaced by
  // its index 2 further down.
  return {twoEnds("ellenallas", "R1", {10, 0}, {12, 0}), twoEnds("vezetek", "Vez1", {12, 1}, {14, 1}),
          inRow("Q1", 3, 14, 2)};
}

// Each case compares the complete list of lines, so an additional difference fails it as much as a
// lacking one. In the pin count case the netlist names two pins of R1, 2 and 3, and the number
// reported is 3, the highest pin and not how many are named.
TEST(NetlistCheck, Differences) {
  struct Case {
    const char* name;
    std::vector<Talkatresz> board;
    std::string netlist;
    // Designators of netlist parts that are meant to be absent from the board. Case does not
    // matter: "v1" covers V1.
    std::vector<std::string> offBoard;
    // Bytes of code page 1250. Where a or b follows an escaped letter it is itself written \x61 or
    // \x62, because a hex escape swallows every hex digit after it.
    std::vector<std::string> expected;
  };
  std::vector<Talkatresz> shorted = smallBoard();
  // Vez2 ties the strip of R1.1 (10:0) to that of Q1.2 (15:2). The netlist puts these pins in nets
  // A and C, so the short is reported with this wire as the place.
  shorted.push_back(twoEnds("vezetek", "Vez2", {10, 1}, {15, 1}));
  // R1.2 at 12:0 and R2.1 at 12:2 meet in one strip with no wire involved, so the message names
  // the strip's holes instead.
  std::vector<Talkatresz> inOneStrip = {twoEnds("ellenallas", "R1", {10, 0}, {12, 0}),
                                        twoEnds("ellenallas", "R2", {12, 2}, {20, 2})};
  std::vector<Talkatresz> offTheDrawnBoard = smallBoard();
  // Row 30 lies below the last drawn row, 20. The wire still ends at 14:1, but Q1.1 at 14:30 no
  // longer touches it, which opens net B.
  offTheDrawnBoard[2] = inRow("Q1", 3, 14, 30);
  const Case cases[] = {
      {"matching; designators without regard to case; wires are connections",
       smallBoard(),
       "A: r1.1\nB: R1.2 q1.1\nC: Q1.2\nD: Q1.3\n",
       {},
       {}},
      {"a source off the board: its pins are left out, its nets still count",
       smallBoard(),
       "A: R1.1 V1.1\nB: R1.2 Q1.1\nGND: Q1.2 V1.2\nD: Q1.3\n",
       {"v1"},
       {}},
      {"a source not marked off the board is missing",
       smallBoard(),
       "A: R1.1 V1.1\nB: R1.2 Q1.1\n",
       {},
       {"Hi\xE1nyz\xF3 alkatr\xE9sz: V1"}},
      {"open: each piece with its pins and holes",
       smallBoard(),
       "A: R1.1 Q1.2 Q1.3\nB: R1.2 Q1.1\n",
       {},
       {"Szakad\xE1s: A: Q1.2 (15:2) | Q1.3 (16:2) | R1.1 (10:0)"}},
      {"short through a wire", shorted, "A: R1.1\nB: R1.2 Q1.1\nC: Q1.2\n", {}, {"Z\xE1rlat: A, C: Vez2 (10:1-15:1)"}},
      {"short in one strip", inOneStrip, "A: R1.2\nB: R2.1\nC: R2.2\n", {}, {"Z\xE1rlat: A, B: cs\xEDk 12:0-12:2"}},
      {"extra part and pin count",
       smallBoard(),
       "B: R1.2 R1.3\n",
       {},
       {"F\xF6l\xF6sleges alkatr\xE9sz: Q1 (14:2, 15:2, 16:2)",
        "L\xE1\x62sz\xE1m: R1: 2 l\xE1\x62 a panelen, 3 a kapcsol\xE1si list\xE1\x62\x61n"}},
      {"pins named, not numbered",
       smallBoard(),
       "A: R1.1\nB: R1.2 Q1.B\n",
       {},
       {"L\xE1\x62sz\xE1m: Q1: 3 l\xE1\x62 a panelen, a kapcsol\xE1si list\xE1\x62\x61n nem sz\xE1mmal jel\xF6lt "
        "l\xE1\x62\x61k"}},
      {"a leg off the drawn board joins nothing",
       offTheDrawnBoard,
       "B: R1.2 Q1.1\n",
       {},
       {"Szakad\xE1s: B: Q1.1 (14:30) | R1.2 (12:0)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines(c.board, c.netlist, c.offBoard), c.expected) << c.name;
}

// The line as the user reads it: in Hungarian the very line listed, in English
// every word of it, the board's own names as they stand.
TEST(NetlistCheck, DifferencesInEitherLanguage) {
  struct Case {
    const char* name;
    std::vector<Talkatresz> board;
    std::string netlist;
    // UTF-8, unlike the netlist text beside it: the byte C1 in the missing part's name has to come
    // out as C3 81.
    std::vector<std::string> english;
  };
  std::vector<Talkatresz> shorted = smallBoard();
  shorted.push_back(twoEnds("vezetek", "Vez2", {10, 1}, {15, 1}));
  std::vector<Talkatresz> inOneStrip = {twoEnds("ellenallas", "R1", {10, 0}, {12, 0}),
                                        twoEnds("ellenallas", "R2", {12, 2}, {20, 2})};
  const Case cases[] = {
      {"missing", smallBoard(), "A: R1.1 V\xC1.1\nB: R1.2 Q1.1\n", {"Missing part: V\xC3\x81"}},
      {"open", smallBoard(), "A: R1.1 Q1.2 Q1.3\nB: R1.2 Q1.1\n", {"Open: A: Q1.2 (15:2) | Q1.3 (16:2) | R1.1 (10:0)"}},
      {"short through a wire", shorted, "A: R1.1\nB: R1.2 Q1.1\nC: Q1.2\n", {"Short: A, C: Vez2 (10:1-15:1)"}},
      {"short in one strip", inOneStrip, "A: R1.2\nB: R2.1\nC: R2.2\n", {"Short: A, B: strip 12:0-12:2"}},
      {"extra part and pin count",
       smallBoard(),
       "B: R1.2 R1.3\n",
       {"Extra part: Q1 (14:2, 15:2, 16:2)", "Pin count: R1: 2 legs on the board, 3 in the netlist"}},
      {"pins named",
       smallBoard(),
       "A: R1.1\nB: R1.2 Q1.B\n",
       {"Pin count: Q1: 3 legs on the board, pins not numbered in the netlist"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Netlist netlist = parseNetlist(c.netlist, "n.txt");
    const Connectivity board(c.board);
    std::vector<std::string> english;
    // Goes through the differences directly instead of calling lines(), since lineMessage() is
    // needed beside line().
    for (const Difference& d : checkAgainstNetlist(c.board, board, {&netlist, {}}).differences) {
      // line() yields code page 1250 and text() UTF-8, so the former is converted before the two
      // are compared.
      EXPECT_EQ(text(d.lineMessage(), Language::Hungarian), cp1250ToUtf8(d.line()));
      english.push_back(text(d.lineMessage(), Language::English));
    }
    EXPECT_EQ(english, c.english);
  }
}

// Net A falls into three pieces at 0:0, 9:0 and 20:0, which two air wires can join. The distances
// are 9, 11 and 20, so the pairs 0-9 and 9-20 are taken and the long one is left out. R1.2 at 5:0
// and R2.1 at 6:0 lie closer but are in no net.
TEST(NetlistCheck, AirWiresJoinTheNearestHolesOfThePieces) {
  const std::vector<Talkatresz> board = {twoEnds("ellenallas", "R1", {0, 0}, {5, 0}),
                                         twoEnds("ellenallas", "R2", {6, 0}, {9, 0}),
                                         twoEnds("ellenallas", "R3", {20, 0}, {30, 0})};
  const Netlist netlist = parseNetlist("A: R1.1 R2.2 R3.1\n", "n.txt");
  const NetlistCheck check = checkAgainstNetlist(board, Connectivity(board), {&netlist, {}});
  const std::vector<std::pair<TPoint, TPoint>> expected = {{{0, 0}, {9, 0}}, {{9, 0}, {20, 0}}};
  EXPECT_EQ(check.airWires, expected);
  // Indexed by part, then by slot. R1's first leg belongs to net 0, the first of the netlist; its
  // second is not listed there and gets -1.
  EXPECT_EQ(check.netOfLeg[0][0], 0);
  EXPECT_EQ(check.netOfLeg[0][1], -1);
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// Follows one cache through changes that must not matter and then two that must. The address of
// the facts shows that the same object is handed out, the version that nothing was worked out
// anew.
TEST(CircuitCache, WorkedOutAgainOnlyWhenTheBoardOrTheNetlistChanged) {
  BoardState state;
  // 10:0 and 10:1 share a strip, which gives the one short expected below.
  ASSERT_TRUE(state.appendPlaced(twoEnds("ellenallas", "R1", {10, 0}, {10, 1})));
  CircuitCache cache;
  const CircuitFacts* first = &cache.facts(state);
  const uint64_t version = cache.version();
  EXPECT_EQ(first->shorts.size(), 1u);
  // Without a netlist there is nothing to differ from, so R1 is not reported as an extra part.
  EXPECT_TRUE(first->check.differences.empty());
  state.mousex = 300;  // the pointer is not the board
  // The part held as a tool is not placed yet and so must not count as a change of the board
  // either.
  state.tool = twoEnds("led", "", {3, 3}, {4, 4});
  EXPECT_EQ(&cache.facts(state), first);
  EXPECT_EQ(cache.version(), version);

  // R9 is not on the board, which makes exactly one difference. Net A has only R1.1 left there, a
  // single piece, so it is not open as well.
  cache.setNetlist(parseNetlist("A: R1.1 R9.1\n", "n"), {});
  EXPECT_EQ(cache.facts(state).check.differences.size(), 1u);
  EXPECT_NE(cache.version(), version);
  const uint64_t withNetlist = cache.version();
  // Writes straight into the placed part and tells the cache nothing, so the next facts() has to
  // notice by itself. Row 5 is in the band of rows 3..5, away from 10:0, and the short disappears.
  state.placedAt(0)->pont[1] = {10, 5};
  EXPECT_TRUE(cache.facts(state).shorts.empty());
  EXPECT_NE(cache.version(), withNetlist);
}

}  // namespace
}  // namespace morvik
