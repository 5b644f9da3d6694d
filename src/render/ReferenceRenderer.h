#pragma once

#include <QImage>

#include "board/BoardState.h"
#include "render/BoardLayout.h"
#include "render/CircuitMarks.h"

namespace morvik {

// The board picture composed step by step, every time from nothing: strips, holes
// in the colours of their state, the status line, the placed components in order,
// the tool's preview and the designator under the pointer, all through the canvas;
// then what the view options add.
// This is what the picture means; the fast composition must match it pixel for pixel.
// `image` is reallocated only when its size or format (32-bit RGB) is wrong.
HoverCell referenceDrawit(const BoardState& state, QImage& image, const RenderOptions& options = {});

}  // namespace morvik
