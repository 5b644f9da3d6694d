#pragma once
// The board as a picture for files: what mrvtool renders and the editor exports and
// prints. The placed components as the board view draws them, with nobody at the
// mouse: the select tool, nothing pending, the pointer away, no view option.

#include <QImage>
#include <cstdint>
#include <string>

#include "board/BoardState.h"
#include "render/CircuitMarks.h"

namespace morvik {

// Far outside the hole grid in both directions, so no hole is highlighted and no
// status text is drawn.
constexpr int32_t kPointerAway = -10000;

// 800 x 385 pixels times `scale`, mirrored left to right for the solder side (the
// texts on the parts read as written). `asSeen`: what the view options show in the
// window besides the pointer's marks: the short marks, and the net highlighted
// under the window's pointer (without the pointer's hole or the status line).
QImage boardPicture(const BoardState& state, int scale, bool solderSide, const RenderOptions& asSeen = {});
// The same at factor 1, not yet mirrored: the texts on the parts are laid out for
// a mirrored view when `solderSide`.
QImage boardPictureUnscaled(const BoardState& state, bool solderSide, const RenderOptions& asSeen = {});

// The board as boardPicture draws it, as PNG file bytes: made without the enlarged
// picture in between (render/PngEncoder.h), the same pixels.
std::string boardPng(const BoardState& state, int scale, bool solderSide, const RenderOptions& asSeen = {});

}  // namespace morvik
