/*
 * Draws one figure or text at a time through Canvas on a small image and checks single pixels or
 * colour counts, which fixes the pixel rules that board drawing relies on. Boxes leave out their
 * right and bottom coordinates, 1-pixel lines leave out their end point, and wider pens have round
 * ends that reach past both points. Apart from the first test, each figure gets a new image and a
 * new Canvas, so no pen, brush or font setting carries over.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <functional>

#include "PixelTools.h"
#include "render/Canvas.h"
#include "render/Colours.h"

namespace morvik {
namespace {

using test::at;
using test::colourName;

// The image is not blank yet: its pixels are uninitialised until a Canvas is constructed on it and
// paints them white.
QImage blankImage() { return QImage(240, 160, QImage::Format_RGB32); }

struct Probe {
  int x, y;
  QRgb colour;
};

struct Figure {
  const char* name;
  // Receives a canvas in its starting state, so a figure that sets no pen is outlined by the
  // default black 1-pixel one, as the ellipse is.
  std::function<void(Canvas&)> draw;
  std::vector<Probe> probes;
};

TEST(Canvas, NewCanvasIsWhiteWithBlackPenWhiteBrushRegularBlackFont) {
  QImage image(50, 40, QImage::Format_RGB32);
  // Starting from red shows that the white found afterwards comes from the Canvas constructor and
  // not from the memory's earlier content.
  image.fill(colours::red);
  Canvas canvas(image);
  EXPECT_TRUE(test::allIn(image, image.rect(), colours::white));
  const CanvasState expected{colours::black, 1, false, colours::white, colours::black, false};
  EXPECT_EQ(canvas.state(), expected);
  EXPECT_EQ(Canvas::defaultFont().pixelSize(), 11);
  EXPECT_FALSE(Canvas::defaultFont().bold());
}

TEST(Canvas, FiguresFollowThePixelConventions) {
  using namespace colours;
  const Figure figures[] = {
      {"rectangle covers x1..x2-1, interior in the brush",
       [](Canvas& c) {
         c.setPen(grey, 1);
         c.setBrushSolid(yellow);
         // The outline lies inside the box: {34, 2, 46, 46} has its edges at x = 34 and 45 and at
         // y = 2 and 45, with the brush from 35 to 44 across.
         c.rectangle({34, 2, 46, 46});
       },
       {{34, 20, grey},
        {45, 20, grey},
        {40, 2, grey},
        {40, 45, grey},
        {40, 20, yellow},
        {35, 3, yellow},
        {33, 20, white},
        {46, 20, white},
        {40, 1, white},
        {40, 46, white}}},
      {"rectangle with a clear brush leaves the inside",
       [](Canvas& c) {
         c.setPen(grey, 1);
         c.setBrushClear();
         c.rectangle({34, 2, 46, 46});
       },
       {{34, 20, grey}, {45, 20, grey}, {40, 20, white}}},
      {"ellipse is an 8-pixel disc in its box",
       [](Canvas& c) {
         c.setBrushSolid(yellow);
         // The box of hole (2,3) on the board, 16 * 2 + 4 = 36 and 16 * 3 + 4 = 52. The disc
         // touches the edges at 36, 43, 52 and 59 but leaves the box's corners white.
         c.ellipse({36, 52, 44, 60});
       },
       {{36, 54, black},
        {43, 54, black},
        {39, 52, black},
        {39, 59, black},
        {38, 54, yellow},
        {40, 56, yellow},
        {35, 54, white},
        {44, 54, white},
        {39, 51, white},
        {39, 60, white},
        {36, 52, white},
        {43, 59, white}}},
      {"fill covers the box without outline",
       [](Canvas& c) {
         c.setBrushSolid(black);
         c.fill({168, 88, 216, 136});
       },
       {{168, 88, black}, {215, 135, black}, {167, 88, white}, {216, 100, white}, {190, 87, white}, {190, 136, white}}},
      {"fill with corners in reverse order is the same box",
       [](Canvas& c) {
         c.setBrushSolid(black);
         // The corners are put in order before the right and bottom edges are left out, so x = 216
         // and y = 136 stay unpainted although they are given first.
         c.fill({216, 136, 168, 88});
       },
       {{168, 88, black}, {215, 135, black}, {167, 88, white}, {216, 100, white}, {190, 136, white}}},
      {"fill with a clear brush paints nothing",
       [](Canvas& c) {
         c.setBrushClear();
         c.fill({0, 0, 200, 120});
       },
       {{0, 0, white}, {100, 60, white}}},
      {"1-pixel lines stop before Q",
       [](Canvas& c) {
         c.setPen(red, 1);
         c.line(10, 80, 20, 80);
         c.line(30, 80, 30, 90);
         // On a diagonal the last pixel is dropped as well: (44,84) is painted and (45,85) is not.
         c.line(40, 80, 45, 85);
       },
       {{10, 80, red},
        {19, 80, red},
        {20, 80, white},
        {9, 80, white},
        {30, 80, red},
        {30, 89, red},
        {30, 90, white},
        {40, 80, red},
        {44, 84, red},
        {45, 85, white}}},
      {"wide pen with coinciding ends is a disc as wide as the pen",
       [](Canvas& c) {
         c.setPen(blue, 13);
         // Radius 6.5 reaches 6 pixels each way, from 82 to 94. On the diagonal, (84,84) is in, as
         // 16 + 16 = 32 is under 42.25, and (83,83) is out with 25 + 25 = 50.
         c.line(88, 88, 88, 88);
       },
       {{82, 88, blue},
        {94, 88, blue},
        {88, 82, blue},
        {88, 94, blue},
        {81, 88, white},
        {95, 88, white},
        {88, 81, white},
        {88, 95, white},
        {84, 84, blue},
        {83, 83, white}}},
      {"2-pixel pen covers two rows or columns, its ends a 2 x 2 block right of and below P and Q",
       [](Canvas& c) {
         c.setPen(blue, 2);
         // Covers rows 56 and 57 from x = 40 to 105. Unlike with the 1-pixel pen, the end point at
         // 104 is painted, plus one pixel beyond it.
         c.line(40, 56, 104, 56);
         c.line(150, 10, 150, 50);
         c.line(20, 100, 20, 100);
       },
       {{40, 56, blue},   {104, 57, blue},  {70, 56, blue},   {70, 57, blue},   {70, 55, white}, {70, 58, white},
        {39, 56, white},  {105, 56, blue},  {106, 56, white}, {150, 30, blue},  {151, 30, blue}, {149, 30, white},
        {152, 30, white}, {150, 9, white},  {150, 51, blue},  {150, 52, white}, {20, 100, blue}, {21, 101, blue},
        {19, 100, white}, {22, 100, white}, {20, 99, white},  {20, 102, white}}},
      {"wide pen strokes centred on the segment with round ends",
       [](Canvas& c) {
         c.setPen(blue, 13);
         // Reaches 6 pixels past both ends, x = 55 to 89, and covers rows 50 to 62. The round ends
         // leave corners such as (55,50) white.
         c.line(61, 56, 83, 56);
       },
       {{55, 56, blue},
        {89, 56, blue},
        {54, 56, white},
        {90, 56, white},
        {70, 50, blue},
        {70, 62, blue},
        {70, 49, white},
        {70, 63, white},
        {55, 50, white},
        {89, 62, white}}},
      {"1-pixel line with coinciding ends shows nothing", [](Canvas& c) { c.line(50, 50, 50, 50); }, {{50, 50, white}}},
      {"far-off ends are clipped, not lost",
       [](Canvas& c) {
         c.setPen(red, 13);
         // INT64_C makes the product 64 bits wide, since 16 * INT32_MAX does not fit in 32. The
         // part of the stroke inside the image must look as if the end were near: round at the top
         // from y = 50 and 13 pixels wide, starting at x = 34.
         c.line(40, 56, 40, INT64_C(16) * INT32_MAX + 8);
         c.setPen(green, 1);
         c.line(INT64_C(-16) * INT32_MAX, 100, INT64_C(16) * INT32_MAX, 100);
         c.setBrushSolid(blue);
         c.fill({INT64_C(-16) * INT32_MAX, 110, INT64_C(16) * INT32_MAX, INT64_C(16) * INT32_MAX});
       },
       {{40, 50, red},
        {40, 49, white},
        {40, 99, red},
        {34, 90, red},
        {33, 90, white},
        {0, 100, green},
        {239, 100, green},
        {0, 110, blue},
        {239, 159, blue},
        {100, 109, white}}},
  };
  for (const Figure& f : figures) {
    SCOPED_TRACE(f.name);
    QImage image = blankImage();
    {
      // The inner scope ends the canvas before the pixels are probed.
      Canvas canvas(image);
      f.draw(canvas);
    }
    for (const Probe& p : f.probes) {
      EXPECT_EQ(colourName(at(image, p.x, p.y)), colourName(p.colour)) << "at " << p.x << "," << p.y;
    }
  }
}

TEST(Canvas, WidePenDiscsAreRoundAndSymmetric) {
  // Every pixel whose centre lies within half the pen width of the point.
  for (int width : {2, 5, 13}) {
    SCOPED_TRACE(width);
    QImage image = blankImage();
    {
      Canvas canvas(image);
      canvas.setPen(colours::purple, width);
      canvas.line(56, 56, 56, 56);
    }
    // An even width has no middle pixel, so the disc's centre moves half a pixel right and down.
    // For width 2, pixels 56 and 57 are 0.5 away on each axis, 0.25 + 0.25 = 0.5 against a limit
    // of 1, which gives the 2 x 2 block; pixel 58 is 1.5 away and stays white.
    const double shift = width % 2 == 0 ? 0.5 : 0.0;
    const double r2 = width * width / 4.0;
    // Scans 16 pixels each way, far beyond the 6 that the widest pen reaches, so stray paint
    // around the disc is caught too.
    for (int y = 40; y <= 72; ++y) {
      for (int x = 40; x <= 72; ++x) {
        const double dx = x - 56 - shift, dy = y - 56 - shift;
        const QRgb expected = dx * dx + dy * dy <= r2 ? colours::purple : colours::white;
        // ASSERT ends the test at the first wrong pixel instead of reporting up to 33 * 33 of them
        // for one width.
        ASSERT_EQ(colourName(at(image, x, y)), colourName(expected)) << "at " << x << "," << y;
      }
    }
  }
}

TEST(Canvas, TextStandsOnABoxOnlyWithASolidBrush) {
  using namespace colours;
  struct Case {
    const char* name;
    bool clear;
    bool bold;
  };
  const Case cases[] = {{"solid regular", false, false},
                        {"solid bold", false, true},
                        {"clear regular", true, false},
                        {"clear bold", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = blankImage();
    {
      Canvas canvas(image);
      // A red, wide pen that text must not use: a red pixel would break the colour total at the
      // end of the loop.
      canvas.setPen(red, 5);
      if (c.clear) {
        canvas.setBrushClear();
      } else {
        canvas.setBrushSolid(yellow);
      }
      canvas.setFontColour(green);
      canvas.setFontBold(c.bold);
      canvas.text(50, 60, QStringLiteral("R12"));
      const CanvasState after = canvas.state();
      EXPECT_EQ(after.penColour, red);  // writing text keeps the pen
      EXPECT_EQ(after.penWidth, 5);
    }
    // Glyphs right of and below the origin, nothing left of or above it.
    EXPECT_GT(test::countIn(image, QRect(50, 60, 30, 13), green), 10);
    EXPECT_EQ(test::countIn(image, QRect(0, 0, 50, 120), green), 0);
    EXPECT_EQ(test::countIn(image, QRect(0, 0, 200, 60), green), 0);
    EXPECT_EQ(at(image, 50, 60), c.clear ? white : yellow);
    // Holds both ways: a clear brush must leave no yellow at all, and a solid one must leave some.
    EXPECT_EQ(test::countIn(image, QRect(0, 0, 200, 120), yellow) == 0, c.clear);
    EXPECT_EQ(test::countIn(image, QRect(0, 0, 50, 120), yellow), 0);
    EXPECT_EQ(test::countIn(image, QRect(0, 0, 200, 60), yellow), 0);
    // Nothing but the glyph colour and the background.
    const int total = image.width() * image.height();
    // The three counts must add up to all the pixels, so blended shades at the glyph edges would
    // fail as well.
    EXPECT_EQ(test::countIn(image, image.rect(), green) + test::countIn(image, image.rect(), white) +
                  test::countIn(image, image.rect(), yellow),
              total);
  }
}

TEST(Canvas, BoldTextIsWiderThanRegular) {
  auto rightmostGreen = [](bool bold) {
    QImage image = blankImage();
    {
      Canvas canvas(image);
      canvas.setFontColour(colours::green);
      canvas.setFontBold(bold);
      canvas.setBrushClear();
      canvas.text(10, 10, QStringLiteral("NE555"));
    }
    // Stays -1 when no green pixel is found, so bold text that fails to show can never count as
    // the wider one.
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (at(image, x, y) == colours::green) right = std::max(right, x);
    return right;
  };
  EXPECT_GT(rightmostGreen(true), rightmostGreen(false));
}

}  // namespace
}  // namespace morvik
