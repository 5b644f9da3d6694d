// Which legs the strips and wires join, and which parts the board shorts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Records.h"
#include "board/Nets.h"

namespace morvik {
namespace {

Talkatresz twoEnds(const char* tipus, const char* nev2, TPoint a, TPoint b) {
  return test::twoPoint(tipus, a, b, nev2, 0);
}

// The width of the record stays 0: only the leg rows are szelesseg apart.
Talkatresz ic(const char* nev2, int32_t col, int32_t row, int32_t szelesseg) {
  // Eight legs in two rows that are szelesseg apart: a distance of 1 from row 0 gives rows 0 and
  // 1, in one band; a distance of 3 from row 2 gives rows 2 and 5, in two.
  Talkatresz r = test::ic(col, row, 8, szelesseg, {}, nev2);
  r.szelesseg = 0;
  return r;
}

// Prints nets as "[ R1.1 R2.1 ]". The component of a leg is an index into placed, so this must be
// the same list the nets were found in. The number is slot + 1, which for an IC is not the pin
// number of the package.
std::string describe(const std::vector<Net>& nets, const std::vector<Talkatresz>& placed) {
  std::string s;
  for (const Net& n : nets) {
    s += "[";
    for (const Leg& l : n.legs)
      s += " " + placed[static_cast<size_t>(l.component)].nev2 + "." + std::to_string(l.slot + 1);
    s += " ]";
  }
  return s;
}

// One entry is one part on one net, so a part shorted on several nets appears several times.
std::string describe(const std::vector<ShortedPart>& shorts, const std::vector<Talkatresz>& placed) {
  std::string s;
  for (const ShortedPart& p : shorts) {
    s += "[ " + placed[static_cast<size_t>(p.component)].nev2;
    for (const int32_t slot : p.legs) s += " " + std::to_string(slot + 1);
    s += " ]";
  }
  return s;
}

// A strip is numbered (row / 3) * 51 + column, for columns 0..50 and rows 0..20. Hole 7:17 is in
// band 17 / 3 = 5 and so in strip 5 * 51 + 7 = 262. Negative coordinates need their own test: -1 /
// 3 is 0 in C++, which would place 3:-1 in the first band.
TEST(Strips, BandsOfThreeRowsOnTheDrawnBoard) {
  struct Case {
    TPoint hole;
    int32_t strip;
  };
  const Case cases[] = {
      {{0, 0}, 0},   {{0, 2}, 0},   {{0, 3}, 51},  {{50, 20}, 6 * 51 + 50}, {{7, 17}, 5 * 51 + 7},
      {{51, 0}, -1}, {{0, 21}, -1}, {{-1, 3}, -1}, {{3, -1}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(stripOf(c.hole), c.strip) << c.hole.x << ":" << c.hole.y;
}

// Nets are expected only where at least two legs meet; a lone leg such as R1.2 at 10:7 is not
// listed. Wires join strips but never show up as legs. In the chain, W1 leads from column 1 to 5
// and W2 from 5 to 7, so D1.1 and D2.1 meet over three strips.
TEST(Nets, StripsBandsAndWires) {
  struct Case {
    const char* what;
    std::vector<Talkatresz> placed;
    const char* nets;
  };
  const Case cases[] = {
      {"two resistors sharing a strip",
       {twoEnds("ellenallas", "R1", {10, 1}, {10, 7}), twoEnds("ellenallas", "R2", {10, 2}, {16, 2})},
       "[ R1.1 R2.1 ]"},
      {"rows 2 and 3 lie in different bands",
       {twoEnds("ellenallas", "R1", {4, 2}, {9, 2}), twoEnds("ellenallas", "R2", {4, 3}, {9, 3})},
       ""},
      {"rows 18 and 20 share the last band; column 50 is on the board",
       {twoEnds("ellenallas", "R1", {50, 18}, {0, 0}), twoEnds("ellenallas", "R2", {50, 20}, {1, 0})},
       "[ R1.1 R2.1 ]"},
      {"a wire joins two strips",
       {twoEnds("ellenallas", "R1", {16, 2}, {18, 8}), twoEnds("vezetek", "W1", {16, 1}, {20, 4}),
        twoEnds("kondenzator", "C1", {20, 5}, {25, 5})},
       "[ R1.1 C1.1 ]"},
      {"wires chain three strips",
       {twoEnds("led", "D1", {1, 0}, {8, 0}), twoEnds("vezetek", "W1", {1, 1}, {5, 4}),
        twoEnds("vezetek", "W2", {5, 5}, {7, 10}), twoEnds("led", "D2", {7, 9}, {9, 9})},
       "[ D1.1 D2.1 ]"},
      {"a wire with an end off the board joins nothing",
       {twoEnds("led", "D1", {1, 0}, {8, 0}), twoEnds("vezetek", "W1", {1, 1}, {51, 1}),
        twoEnds("led", "D2", {51, 2}, {9, 9})},
       ""},
      {"off-board legs in one column stand alone",
       {twoEnds("led", "D1", {3, 21}, {3, 22}), twoEnds("led", "D2", {60, 0}, {60, 1})},
       ""},
      {"a part across one strip is a net of its own legs",
       {twoEnds("kondenzator", "C1", {6, 6}, {6, 8})},
       "[ C1.1 C1.2 ]"},
      {"groups come in the order of their first leg",
       {twoEnds("led", "D1", {1, 0}, {2, 0}), twoEnds("led", "D2", {2, 1}, {1, 1})},
       "[ D1.1 D2.2 ][ D1.2 D2.1 ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order of the groups and of the legs within them is part of the comparison.
    EXPECT_EQ(describe(findNets(c.placed), c.placed), c.nets);
  }
}

// Asks by hole instead of by leg: the strips at both ends of a wire have to answer with one net
// number, in holes where nothing is plugged in as well.
TEST(Nets, ConnectivityNamesEveryHoleOfAJoinedNetAndCountsItsLegs) {
  const std::vector<Talkatresz> placed = {
      twoEnds("ellenallas", "R1", {10, 1}, {10, 7}), twoEnds("ellenallas", "R2", {10, 2}, {16, 2}),
      twoEnds("vezetek", "W1", {16, 1}, {20, 4}),    twoEnds("kondenzator", "C1", {20, 5}, {25, 5}),
      twoEnds("led", "D1", {3, 21}, {3, 0}),
  };
  const Connectivity board(placed);
  // R2's second leg, the wire and C1's first leg: strips (16, 0-2) and (20, 3-5).
  const int32_t joined = board.netAt(16, 0);
  // Stops here on -1, the answer for a hole off the board; the comparisons below would otherwise
  // say nothing about a joined net.
  ASSERT_GE(joined, 0);
  for (const TPoint h : {TPoint{16, 1}, TPoint{16, 2}, TPoint{20, 3}, TPoint{20, 4}, TPoint{20, 5}})
    EXPECT_EQ(board.netAt(h), joined) << h.x << ":" << h.y;
  // The nearest holes outside the net: 16:3 is one band below its strip, 20:2 one band above, 21:4
  // one column aside. 10:1 is on R1's strip, which R2 touches with its other leg; a part does not
  // connect its own ends.
  for (const TPoint h : {TPoint{16, 3}, TPoint{20, 2}, TPoint{21, 4}, TPoint{10, 1}})
    EXPECT_NE(board.netAt(h), joined) << h.x << ":" << h.y;
  EXPECT_EQ(board.legCount(joined), 2);              // the wire's ends are no legs
  EXPECT_EQ(board.legCount(board.netAt(10, 0)), 2);  // R1.1 and R2.1
  EXPECT_EQ(board.legCount(board.netAt(3, 1)), 1);   // D1's leg below the board counts nowhere
  // No leg is near 40:10, so the count is 0.
  EXPECT_EQ(board.legCount(board.netAt(40, 10)), 0);
  EXPECT_EQ(board.netAt(3, 21), -1);
  // The -1 that netAt gives for a hole off the board may be passed on without a test of its own.
  EXPECT_EQ(board.legCount(-1), 0);
}

// A part counts as shorted when two of its legs share a net, be it through one strip or over a
// wire. Row 2 ends the first band and row 3 begins the second, so 24:3 to 24:4 is a short and 24:2
// to 24:3 is not. The IC on rows 0 and 1 has four columns in four separate strips, hence four
// entries.
TEST(Shorts, PartsWithTwoLegsOnOneNet) {
  struct Case {
    const char* what;
    std::vector<Talkatresz> placed;
    const char* shorts;
  };
  const Case cases[] = {
      {"an LED from 24:3 to 24:4", {twoEnds("led", "D1", {24, 3}, {24, 4})}, "[ D1 1 2 ]"},
      {"a resistor with both ends in one strip", {twoEnds("ellenallas", "R1", {5, 0}, {5, 2})}, "[ R1 1 2 ]"},
      {"both ends on one hole", {twoEnds("ellenallas", "R1", {5, 5}, {5, 5})}, "[ R1 1 2 ]"},
      {"across bands is no short", {twoEnds("led", "D1", {24, 2}, {24, 3})}, ""},
      {"two resistors sharing a strip short neither",
       {twoEnds("ellenallas", "R1", {10, 1}, {10, 7}), twoEnds("ellenallas", "R2", {10, 2}, {16, 2})},
       ""},
      {"a wire in one strip is a conductor, not a shorted part", {twoEnds("vezetek", "W1", {5, 0}, {5, 2})}, ""},
      {"a wire joining the strips of both ends",
       {twoEnds("ellenallas", "R1", {2, 0}, {8, 0}), twoEnds("vezetek", "W1", {2, 1}, {8, 1})},
       "[ R1 1 2 ]"},
      {"ends below the board join nothing", {twoEnds("led", "D1", {3, 21}, {3, 22})}, ""},
      {"an IC whose rows share a band: each column shorted",
       {ic("IC1", 10, 0, 1)},
       "[ IC1 1 5 ][ IC1 2 6 ][ IC1 3 7 ][ IC1 4 8 ]"},
      {"an IC across bands is fine", {ic("IC1", 10, 2, 3)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(describe(findShorts(c.placed), c.placed), c.shorts);
  }
}

}  // namespace
}  // namespace morvik
