#include "render/CircuitMarks.h"

#include "render/BoardLayout.h"
#include "render/Colours.h"

namespace morvik {

int32_t highlightedNet(const BoardState& state, const RenderOptions& options, const Connectivity& board) {
  if (!options.netHighlight) return -1;
  if (options.netAt.x >= 0) return board.netAt(options.netAt);
  if (!state.tool.tipus.empty()) return -1;
  return board.netAt(pixelToHole(state.mousex), pixelToHole(state.mousey));
}

QString netNoteText(int32_t legs) { return QStringLiteral(" · %1 láb").arg(legs); }

void drawNetNote(DrawingSurface& canvas, Coord x, int32_t legs) {
  canvas.setBrushClear();
  canvas.setFontBold(false);
  canvas.setFontColour(colours::black);
  canvas.text(x, kTextY, netNoteText(legs));
}

std::vector<TPoint> shortedHoles(std::span<const Talkatresz> placed, const std::vector<ShortedPart>& shorts) {
  std::vector<TPoint> holes;
  for (const ShortedPart& s : shorts)
    for (const int32_t slot : s.legs) holes.push_back(placed[static_cast<size_t>(s.component)].pont[slot]);
  return holes;
}

std::vector<TPoint> shortedHoles(const BoardState& state, const Connectivity& board) {
  const std::span<const Talkatresz> placed = state.placedComponents();
  std::vector<TPoint> holes = shortedHoles(placed, findShorts(placed, board));
  const Talkatresz& tool = state.tool;
  if (tool.tipus.empty() || (tool.tipus != "ic" && tool.pont[0] == tool.pont[1])) return holes;
  const std::span<const Talkatresz> preview(&tool, 1);
  for (const TPoint& h : shortedHoles(preview, findShorts(preview, board))) holes.push_back(h);
  return holes;
}

void drawShortMarks(DrawingSurface& canvas, const std::vector<TPoint>& holes) {
  if (holes.empty()) return;
  canvas.setBrushSolid(colours::orange);
  for (const TPoint& h : holes) {
    const Coord x = Coord{kHolePitch} * h.x, y = Coord{kHolePitch} * h.y;
    canvas.fill({x + 1, y + 1, x + 15, y + 3});
    canvas.fill({x + 1, y + 13, x + 15, y + 15});
    canvas.fill({x + 1, y + 3, x + 3, y + 13});
    canvas.fill({x + 13, y + 3, x + 15, y + 13});
  }
}

}  // namespace morvik
