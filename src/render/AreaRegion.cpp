#include "render/AreaRegion.h"

#include <algorithm>
#include <cstddef>

namespace morvik {
namespace {

// Past this many the pairs are not compared; the region merges them.
constexpr size_t kMostBanded = 16;

// Whether sorted `areas` are bands as a region stores them: rows of rectangles of
// one top and height, apart from each other, and rows with a line between them
// (a region joins rows that meet, and one that did not would compare unequal).
bool banded(const std::vector<QRect>& areas) {
  for (size_t i = 1; i < areas.size(); ++i) {
    const QRect& a = areas[i - 1];
    const QRect& b = areas[i];
    if (a.top() == b.top()) {
      if (a.height() != b.height() || a.right() + 1 >= b.left()) return false;
    } else if (a.bottom() + 1 >= b.top()) {
      return false;
    }
  }
  return true;
}

}  // namespace

QRegion regionOfAreas(std::vector<QRect>& areas) {
  std::erase_if(areas, [](const QRect& r) { return r.isEmpty(); });
  std::sort(areas.begin(), areas.end(), [](const QRect& a, const QRect& b) {
    return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
  });
  QRegion region;
  if (areas.size() <= kMostBanded && banded(areas)) {
    region.setRects(areas.data(), static_cast<int>(areas.size()));
    return region;
  }
  for (const QRect& r : areas) region += r;
  return region;
}

}  // namespace morvik
