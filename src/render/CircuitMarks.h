#pragma once
// What the view options add to the board picture: the holes of the net under the
// pointer in their own colour with the number of legs it joins after the status
// texts, and a ring around each leg of a part that the board shorts. With every
// option off the picture is exactly the plain one.

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "board/BoardState.h"
#include "board/Circuit.h"
#include "board/Nets.h"
#include "render/DrawingSurface.h"

namespace morvik {

struct RenderOptions {
  bool netHighlight = false;  // "Hálózat kiemelése"
  bool shorts = false;        // "Rövidzár jelzése"
  // "Forrasztási oldal": the picture is to be shown mirrored, so the texts on the
  // parts are drawn mirrored in it (the status line's are kept readable by the view).
  bool mirroredView = false;
  // With netHighlight: this hole's net is highlighted instead of the pointer's, and
  // no leg count is written (a picture for files has no status line).
  TPoint netAt{-1, -1};
  // Nets, shorts and the netlist check as worked out once for this board (the
  // window's); without one the renderer keeps its own. With a netlist in it, the
  // status line names the pin and net under the pointer ("R1.2 · GND").
  CircuitCache* circuit = nullptr;
  bool airWires = false;              // "Hiányzó kapcsolatok": needs a netlist
  std::vector<TPoint> chosenHoles{};  // of the difference chosen on the check page
  bool operator==(const RenderOptions&) const = default;
};

// The net the pointer names: with the select tool, over any hole of a strip of the
// drawn board (a leg's or a free one), or the net of options.netAt when that is set.
// -1 when highlighting is off or none is named.
int32_t highlightedNet(const BoardState& state, const RenderOptions& options, const Connectivity& board);

// " · 3 láb": written after the texts of the status line.
QString netNoteText(int32_t legs);
// Black, regular, on no box, at x; the canvas keeps that font and brush.
void drawNetNote(DrawingSurface& canvas, Coord x, int32_t legs);
// The same with the note's text as netNoteText made it.
void drawNetNote(DrawingSurface& canvas, Coord x, const QString& note);

// The holes of the shorted legs, in the order of the shorts.
std::vector<TPoint> shortedHoles(std::span<const Talkatresz> placed, const std::vector<ShortedPart>& shorts);
// The same for the placed parts, then for the tool's preview: a part about to be
// placed shows its short before the click. A two-end preview with both ends on one
// hole (before its first end is fixed) only shows where that end would go.
std::vector<TPoint> shortedHoles(const BoardState& state, const Connectivity& board);
// The shorted holes of the tool's preview alone; none without a preview.
std::vector<TPoint> previewShortedHoles(const BoardState& state, const Connectivity& board);

// What the status line names at the leg (col, row) of placed[component]: with a
// netlist its pin and net, "R1.2 · GND" (or "R1.2" on no net of it), else the
// designator alone. Code page 1250, shortened as every shown text is.
std::string nameUnderPointer(const BoardState& state, int32_t component, int32_t col, int32_t row,
                             const CircuitFacts* facts, const Netlist* netlist);

// Thin red lines between hole centres: where the next wires go.
void drawAirWires(DrawingSurface& canvas, const std::vector<std::pair<TPoint, TPoint>>& wires);
// A magenta ring, two pixels wide, around each hole, just outside the short marks.
void drawChosenHoles(DrawingSurface& canvas, const std::vector<TPoint>& holes);

// An orange ring, two pixels wide, one pixel outside each hole's disc; the brush
// is left orange.
void drawShortMarks(DrawingSurface& canvas, const std::vector<TPoint>& holes);

}  // namespace morvik
