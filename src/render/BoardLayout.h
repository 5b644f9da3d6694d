#pragma once
// Where the parts of the board picture lie in the view.

#include <cstdint>

#include "board/Strips.h"
#include "render/HoleGeometry.h"

namespace morvik {

constexpr int kViewWidth = 800;  // the board view rajz
constexpr int kViewHeight = 385;

constexpr Box kStatusBox{3, 360, 120, 370};
constexpr Coord kCoordinatesX = 3;
constexpr Coord kTextY = 360;
constexpr Coord kDesignatorX = 50;

// The highlighted hole, -1 when none.
struct HoverCell {
  int32_t col = -1;
  int32_t row = -1;
};

inline Box stripBox(int band, int col) {
  const int top = kRowsPerStrip * kHolePitch * band;
  return {kHolePitch * col + 2, top + 2, kHolePitch * col + 14, top + kRowsPerStrip * kHolePitch - 2};
}

}  // namespace morvik
