#pragma once

#include <QImage>
#include <cstdint>

#include "BoardState.h"

namespace morvik {

constexpr int kViewWidth = 800;   // the board view rajz
constexpr int kViewHeight = 385;

// The highlighted hole, -1 when none.
struct HoverCell {
  int32_t col = -1;
  int32_t row = -1;
};

// Composes the whole board picture (kViewWidth x kViewHeight) from the state:
// strips, holes in the colours of their state, the status line, the placed
// components in order, the tool's preview and the designator under the pointer.
// Returns the highlighted hole, which the window keeps in hovercol/hoverrow.
// `image` is reused between calls and reallocated only when its size or format
// (32-bit RGB) is wrong.
HoverCell drawit(const BoardState& state, QImage& image);

}  // namespace morvik
