// What the view options add to the board picture, read back from the pixels, with
// the fast composition checked against the step-by-step one on the way.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "PixelTools.h"
#include "Records.h"
#include "render/BoardRenderer.h"
#include "render/Canvas.h"
#include "render/Colours.h"
#include "render/ReferenceRenderer.h"

namespace morvik {
namespace {

using test::at;
using test::colourName;
using test::countIn;

Talkatresz twoEnds(const char* tipus, TPoint a, TPoint b, const char* nev2) {
  return test::twoPoint(tipus, a, b, nev2);
}

void place(BoardState& state, const Talkatresz& c) {
  const int32_t index = state.placedcount();
  ASSERT_TRUE(state.appendPlaced(c));
  for (int k = 0; k < c.maxpont; ++k) state.setOwner(c.pont[k].x, c.pont[k].y, index);
}

void pointAt(BoardState& state, int32_t col, int32_t row) {
  state.mousex = 16 * col + 5;
  state.mousey = 16 * row + 9;
}

QImage render(const BoardState& state, const RenderOptions& options) {
  QImage image;
  drawit(state, image, options);
  QImage reference;
  referenceDrawit(state, reference, options);
  EXPECT_TRUE(image == reference);
  return image;
}

// Two resistors sharing the strip of column 10, rows 0-2; a wire joining R2's other
// strip (16, rows 0-2) to the strip of column 20, rows 3-5, where C1 stands.
BoardState joinedBoard() {
  BoardState state;
  place(state, twoEnds("ellenallas", {10, 1}, {10, 7}, "R1"));
  place(state, twoEnds("ellenallas", {10, 2}, {16, 2}, "R2"));
  place(state, twoEnds("vezetek", {16, 1}, {20, 4}, "Vez1"));
  place(state, twoEnds("kondenzator", {20, 5}, {25, 5}, "C1"));
  return state;
}

QRgb holeColour(const QImage& image, int col, int row) { return at(image, 16 * col + 8, 16 * row + 8); }

TEST(CircuitMarks, TheNetUnderThePointerShowsInEveryFreeHoleOfItsStrips) {
  BoardState state = joinedBoard();
  pointAt(state, 16, 0);  // a free hole of R2's second strip
  const QImage image = render(state, RenderOptions{true, false});
  struct Probe {
    int col, row;
    QRgb colour;
  };
  const Probe probes[] = {
      {16, 0, colours::green},  // under the pointer
      {20, 3, colours::cyan},   // the strip the wire brings in
      {10, 0, colours::white},  // R1 and R2 share another net
      {16, 3, colours::white},  // the next band
      {21, 3, colours::white},  // the next column
      {20, 2, colours::white},  // the band above
  };
  for (const Probe& p : probes)
    EXPECT_EQ(colourName(holeColour(image, p.col, p.row)), colourName(p.colour)) << p.col << ":" << p.row;

  // Every cyan hole disc belongs to the net: (20, 3) alone here, six pixels across.
  int cyanHoles = 0;
  for (int col = 0; col < 50; ++col)
    for (int row = 0; row < 21; ++row) cyanHoles += holeColour(image, col, row) == colours::cyan;
  EXPECT_EQ(cyanHoles, 1);

  // Pointing at a leg names that leg's net: R1.1 and R2.1's strip, whose free hole is (10, 0).
  pointAt(state, 10, 1);
  EXPECT_EQ(colourName(holeColour(render(state, RenderOptions{true, false}), 10, 0)), colourName(colours::cyan));
}

TEST(CircuitMarks, HighlightNeedsTheOptionTheSelectToolAndTheDrawnBoard) {
  BoardState state = joinedBoard();
  pointAt(state, 20, 4);
  QImage plain;
  referenceDrawit(state, plain);
  EXPECT_TRUE(render(state, RenderOptions{}) == plain);
  EXPECT_TRUE(render(state, RenderOptions{false, true}) == plain);  // no short on this board

  state.tool = twoEnds("led", {20, 4}, {20, 4}, "");
  const QImage placing = render(state, RenderOptions{true, false});
  EXPECT_EQ(colourName(holeColour(placing, 16, 0)), colourName(colours::white));

  state.tool = Talkatresz{};
  pointAt(state, 16, 22);  // below the board: no strip
  QImage below;
  referenceDrawit(state, below);
  EXPECT_TRUE(render(state, RenderOptions{true, false}) == below);
}

TEST(CircuitMarks, TheStatusLineAddsTheNetsLegsAfterItsTexts) {
  BoardState state = joinedBoard();
  pointAt(state, 20, 3);  // a free hole: coordinates only
  const QImage free = render(state, RenderOptions{true, false});
  pointAt(state, 20, 5);  // C1's leg: the designator too
  const QImage onLeg = render(state, RenderOptions{true, false});

  // The note as the canvas writes it, alone on a white picture, where the texts end.
  const auto note = [](Coord x, int32_t legs) {
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    Canvas canvas(image);
    drawNetNote(canvas, x, legs);
    return image;
  };
  EXPECT_EQ(netNoteText(2), QStringLiteral(" · 2 láb"));
  QImage scratch(1, 1, QImage::Format_RGB32);
  Canvas measure(scratch);
  const Coord afterCoordinates = kCoordinatesX + measure.textWidth(QStringLiteral("20:3"));
  const Coord afterDesignator = kDesignatorX + measure.textWidth(QStringLiteral("C1"));
  const QImage freeNote = note(afterCoordinates, 2), legNote = note(afterDesignator, 2);
  int blackInNote = 0;
  for (int y = 340; y < kViewHeight; ++y)
    for (int x = 0; x < kViewWidth; ++x) {
      if (at(freeNote, x, y) == colours::black) {
        ++blackInNote;
        EXPECT_EQ(at(free, x, y), colours::black) << x << "," << y;
      }
      if (at(legNote, x, y) == colours::black) {
        EXPECT_EQ(at(onLeg, x, y), colours::black) << x << "," << y;
      }
    }
  EXPECT_GT(blackInNote, 20);
  // Nothing of the note without the option.
  EXPECT_EQ(
      countIn(render(state, RenderOptions{}), QRect(static_cast<int>(afterDesignator), 340, 200, 45), colours::black),
      0);
}

TEST(CircuitMarks, AShortedPartsLegsAreRingedInOrange) {
  BoardState state;
  place(state, twoEnds("led", {24, 3}, {24, 4}, "LED1"));       // one strip
  place(state, twoEnds("ellenallas", {30, 3}, {30, 6}, "R1"));  // two strips: fine
  state.mousex = state.mousey = -10000;
  const QImage image = render(state, RenderOptions{false, true});
  for (const int row : {3, 4}) {
    SCOPED_TRACE(row);
    const int x = 16 * 24, y = 16 * row;
    for (const QPoint p : {QPoint(x + 1, y + 1), QPoint(x + 14, y + 14), QPoint(x + 2, y + 8), QPoint(x + 13, y + 8),
                           QPoint(x + 8, y + 2)})
      EXPECT_EQ(colourName(at(image, p.x(), p.y())), colourName(colours::orange)) << p.x() << "," << p.y();
  }
  EXPECT_EQ(countIn(image, QRect(16 * 24, 16 * 3, 16, 32), colours::orange), 2 * (14 * 14 - 10 * 10));
  EXPECT_EQ(countIn(image, QRect(16 * 29, 0, 48, 16 * 8), colours::orange), 0);
  EXPECT_EQ(countIn(render(state, RenderOptions{}), image.rect(), colours::orange), 0);
}

TEST(CircuitMarks, APreviewAboutToShortIsRingedBeforeTheClick) {
  struct Case {
    const char* name;
    Talkatresz tool;
    int orangeHoles;  // ringed holes, all in column 12
  };
  BoardState joined;
  place(joined, twoEnds("vezetek", {12, 1}, {12, 4}, "Vez1"));  // joins rows 0-2 and 3-5 of column 12
  const Case cases[] = {
      {"resistor with both ends on one strip", twoEnds("ellenallas", {12, 0}, {12, 2}, ""), 2},
      {"resistor across two strips", twoEnds("ellenallas", {12, 2}, {12, 6}, ""), 0},
      {"resistor with its ends on strips a wire joins", twoEnds("ellenallas", {12, 0}, {12, 5}, ""), 2},
      {"before the first end is fixed: one hole", twoEnds("ellenallas", {12, 0}, {12, 0}, ""), 0},
      {"wire with both ends on one strip", twoEnds("vezetek", {12, 0}, {12, 2}, ""), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardState state = joined;
    state.tool = c.tool;
    state.mousex = 16 * c.tool.pont[1].x + 8;
    state.mousey = 16 * c.tool.pont[1].y + 8;
    const QImage image = render(state, RenderOptions{false, true});
    EXPECT_EQ(countIn(image, image.rect(), colours::orange), c.orangeHoles * (14 * 14 - 10 * 10));
    EXPECT_EQ(countIn(image, QRect(16 * 12, 0, 16, 16 * 8), colours::orange), c.orangeHoles * (14 * 14 - 10 * 10));
    EXPECT_EQ(countIn(render(state, RenderOptions{}), image.rect(), colours::orange), 0);
  }
}

}  // namespace
}  // namespace morvik
