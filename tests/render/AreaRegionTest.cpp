// A repaint's areas handed to a region whole when they form bands, merged otherwise:
// either way the region must cover exactly their union.
#include <gtest/gtest.h>

#include <QRect>
#include <QRegion>
#include <vector>

#include "render/AreaRegion.h"

namespace morvik {
namespace {

// The expected region grows by one rectangle at a time through QRegion's own union, so it does not
// depend on how regionOfAreas groups the areas or on their order.
TEST(AreaRegion, CoversExactlyTheUnionOfTheAreas) {
  struct Case {
    const char* name;
    std::vector<QRect> areas;
  };
  const Case cases[] = {
      {"none", {}},
      {"only empty ones", {QRect(), QRect(5, 5, 0, 3)}},
      {"one", {QRect(4, 68, 8, 8)}},
      {"two holes on a row and the status line, out of order",
       {QRect(3, 360, 79, 13), QRect(132, 68, 8, 8), QRect(4, 68, 8, 8)}},
      {"side by side, touching", {QRect(0, 0, 8, 8), QRect(8, 0, 8, 8)}},
      {"one row, other heights", {QRect(0, 0, 8, 8), QRect(20, 0, 8, 12)}},
      {"rows that share lines", {QRect(0, 0, 8, 8), QRect(20, 4, 8, 8)}},
      {"overlapping", {QRect(0, 0, 10, 10), QRect(5, 5, 10, 10)}},
      {"one inside another", {QRect(0, 0, 100, 100), QRect(10, 10, 5, 5)}},
      {"a row right below another", {QRect(0, 0, 8, 8), QRect(0, 8, 8, 8)}},
      {"many holes, a strip at a time",
       [] {
         std::vector<QRect> strips;
         strips.reserve(20);
         // Gives 20 separate strips at x = 4, 20, ... 308, each 8 wide with a gap of 8, all on the
         // same lines y = 52 to 91.
         for (int col = 0; col < 20; ++col) strips.emplace_back(col * 16 + 4, 52, 8, 40);
         return strips;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QRegion expected;
    for (const QRect& r : c.areas) expected += r;
    std::vector<QRect> areas = c.areas;
    EXPECT_EQ(regionOfAreas(areas), expected);
  }
}

}  // namespace
}  // namespace morvik
