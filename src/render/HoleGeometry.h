#pragma once
// Where a hole lies in the view. Computed in 64 bits: a record may carry any
// 32-bit point, and 16 * x must not overflow on the way to being clipped.

#include "board/BoardState.h"
#include "render/DrawingSurface.h"

namespace morvik {

struct PixelPoint {
  Coord x = 0;
  Coord y = 0;
};

inline Box holeDiscBox(Coord col, Coord row) {
  return {kHolePitch * col + 4, kHolePitch * row + 4, kHolePitch * col + 12, kHolePitch * row + 12};
}
inline Box holeDiscBox(const TPoint& p) { return holeDiscBox(p.x, p.y); }

inline PixelPoint holeCentre(const TPoint& p) { return {kHolePitch * Coord{p.x} + 8, kHolePitch * Coord{p.y} + 8}; }

}  // namespace morvik
