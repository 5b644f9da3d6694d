#include "render/BoardPicture.h"

#include <memory>

#include "render/BoardRenderer.h"
#include "render/PngEncoder.h"
#include "render/ViewTransform.h"

namespace morvik {

QImage boardPictureUnscaled(const BoardState& state, bool solderSide, const RenderOptions& asSeen) {
  RenderOptions options;
  options.mirroredView = solderSide;
  options.shorts = asSeen.shorts;
  // The net the window shows is the one under its pointer, with the select tool.
  if (asSeen.netHighlight && state.tool.tipus.empty()) {
    options.netHighlight = true;
    options.netAt = {pixelToHole(state.mousex), pixelToHole(state.mousey)};
  }
  // A copy: the window's own state keeps its tool, pending end and pointer.
  auto away = std::make_unique<BoardState>(state);
  away->tool = Talkatresz{};
  away->firstcol = -1;
  away->firstrow = -1;
  away->mousex = kPointerAway;
  away->mousey = kPointerAway;
  QImage picture;
  drawit(*away, picture, options);
  return picture;
}

QImage boardPicture(const BoardState& state, int scale, bool solderSide, const RenderOptions& asSeen) {
  return transformedPicture(boardPictureUnscaled(state, solderSide, asSeen), ViewTransform{scale, solderSide});
}

std::string boardPng(const BoardState& state, int scale, bool solderSide, const RenderOptions& asSeen) {
  return pngOfTransformed(boardPictureUnscaled(state, solderSide, asSeen), ViewTransform{scale, solderSide});
}

}  // namespace morvik
