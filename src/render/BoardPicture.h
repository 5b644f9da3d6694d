#pragma once
// The board as a picture for files: what mrvtool renders and the editor exports and
// prints. The placed components as the board view draws them, with nobody at the
// mouse: the select tool, nothing pending, the pointer away, no view option.

#include <QImage>
#include <cstdint>
#include <string>

#include "board/BoardState.h"

namespace morvik {

// Far outside the hole grid in both directions, so no hole is highlighted and no
// status text is drawn.
constexpr int32_t kPointerAway = -10000;

// 800 x 385 pixels times `scale`, mirrored left to right for the solder side.
QImage boardPicture(const BoardState& state, int scale, bool solderSide);

// The picture as PNG file bytes.
std::string pngBytes(const QImage& picture);

}  // namespace morvik
