#include "render/ReferenceRenderer.h"

#include <QString>
#include <algorithm>

#include "render/ArrangeMarks.h"
#include "render/Canvas.h"
#include "render/Colours.h"
#include "render/ComponentDrawing.h"
#include "render/QtText.h"
#include "render/ShownText.h"

namespace morvik {

HoverCell referenceDrawit(const BoardState& state, QImage& image, const RenderOptions& options) {
  if (image.width() != kViewWidth || image.height() != kViewHeight || image.format() != QImage::Format_RGB32) {
    image = QImage(kViewWidth, kViewHeight, QImage::Format_RGB32);
  }
  Canvas canvas(image);

  canvas.setPen(colours::grey, 1);
  for (int band = 0; band < kStripBands; ++band)
    for (int col = 0; col < kBoardColumns; ++col) canvas.rectangle(stripBox(band, col));

  canvas.setPen(colours::black, 1);
  HoverCell hover;
  const int32_t pc = pixelToHole(state.mousex);
  const int32_t pr = pixelToHole(state.mousey);
  CircuitCache own;
  CircuitCache& cache = options.circuit ? *options.circuit : own;
  const CircuitFacts& facts = cache.facts(state);
  const Connectivity& board = facts.board;
  const int32_t net = highlightedNet(state, options, board);

  for (int32_t col = 0; col < kBoardColumns; ++col) {
    for (int32_t row = 0; row < kBoardRows; ++row) {
      // Pending first end over pointer over taken over free; the later hole of
      // the loop wins the highlight when both the pointer and the pending end
      // are shown.
      QRgb brush = colours::white;
      if (state.owner(col, row) >= 0) brush = colours::yellow;
      if (net >= 0 && board.netAt(col, row) == net) brush = colours::cyan;
      if (col == pc && row == pr) {
        brush = colours::green;
        hover = {col, row};
      }
      if (col == state.firstcol && row == state.firstrow) {
        brush = colours::blue;
        hover = {col, row};
      }
      canvas.setBrushSolid(brush);
      canvas.ellipse(holeDiscBox(col, row));
    }
  }

  Coord textEnd = 0;  // where the status line's texts end
  if (hover.col >= 0) {
    // Stands on a box in the colour of the last hole drawn, as the brush is left.
    canvas.setFontColour(colours::black);
    const QString coordinates = QString::number(hover.col) + QLatin1Char(':') + QString::number(hover.row);
    canvas.text(kCoordinatesX, kTextY, coordinates);
    textEnd = kCoordinatesX + canvas.textWidth(coordinates);
  } else {
    canvas.setBrushClear();
    canvas.fill(kStatusBox);
  }

  for (const Talkatresz& component : state.placedComponents()) drawalkatresz(component, canvas, options.mirroredView);
  if (!state.tool.tipus.empty()) drawalkatresz(state.tool, canvas, options.mirroredView);

  if (state.tool.tipus.empty() && BoardState::inGrid(pc, pr)) {
    if (state.placedAt(state.owner(pc, pr))) {
      canvas.setFontColour(colours::green);
      const QString designator =
          fromCp1250(nameUnderPointer(state, state.owner(pc, pr), pc, pr, &facts, cache.netlist()));
      canvas.text(kDesignatorX, kTextY, designator);
      textEnd = std::max(textEnd, kDesignatorX + canvas.textWidth(designator));
    }
  }

  if (net >= 0 && options.netAt.x < 0) drawNetNote(canvas, textEnd, board.legCount(net));
  if (options.shorts) drawShortMarks(canvas, shortedHoles(state, board));
  if (options.airWires && cache.netlist()) drawAirWires(canvas, facts.check.airWires);
  drawChosenHoles(canvas, options.chosenHoles);
  // Over everything, and after the texts, whose look depends on the drawings before them.
  for (const Talkatresz& component : state.floating) drawalkatresz(component, canvas);
  drawArrangeMarks(canvas, arrangeMarks(state));
  return hover;
}

}  // namespace morvik
