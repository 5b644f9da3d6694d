/*
 * Works out which net, holes and names the view options bring out, and paints the marks for them.
 * The lookups read the board state and its Connectivity without touching a canvas; the drawing
 * functions take finished holes, wires or text and know nothing of nets. Holes are grid positions,
 * widened to Coord before the multiplication by kHolePitch. A drawing function leaves its pen,
 * brush or font in force, but an empty list returns before changing any.
 */
#include "render/CircuitMarks.h"

#include "board/Kinds.h"
#include "board/Pins.h"
#include "render/BoardLayout.h"
#include "render/Colours.h"
#include "render/QtText.h"
#include "render/ShownText.h"

namespace morvik {

int32_t highlightedNet(const BoardState& state, const RenderOptions& options, const Connectivity& board) {
  if (!options.netHighlight) return -1;
  // Tested before the tool, so a fixed hole is highlighted even while a part is held.
  if (options.netAt.x >= 0) return board.netAt(options.netAt);
  if (!state.tool.tipus.empty()) return -1;
  return board.netAt(pixelToHole(state.mousex), pixelToHole(state.mousey));
}

QString netNoteText(int32_t legs) { return qtText(msg("status.netLegs", std::to_string(legs))); }

void drawNetNote(DrawingSurface& canvas, Coord x, int32_t legs) { drawNetNote(canvas, x, netNoteText(legs)); }

void drawNetNote(DrawingSurface& canvas, Coord x, const QString& note) {
  canvas.setBrushClear();
  canvas.setFontBold(false);
  canvas.setFontColour(colours::black);
  canvas.text(x, kTextY, note);
}

std::vector<TPoint> shortedHoles(std::span<const Talkatresz> placed, const std::vector<ShortedPart>& shorts) {
  std::vector<TPoint> holes;
  for (const ShortedPart& s : shorts)
    for (const int32_t slot : s.legs) holes.push_back(placed[static_cast<size_t>(s.component)].pont[slot]);
  return holes;
}

std::vector<TPoint> previewShortedHoles(const BoardState& state, const Connectivity& board) {
  const Talkatresz& tool = state.tool;
  if (tool.tipus.empty() || (kindOf(tool).legs != LegLayout::TwoRows && tool.pont[0] == tool.pont[1])) return {};
  // Both calls must get the same one-element span, because the component index in each short
  // counts from the start of the span that was searched.
  const std::span<const Talkatresz> preview(&tool, 1);
  return shortedHoles(preview, findShorts(preview, board));
}

std::vector<TPoint> shortedHoles(const BoardState& state, const Connectivity& board) {
  const std::span<const Talkatresz> placed = state.placedComponents();
  std::vector<TPoint> holes = shortedHoles(placed, findShorts(placed, board));
  for (const TPoint& h : previewShortedHoles(state, board)) holes.push_back(h);
  return holes;
}

std::string nameUnderPointer(const BoardState& state, int32_t component, int32_t col, int32_t row,
                             const CircuitFacts* facts, const Netlist* netlist) {
  const Talkatresz* part = state.placedAt(component);
  if (!part) return {};
  std::string text(shownBytes(part->nev2));
  // The facts may cover fewer parts than are placed; such a part gets its designator alone.
  if (!netlist || !facts || static_cast<size_t>(component) >= facts->check.netOfLeg.size()) return text;
  for (int32_t slot = 0; slot < legCount(*part); ++slot) {
    // The first slot on the hole wins; if no leg lies there, the designator stays bare.
    if (part->pont[slot] != TPoint{col, row}) continue;
    text += "." + std::to_string(pinOfSlot(*part, slot));
    const int32_t net = facts->check.netOfLeg[static_cast<size_t>(component)][static_cast<size_t>(slot)];
    if (net >= 0) {
      text += " \xB7 ";
      text += shownBytes(netlist->nets[static_cast<size_t>(net)].name);
    }
    break;
  }
  return text;
}

void drawAirWires(DrawingSurface& canvas, const std::vector<std::pair<TPoint, TPoint>>& wires) {
  if (wires.empty()) return;
  canvas.setPen(colours::red, 1);
  for (const auto& [a, b] : wires)
    canvas.line(Coord{kHolePitch} * a.x + 8, Coord{kHolePitch} * a.y + 8, Coord{kHolePitch} * b.x + 8,
                Coord{kHolePitch} * b.y + 8);
}

void drawChosenHoles(DrawingSurface& canvas, const std::vector<TPoint>& holes) {
  if (holes.empty()) return;
  canvas.setBrushSolid(colours::magenta);
  // For the hole at (0, 0) the ring covers pixels -1 to 16 each way and leaves 1 to 14 free, which
  // is just where the short mark lies. Neighbouring rings share two columns or rows.
  for (const TPoint& h : holes) {
    const Coord x = Coord{kHolePitch} * h.x, y = Coord{kHolePitch} * h.y;
    canvas.fill({x - 1, y - 1, x + 17, y + 1});
    canvas.fill({x - 1, y + 15, x + 17, y + 17});
    canvas.fill({x - 1, y + 1, x + 1, y + 15});
    canvas.fill({x + 15, y + 1, x + 17, y + 15});
  }
}

void drawShortMarks(DrawingSurface& canvas, const std::vector<TPoint>& holes) {
  if (holes.empty()) return;
  canvas.setBrushSolid(colours::orange);
  // The ring covers pixels 1 to 14 of the hole's 16, so neighbouring marks never touch.
  for (const TPoint& h : holes) {
    const Coord x = Coord{kHolePitch} * h.x, y = Coord{kHolePitch} * h.y;
    canvas.fill({x + 1, y + 1, x + 15, y + 3});
    canvas.fill({x + 1, y + 13, x + 15, y + 15});
    canvas.fill({x + 1, y + 3, x + 3, y + 13});
    canvas.fill({x + 13, y + 3, x + 15, y + 13});
  }
}

}  // namespace morvik
