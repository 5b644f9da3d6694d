#pragma once
// The pixels of a stroke wider than one pixel, shared by every surface so that a
// stroke covers exactly the same pixels wherever it is drawn.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "render/DrawingSurface.h"

namespace morvik {

// Pixel rows top..bottom and columns left..right, all inclusive.
struct PixelClip {
  int left, top, right, bottom;
};

// A wide stroke covers every pixel whose centre lies within half the pen width
// of the segment: a capsule, so round ends and, for coinciding ends, a disc
// exactly as wide as the pen in both directions. An even width has no middle
// pixel, so its segment runs through pixel corners to cover exactly that many
// pixels across. Each row of a capsule is a single span, found analytically;
// span(y, left, right) is called for each row's span within the clip, top down.
template <class Span>
void wideStrokeSpans(Coord x1, Coord y1, Coord x2, Coord y2, int width, const PixelClip& clip, Span&& span) {
  const double r = width / 2.0;
  const double shift = width % 2 == 0 ? 0.5 : 0.0;
  const double ax = static_cast<double>(x1) + shift, ay = static_cast<double>(y1) + shift;
  const double bx = static_cast<double>(x2) + shift, by = static_cast<double>(y2) + shift;
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double len = std::sqrt(len2);
  // Fixed along the stroke; worked out once rather than on every row.
  const double alongSlope = len2 > 0.0 ? dx / len2 : 0.0;
  const double acrossSlope = len2 > 0.0 ? dy / len : 0.0;

  const double top = std::max(std::ceil(std::min(ay, by) - r), static_cast<double>(clip.top));
  const double bottom = std::min(std::floor(std::max(ay, by) + r), static_cast<double>(clip.bottom));
  // Both ends lie within the clip's rows once there is a row at all, so they fit an int.
  if (top > bottom) return;
  const int firstRow = static_cast<int>(top), lastRow = static_cast<int>(bottom);
  for (int64_t row = firstRow; row <= lastRow; ++row) {
    const auto y = static_cast<double>(row);
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    auto take = [&](double a, double b) {
      if (a > b) return;
      lo = std::min(lo, a);
      hi = std::max(hi, b);
    };
    for (const auto& [ex, ey] : {std::pair{ax, ay}, std::pair{bx, by}}) {
      const double h = r * r - (y - ey) * (y - ey);
      if (h >= 0.0) {
        const double s = std::sqrt(h);
        take(ex - s, ex + s);
      }
    }
    if (len2 > 0.0) {
      // Along the segment 0 <= t <= 1 and across it |perp| <= r; both are
      // linear in x on this row.
      double a = -std::numeric_limits<double>::infinity();
      double b = std::numeric_limits<double>::infinity();
      auto within = [&](double slope, double at0, double low, double high) {
        if (slope == 0.0) {
          if (at0 < low || at0 > high) {
            a = 1.0;
            b = 0.0;
          }
          return;
        }
        double u = (low - at0) / slope, v = (high - at0) / slope;
        if (u > v) std::swap(u, v);
        a = std::max(a, u);
        b = std::min(b, v);
      };
      within(alongSlope, (-ax * dx + (y - ay) * dy) / len2, 0.0, 1.0);
      within(acrossSlope, (-ax * dy - (y - ay) * dx) / len, -r, r);
      take(a, b);
    }
    if (lo > hi) continue;
    const double left = std::max(std::ceil(lo), static_cast<double>(clip.left));
    const double right = std::min(std::floor(hi), static_cast<double>(clip.right));
    if (left > right) continue;
    span(static_cast<int>(row), static_cast<int>(left), static_cast<int>(right));
  }
}

}  // namespace morvik
