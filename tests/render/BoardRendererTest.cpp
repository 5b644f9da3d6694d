/*
 * Builds small boards, draws them with drawit and reads back single pixels, whole areas and the
 * returned HoverCell. Most tests draw through render(), which also holds the result against
 * referenceDrawit, so they check the two compositions against each other besides their own probes.
 * Texts below the board are compared with a picture that textReference writes through Canvas. Hole
 * (col, row) starts at pixel (16 * col, 16 * row), and the drawn board has columns 0 to 49 and
 * rows 0 to 20.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <optional>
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
using test::twoPoint;

// Legs 0 to 3 run rightwards along the given row and legs 4 to 7 rightwards again three rows
// lower: at (10,5), leg 3 is (13,5), leg 4 is (10,8) and leg 7 is (13,8).
Talkatresz ne555At(int32_t col, int32_t row, const char* nev2) {
  Talkatresz c;
  c.tipus = "ic";
  c.nev = "NE555";
  c.labak = 8;
  c.maxpont = 8;
  for (int k = 0; k < 4; ++k) {
    c.pont[k] = {col + k, row};
    c.pont[4 + k] = {col + k, row + 3};
  }
  c.nev2 = nev2;
  return c;
}

// Appends the component and claims its holes, as placing does.
void place(BoardState& state, const Talkatresz& c) {
  // Read before the append, so that the count is the zero-based index of the new component, under
  // which its holes are claimed below.
  const int32_t index = state.placedcount();
  // ASSERT_TRUE needs a function returning void and leaves only this one: if the append is
  // refused, no hole is claimed, but the calling test runs on with the failure recorded.
  ASSERT_TRUE(state.appendPlaced(c));
  for (int k = 0; k < c.maxpont; ++k) state.setOwner(c.pont[k].x, c.pont[k].y, index);
}

void setPointer(BoardState& state, int32_t x, int32_t y) {
  state.mousex = x;
  state.mousey = y;
}

// The fast composition, checked against the step-by-step one on the way.
QImage render(const BoardState& state, HoverCell* hover = nullptr) {
  QImage image;
  const HoverCell h = drawit(state, image);
  QImage reference;
  const HoverCell r = referenceDrawit(state, reference);
  // Compares the pictures whole, so a single differing pixel fails the calling test even where its
  // own probes do not look.
  EXPECT_TRUE(image == reference);
  EXPECT_EQ(h.col, r.col);
  EXPECT_EQ(h.row, r.row);
  if (hover) *hover = h;
  return image;
}

// The text as the canvas writes it on an otherwise white picture.
QImage textReference(Coord x, const QString& text, QRgb fontColour, bool bold, std::optional<QRgb> box) {
  // The pixels are uninitialised at this point; constructing the Canvas on the image paints it
  // white.
  QImage ref(kViewWidth, kViewHeight, QImage::Format_RGB32);
  Canvas canvas(ref);
  if (box) {
    canvas.setBrushSolid(*box);
  } else {
    canvas.setBrushClear();
  }
  canvas.setFontColour(fontColour);
  canvas.setFontBold(bold);
  canvas.text(x, 360, text);
  return ref;
}

// Below the board: coordinates left of x = 50, the designator from there on.
const QRect kCoordinatesArea(0, 340, 50, 45);
const QRect kDesignatorArea(50, 340, 250, 45);

struct HoleProbe {
  int32_t col, row;
  QRgb colour;
};

// Checks a hole as an 8-pixel disc with a black outline at offsets 4 and 11 and white just outside
// at 3 and 12. For hole 10:5 the corner is (160,80), so the disc spans x = 164 to 171 and y = 84
// to 91. Two inner points carry the expected colour.
void expectHole(const QImage& image, const HoleProbe& h) {
  SCOPED_TRACE("hole " + std::to_string(h.col) + ":" + std::to_string(h.row));
  const int x = 16 * h.col, y = 16 * h.row;
  EXPECT_EQ(colourName(at(image, x + 8, y + 8)), colourName(h.colour));
  EXPECT_EQ(colourName(at(image, x + 6, y + 5)), colourName(h.colour));
  EXPECT_EQ(colourName(at(image, x + 4, y + 7)), colourName(colours::black));
  EXPECT_EQ(colourName(at(image, x + 11, y + 7)), colourName(colours::black));
  EXPECT_EQ(colourName(at(image, x + 7, y + 4)), colourName(colours::black));
  EXPECT_EQ(colourName(at(image, x + 7, y + 11)), colourName(colours::black));
  EXPECT_EQ(colourName(at(image, x + 3, y + 7)), colourName(colours::white));
  EXPECT_EQ(colourName(at(image, x + 12, y + 7)), colourName(colours::white));
  EXPECT_EQ(colourName(at(image, x + 7, y + 12)), colourName(colours::white));
}

TEST(BoardDrawing, StripsEncloseThreeHolesOfAColumn) {
  const QImage image = render(BoardState{});
  ASSERT_EQ(image.size(), QSize(kViewWidth, kViewHeight));
  struct Strip {
    int band, col;
  };
  // Takes three corners of the board and one strip from its middle. A band is three rows, 48
  // pixels high: band 3, column 25 starts at (400,144), and its grey outline runs from x = 402 to
  // 413 and from y = 146 to 189.
  for (const Strip s : {Strip{0, 0}, Strip{3, 25}, Strip{6, 49}, Strip{6, 0}}) {
    SCOPED_TRACE("band " + std::to_string(s.band) + " column " + std::to_string(s.col));
    const int x = 16 * s.col, y = 48 * s.band;
    const std::pair<QPoint, QRgb> probes[] = {
        {{x + 2, y + 24}, colours::grey},  {{x + 13, y + 24}, colours::grey},  {{x + 8, y + 2}, colours::grey},
        {{x + 8, y + 45}, colours::grey},  {{x + 2, y + 2}, colours::grey},    {{x + 13, y + 45}, colours::grey},
        {{x + 1, y + 24}, colours::white}, {{x + 14, y + 24}, colours::white}, {{x + 8, y + 1}, colours::white},
        {{x + 8, y + 46}, colours::white}, {{x + 3, y + 3}, colours::white},   {{x + 12, y + 44}, colours::white},
    };
    for (const auto& [p, colour] : probes)
      EXPECT_EQ(colourName(at(image, p.x(), p.y())), colourName(colour)) << "at " << p.x() << "," << p.y();
  }
  // Nothing of the board reaches below y = 335 but the status line.
  EXPECT_TRUE(test::allIn(image, QRect(0, 335, 800, 25), colours::white));
}

TEST(BoardDrawing, HoleColoursHighlightAndCoordinates) {
  using namespace colours;
  struct Case {
    const char* name;
    // Pointer position in pixels. Dividing by 16 drops the fraction towards zero, so x = -5 still
    // gives column 0 while x = -20 gives column -1; y = 340 gives row 21, one past the last drawn
    // row.
    int32_t mousex, mousey;
    // The pending hole, drawn blue; a firstcol of -1 means there is none. Blue wins over both
    // green and yellow.
    int32_t firstcol, firstrow;
    std::vector<TPoint> taken;
    std::vector<HoleProbe> holes;
    // When the pointer and a pending hole both mark a hole, the one in the later column is
    // reported: 10:5 wins over 3:12 whichever of the two is pending.
    HoverCell hover;
    const char* status;  // nullptr: no coordinates shown
  };
  const Case cases[] = {
      {"start: pointer at (0,0)", 0, 0, -1, 0, {}, {{0, 0, green}, {1, 0, white}, {0, 1, white}}, {0, 0}, "0:0"},
      {"pointer at (799,335)",
       799,
       335,
       -1,
       0,
       {},
       {{49, 20, green}, {0, 0, white}, {48, 20, white}},
       {49, 20},
       "49:20"},
      {"pointer at (100,340) below the holes", 100, 340, -1, 0, {}, {{6, 20, white}, {0, 0, white}}, {-1, -1}, nullptr},
      {"pointer at (-5,20) while dragged outside", -5, 20, -1, 0, {}, {{0, 1, green}, {0, 0, white}}, {0, 1}, "0:1"},
      {"pointer at (-20,20): column -1", -20, 20, -1, 0, {}, {{0, 1, white}}, {-1, -1}, nullptr},
      {"pointer far beyond the view", 5000, 5000, -1, 0, {}, {{49, 20, white}}, {-1, -1}, nullptr},
      {"pointer (10,5), pending (3,12)", 168, 88, 3, 12, {}, {{10, 5, green}, {3, 12, blue}}, {10, 5}, "10:5"},
      {"pointer (3,12), pending (10,5)", 56, 200, 10, 5, {}, {{10, 5, blue}, {3, 12, green}}, {10, 5}, "10:5"},
      {"pointer over the pending hole", 120, 120, 7, 7, {}, {{7, 7, blue}}, {7, 7}, "7:7"},
      {"pending hole with the pointer below the board", 100, 340, 4, 2, {}, {{4, 2, blue}}, {4, 2}, "4:2"},
      {"taken holes yellow, green under the pointer",
       40,
       56,
       -1,
       0,
       {{2, 3}, {6, 3}},
       {{2, 3, green}, {6, 3, yellow}, {4, 3, white}},
       {2, 3},
       "2:3"},
      {"taken pending hole stays blue", 0, 0, 6, 3, {{6, 3}}, {{6, 3, blue}, {0, 0, green}}, {6, 3}, "6:3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardState state;
    setPointer(state, c.mousex, c.mousey);
    state.firstcol = c.firstcol;
    state.firstrow = c.firstrow;
    // Claims the holes without placing a component, so no body is drawn over the discs being
    // probed.
    for (const TPoint& p : c.taken) state.setOwner(p.x, p.y, 0);
    HoverCell hover;
    const QImage image = render(state, &hover);
    for (const HoleProbe& h : c.holes) expectHole(image, h);
    EXPECT_EQ(hover.col, c.hover.col);
    EXPECT_EQ(hover.row, c.hover.row);
    if (c.status) {
      // Black regular text on a box in the colour of hole (50,20), white here.
      const QImage ref = textReference(3, QString::fromLatin1(c.status), black, false, white);
      EXPECT_TRUE(test::sameIn(image, ref, kCoordinatesArea));
      // Two blank areas would also compare equal, so some black pixels must really stand where the
      // text belongs.
      EXPECT_GT(test::countIn(image, QRect(3, 360, 40, 13), black), 5);
    } else {
      // Spans the full width, so with no hole reported neither coordinates nor a designator may
      // show.
      EXPECT_TRUE(test::allIn(image, QRect(0, 340, 800, 45), white));
    }
  }
}

TEST(BoardDrawing, CoordinatesStandOnTheColourOfTheLastHole) {
  BoardState state;
  // Hole (50,20) lies one column past the drawn board, yet its colour still decides the box behind
  // the coordinates. The pointer stays at its default, hence the text 0:0.
  state.setOwner(50, 20, 0);
  const QImage image = render(state);
  EXPECT_EQ(at(image, 3, 360), colours::yellow);
  EXPECT_TRUE(test::sameIn(image, textReference(3, QStringLiteral("0:0"), colours::black, false, colours::yellow),
                           kCoordinatesArea));
}

TEST(BoardDrawing, DesignatorUnderThePointerWithTheSelectTool) {
  using namespace colours;
  // The hex escape ends at R, which is not a hex digit, so the string is the single byte D5
  // followed by "R1".
  const Talkatresz resistor = twoPoint("ellenallas", {2, 3}, {6, 3}, "\xD5R1");  // "ŐR1" in code page 1250
  const Talkatresz ic = ne555At(10, 5, "IC1");
  struct Case {
    const char* name;
    std::vector<Talkatresz> placed;
    const char* toolTipus;
    int32_t mousex, mousey;
    const char16_t* text;  // nullptr: no designator
    // Weight and box depend on what was placed, not on the part under the pointer: bold appears
    // once an ic is on the board, and the box is missing when the ic comes last. In the second
    // case the pointer is on the resistor, yet its name is bold.
    bool bold;
    std::optional<QRgb> box;
  };
  const Case cases[] = {
      {"over a resistor leg: regular on a yellow box", {resistor}, "", 104, 56, u"ŐR1", false, yellow},
      {"after an ic: bold without a box", {resistor, ic}, "", 40, 56, u"ŐR1", true, std::nullopt},
      {"ic then resistor: bold on a yellow box", {ic, resistor}, "", 168, 88, u"IC1", true, yellow},
      {"with a component type picked: none", {resistor}, "kondenzator", 104, 56, nullptr, false, {}},
      {"over a free hole: none", {resistor}, "", 72, 56, nullptr, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardState state;
    for (const Talkatresz& p : c.placed) place(state, p);
    state.tool.tipus = c.toolTipus;
    // Keeps the preview of a picked component on row 15, around y = 240, well above the designator
    // area that must stay white.
    state.tool.pont[0] = {30, 15};
    state.tool.pont[1] = {35, 15};
    setPointer(state, c.mousex, c.mousey);
    const QImage image = render(state);
    if (c.text) {
      const QImage ref = textReference(50, QString::fromUtf16(c.text), green, c.bold, c.box);
      EXPECT_TRUE(test::sameIn(image, ref, kDesignatorArea));
      EXPECT_GT(test::countIn(image, QRect(50, 360, 40, 13), green), 5);
      // Green left of x = 50 or above y = 360 would mean the designator was written at the wrong
      // place.
      EXPECT_EQ(test::countIn(image, QRect(0, 340, 50, 45), green), 0);
      EXPECT_EQ(test::countIn(image, QRect(0, 340, 800, 20), green), 0);
    } else {
      EXPECT_TRUE(test::allIn(image, kDesignatorArea, white));
    }
  }
}

TEST(BoardDrawing, DesignatorOfALegBelowTheBoard) {
  BoardState state;
  place(state, twoPoint("vezetek", {5, 22}, {7, 22}, "W1"));
  // Pixel (83,362), which is hole (5,22). Row 22 is below the drawn board, so no hover is reported
  // and no coordinates appear, but the leg there still gives its designator.
  setPointer(state, 16 * 5 + 3, 16 * 22 + 10);
  HoverCell hover;
  const QImage image = render(state, &hover);
  EXPECT_EQ(hover.col, -1);
  EXPECT_EQ(hover.row, -1);
  EXPECT_TRUE(test::allIn(image, kCoordinatesArea, colours::white));
  // The wire's legs and lead share the row with the text; left of them the
  // designator shows.
  EXPECT_GT(test::countIn(image, QRect(50, 360, 34, 13), colours::green), 5);
  // Offset (8,4) from the corner (80,352) of hole (5,22), the top of the leg's black outline. Its
  // disc begins at x = 84, which is why the count above stops at x = 83.
  EXPECT_EQ(at(image, 88, 356), colours::black);
}

// Both parts lie on the same two holes, so the colour at a shared point tells which was drawn
// last. The capacitor's body does not reach (58,172), so that point stays blue in each case. The
// wire preview turns only the lead's point blue and leaves the capacitor's red beside it.
TEST(BoardDrawing, LaterDrawingsCoverEarlierOnesAndThePreviewComesLast) {
  using namespace colours;
  struct Case {
    const char* name;
    std::vector<Talkatresz> placed;
    const char* toolTipus;
    QRgb onLead;   // (72,168), the middle of the lead
    QRgb offLead;  // (72,172), inside the capacitor's body only
    QRgb outer;    // (58,172), inside the resistor's body only
  };
  const Talkatresz r = twoPoint("ellenallas", {2, 10}, {6, 10}, "R1");
  const Talkatresz c = twoPoint("kondenzator", {2, 10}, {6, 10}, "C1");
  const Case cases[] = {
      {"capacitor over resistor", {r, c}, "", red, red, blue},
      {"resistor over capacitor", {c, r}, "", blue, blue, blue},
      {"wire preview over both", {r, c}, "vezetek", blue, red, blue},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BoardState state;
    for (const Talkatresz& p : k.placed) place(state, p);
    state.tool.tipus = k.toolTipus;
    state.tool.pont[0] = {2, 10};
    state.tool.pont[1] = {6, 10};
    // Hole (43,18), far from the parts, so the pointer's highlight cannot touch the probed pixels.
    setPointer(state, 700, 300);
    const QImage image = render(state);
    EXPECT_EQ(colourName(at(image, 72, 168)), colourName(k.onLead));
    EXPECT_EQ(colourName(at(image, 72, 172)), colourName(k.offLead));
    EXPECT_EQ(colourName(at(image, 58, 172)), colourName(k.outer));
  }
}

// Column 50 would start at x = 800, just outside the picture. It still counts for the hover: the
// pointer is at (50,2) and the pending hole at (50,5), and the later row is reported, while
// neither hole nor the taken one at (50,7) leaves a pixel.
TEST(BoardDrawing, ColumnFiftyNeverShows) {
  BoardState state;
  setPointer(state, 16 * 50 + 8, 40);
  state.firstcol = 50;
  state.firstrow = 5;
  state.setOwner(50, 7, 0);
  HoverCell hover;
  const QImage image = render(state, &hover);
  EXPECT_EQ(hover.col, 50);
  EXPECT_EQ(hover.row, 5);
  // Column 49's strip ends at x = 797; the two pixels right of it stay white.
  EXPECT_TRUE(test::allIn(image, QRect(798, 0, 2, 385), colours::white));
  EXPECT_EQ(at(image, 797, 24), colours::grey);
  EXPECT_TRUE(test::sameIn(image, textReference(3, QStringLiteral("50:5"), colours::black, false, colours::white),
                           kCoordinatesArea));
}

TEST(BoardDrawing, EveryCallReplacesTheWholePicture) {
  BoardState busy;
  place(busy, ne555At(10, 5, "IC1"));
  place(busy, twoPoint("led", {2, 3}, {20, 9}, "LED1"));
  busy.firstcol = 4;
  setPointer(busy, 168, 88);
  BoardState empty;
  setPointer(empty, 300, 100);

  // Wrong size and wrong format on purpose: drawit has to replace both rather than draw into what
  // it is given.
  QImage reused(10, 10, QImage::Format_ARGB32);
  drawit(busy, reused);
  ASSERT_EQ(reused.size(), QSize(kViewWidth, kViewHeight));
  // Draws over the busy picture in the same image; anything left of it would break the equality
  // with a freshly drawn empty board below.
  drawit(empty, reused);
  EXPECT_TRUE(reused == render(empty));
}

}  // namespace
}  // namespace morvik
