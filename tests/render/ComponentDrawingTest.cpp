/*
 * Checks how drawalkatresz paints one component of each kind, pixel by pixel, and which pen, brush
 * and font state it leaves on the Canvas. Most tests build a Talkatresz with component(), paint it
 * on a 400x300 picture with drawn() and compare chosen pixels through expectProbes(). Tests about
 * state or drawing order open a Canvas themselves, since drawn() gives back only the picture.
 * Expected positions follow from a 16-pixel grid: the point (col,row) has its leg centred at
 * (16*col + 8, 16*row + 8), so (2,3) is at (40,56).
 */
#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <initializer_list>
#include <vector>

#include "PixelTools.h"
#include "render/Canvas.h"
#include "render/Colours.h"
#include "render/ComponentDrawing.h"

namespace morvik {
namespace {

using test::at;
using test::colourName;

// One pixel and the colour it must have. Probes come in pairs where an edge matters, the last
// pixel inside a shape and the first one outside, so a shift of a single pixel fails the test.
struct Probe {
  int x, y;
  QRgb colour;
};

// Fills pont from slot 0 in list order and sets maxpont to the number of points. labak is set
// apart from the list, so a test can ask for more or fewer legs than it gives points. The loop
// doesn't check the slot, so the list may hold at most kPointSlots points.
Talkatresz component(const char* tipus, std::initializer_list<TPoint> points, int32_t labak = 0, const char* nev = "") {
  Talkatresz c;
  c.tipus = tipus;
  c.nev = nev;
  c.labak = labak;
  int k = 0;
  for (const TPoint& p : points) c.pont[k++] = p;
  c.maxpont = k;
  return c;
}

QImage drawn(const Talkatresz& c) {
  // QImage leaves new pixels uninitialised and nothing here fills them, so the white that probes
  // expect around a shape must come from the Canvas or the drawing.
  QImage image(400, 300, QImage::Format_RGB32);
  Canvas canvas(image);
  drawalkatresz(c, canvas);
  return image;
}

// EXPECT rather than ASSERT, so one run lists each wrong pixel with its place. Comparing names
// instead of raw values puts readable colours in the failure text.
void expectProbes(const QImage& image, const std::vector<Probe>& probes) {
  for (const Probe& p : probes)
    EXPECT_EQ(colourName(at(image, p.x, p.y)), colourName(p.colour)) << "at " << p.x << "," << p.y;
}

TEST(ComponentDrawing, TwoPointBodiesLieWhereTheirEndsRound) {
  using namespace colours;
  struct Case {
    const char* name;
    Talkatresz c;
    std::vector<Probe> probes;
  };
  // A body from P to Q of width 13 covers x from P.x - 6 to Q.x + 6 on the lead's
  // row; one pixel further the lead shows.
  const Case cases[] = {
      {"resistor (2,3)-(6,3): body 61..83",
       component("ellenallas", {{2, 3}, {6, 3}}),
       {{55, 56, blue},
        {89, 56, blue},
        {54, 56, red},
        {90, 56, red},
        {72, 50, blue},
        {72, 62, blue},
        {72, 49, white},
        {72, 63, white}}},
      {"resistor (6,3)-(2,3): body 83..61",
       component("ellenallas", {{6, 3}, {2, 3}}),
       {{55, 56, blue}, {89, 56, blue}, {54, 56, red}, {90, 56, red}}},
      {"capacitor (2,3)-(6,3): body 69..76",
       component("kondenzator", {{2, 3}, {6, 3}}),
       {{63, 56, red}, {82, 56, red}, {62, 56, green}, {83, 56, green}}},
      {"capacitor (6,3)-(2,3): body 75..68, a pixel toward B",
       component("kondenzator", {{6, 3}, {2, 3}}),
       {{62, 56, red}, {81, 56, red}, {61, 56, green}, {82, 56, green}}},
      {"resistor (2,3)-(4,3): body 51..61",
       component("ellenallas", {{2, 3}, {4, 3}}),
       {{45, 56, blue}, {67, 56, blue}, {44, 56, red}, {68, 56, red}}},
      {"capacitor (2,3)-(4,3): body 55..58",
       component("kondenzator", {{2, 3}, {4, 3}}),
       {{49, 56, red}, {64, 56, red}, {48, 56, green}, {65, 56, green}}},
      {"LED (2,3)-(4,3): a purple disc 13 across at (56,56)",
       component("led", {{2, 3}, {4, 3}}),
       {{50, 56, purple},
        {62, 56, purple},
        {56, 50, purple},
        {56, 62, purple},
        {49, 56, grey},
        {63, 56, grey},
        {56, 49, white},
        {56, 63, white}}},
      {"vertical LED (10,2)-(10,6): disc at (168,72)",
       component("led", {{10, 2}, {10, 6}}),
       {{168, 66, purple},
        {168, 78, purple},
        {162, 72, purple},
        {174, 72, purple},
        {168, 65, grey},
        {168, 79, grey},
        {161, 72, white},
        {175, 72, white}}},
      {"diagonal resistor (1,1)-(4,5): body (40,45)-(56,67)",
       component("ellenallas", {{1, 1}, {4, 5}}),
       // (36,40) and (60,72) lie 6.4 from the rounded ends but 7.2 from the
       // truncated ones; (35,39) and (61,73) are on the lead beyond the body.
       {{40, 45, blue}, {56, 67, blue}, {36, 40, blue}, {60, 72, blue}, {35, 39, red}, {61, 73, red}}},
      {"resistor with both points on (5,5): a blue disc over the leg",
       component("ellenallas", {{5, 5}, {5, 5}}),
       {{88, 88, blue},
        {82, 88, blue},
        {94, 88, blue},
        {88, 82, blue},
        {88, 94, blue},
        {81, 88, white},
        {95, 88, white},
        {88, 81, white},
        {88, 95, white}}},
      {"wire (2,3)-(6,3): two legs and a blue line between their centres",
       component("vezetek", {{2, 3}, {6, 3}}),
       {{36, 54, black},
        {38, 54, yellow},
        {43, 54, black},
        {100, 54, black},
        {102, 54, yellow},
        {107, 54, black},
        {70, 56, blue},
        {70, 57, blue},
        {70, 55, white},
        {70, 58, white},
        {40, 56, blue},
        {104, 56, blue},
        {35, 56, white},
        {108, 56, white}}},
      {"legs of a resistor: yellow discs outlined in black",
       component("ellenallas", {{2, 3}, {6, 3}}),
       {{36, 54, black},
        {43, 54, black},
        {39, 52, black},
        {39, 59, black},
        {38, 54, yellow},
        {35, 54, white},
        {44, 54, white},
        {39, 51, white},
        {39, 60, white},
        {100, 54, black},
        {107, 54, black},
        {102, 54, yellow},
        {108, 54, white}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectProbes(drawn(c.c), c.probes);
  }
}

// Two rows of four legs, columns 10 to 13 on rows 5 and 8. Slot 0 is centred at (168,88) and slot
// 7 at (216,136); these two corners give the body its box.
Talkatresz ne555() {
  return component("ic", {{10, 5}, {11, 5}, {12, 5}, {13, 5}, {10, 8}, {11, 8}, {12, 8}, {13, 8}}, 8, "NE555");
}

TEST(ComponentDrawing, IcBodyCoversTheBoxBetweenTheCornerLegs) {
  using namespace colours;
  Talkatresz reversed = ne555();
  // Exchanging the two corners leaves the same eight leg positions, so the same probes must hold
  // although the box now runs from bottom right to top left.
  std::swap(reversed.pont[0], reversed.pont[7]);
  struct Case {
    const char* name;
    Talkatresz c;
  };
  const Case cases[] = {{"slot 0 top left", ne555()}, {"corners in reverse order", reversed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = drawn(c.c);
    // The box includes its left and top edges but not its right and bottom ones: from centre 168
    // to centre 216 the last black column is 215, and from 88 to 136 the last black row is 135.
    expectProbes(image, {{168, 88, black},
                         {215, 88, black},
                         {168, 135, black},
                         {215, 135, black},
                         {167, 100, white},
                         {216, 100, white},
                         {190, 87, white},
                         {190, 136, white},
                         // corner legs keep the quarter outside the body
                         {165, 88, yellow},
                         {168, 85, yellow},
                         {214, 136, yellow},
                         {217, 134, yellow},
                         // the others keep the half above or below it
                         {184, 86, yellow},
                         {184, 137, yellow},
                         {200, 86, yellow}});
  }
}

TEST(ComponentDrawing, IcNameIsWhiteBoldOnTheBodyFromItsOrigin) {
  QImage image(400, 300, QImage::Format_RGB32);
  CanvasState after;
  {
    // The canvas lives only in this block, so painting has ended before the picture is examined;
    // its state has to be copied out while it still exists.
    Canvas canvas(image);
    drawalkatresz(ne555(), canvas);
    after = canvas.state();
  }
  // The count only shows that some text is there, since the exact number of white pixels depends
  // on the font. The comparison with the reference below is the strict check.
  EXPECT_GT(test::countIn(image, QRect(170, 104, 40, 13), colours::white), 20);
  // Left of and above the origin the body stays black.
  EXPECT_TRUE(test::allIn(image, QRect(168, 92, 48, 12), colours::black));
  EXPECT_TRUE(test::allIn(image, QRect(168, 104, 2, 13), colours::black));

  // Against the same text drawn bold and regular on a black box.
  auto reference = [](bool bold) {
    QImage ref(400, 300, QImage::Format_RGB32);
    Canvas canvas(ref);
    canvas.setBrushSolid(colours::black);
    canvas.fill({168, 88, 216, 136});
    // A solid brush would put a box behind the text. Clearing it gives the reference the same
    // brush setting that an "ic" has after drawing.
    canvas.setBrushClear();
    canvas.setFontColour(colours::white);
    canvas.setFontBold(bold);
    canvas.text(170, 104, QStringLiteral("NE555"));
    return ref;
  };
  // Just the body's 48x48 pixels are compared, because the reference has no legs and its picture
  // is undefined outside the filled box.
  const QRect name(168, 88, 48, 48);
  EXPECT_TRUE(test::sameIn(image, reference(true), name));
  // Shows that bold and regular really differ in the font at hand; without this, the match with
  // the bold reference would say nothing about boldness.
  EXPECT_FALSE(test::sameIn(image, reference(false), name));
  EXPECT_TRUE(after.fontBold);
}

// Legs in a row at 5:5 to 7:5: the body covers the upper half of the legs and the
// row above them, the name on it; the legs' lower halves show.
TEST(ComponentDrawing, RowBodyLiesOverTheUpperHalfOfItsLegs) {
  using namespace colours;
  // The leg centres are (88,88), (104,88) and (120,88), their discs reaching from row 84 to 91.
  // The body ends at row 87, so probes on row 90 still find yellow. The white probe at (136,90) is
  // where a fourth leg would be.
  const QImage image = drawn(component("sor", {{5, 5}, {6, 5}, {7, 5}}, 3, "7805"));
  expectProbes(image, {{81, 71, black},
                       {126, 71, black},
                       {81, 87, black},
                       {126, 87, black},
                       {80, 80, white},
                       {127, 80, white},
                       {100, 70, white},
                       {88, 90, yellow},
                       {104, 90, yellow},
                       {120, 90, yellow},
                       {136, 90, white}});
  EXPECT_GT(test::countIn(image, QRect(83, 71, 40, 16), white), 20);
}

TEST(ComponentDrawing, IcWithoutSlotsForItsLegsDrawsThoseThatExist) {
  using namespace colours;
  struct Case {
    const char* name;
    int32_t labak;
    std::vector<Probe> probes;
  };
  // Legs in a row from (1,1) rightwards, the last one used moved down to row 2
  // so that the body has some height: leg k centred at (16k + 24, 24).
  const Case cases[] = {
      {"labak 0: no legs, no body",
       0,
       {{24, 24, white}, {26, 22, white}, {40, 24, white}, {24, 40, white}, {26, 38, white}}},
      {"labak -4: as 0", -4, {{24, 24, white}, {26, 22, white}, {24, 40, white}}},
      {"labak 3: legs 0-2, body from leg 0 to leg 2",
       3,
       {{26, 22, yellow},
        {42, 22, yellow},
        {57, 42, yellow},
        {74, 22, white},
        {24, 24, black},
        {55, 39, black},
        {56, 24, white},
        {24, 40, white}}},
      {"labak 40: eleven legs, body to slot 10",
       40,
       {{26, 22, yellow},
        {170, 22, yellow},
        {185, 42, yellow},
        {200, 22, white},
        {24, 24, black},
        {183, 39, black},
        {184, 24, white},
        {24, 40, white}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Talkatresz ic = component("ic", {}, c.labak, "X");
    // Each slot gets a point of its own, so a leg drawn beyond the count shows up as yellow at a
    // place where the probes expect white.
    for (int k = 0; k < kPointSlots; ++k) ic.pont[k] = {k + 1, 1};
    // The clamp picks the last slot in use and keeps the index valid: 3 gives slot 2, 40 gives
    // slot 10, and 0 or -4 give slot 0, which isn't drawn then. With 3 legs the last centre is
    // (56,40), so the body covers 24..55 by 24..39.
    ic.pont[std::clamp(c.labak, 1, kPointSlots) - 1].y = 2;
    expectProbes(drawn(ic), c.probes);
  }
}

TEST(ComponentDrawing, LeavesTheStateItsKindSetsAndUnknownKindsTouchNothing) {
  using namespace colours;
  // Values that differ from what the known kinds set, so a field that was wrongly changed, or
  // wrongly left alone, shows. Bold is not set below, which relies on a new Canvas starting with a
  // regular font.
  const CanvasState before{green, 5, false, purple, red, false};
  struct Case {
    const char* tipus;
    CanvasState after;
  };
  // Kinds are matched exactly: another case, a trailing space or an empty string counts as unknown
  // and must leave both state and picture as they were. The two-point kinds leave the font colour
  // and weight alone; only "ic" changes them.
  const Case cases[] = {
      {"vezetek", {blue, 2, false, yellow, red, false}},
      {"ellenallas", {blue, 13, false, yellow, red, false}},
      {"kondenzator", {red, 13, false, yellow, red, false}},
      {"led", {purple, 13, false, yellow, red, false}},
      {"ic", {black, 1, true, yellow, white, true}},
      {"Vezetek", before},
      {"vezetek ", before},
      {"IC", before},
      {"Ic", before},
      {"", before},
      {"resistor", before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tipus);
    QImage image(400, 300, QImage::Format_RGB32);
    Canvas canvas(image);
    canvas.setPen(before.penColour, before.penWidth);
    canvas.setBrushSolid(before.brushColour);
    canvas.setFontColour(before.fontColour);
    // Copied after the canvas is set up, so that only what drawalkatresz paints can make the
    // pictures differ.
    const QImage untouched = image.copy();
    Talkatresz rec = component(c.tipus, {{2, 3}, {6, 3}}, 2, "N");
    drawalkatresz(rec, canvas);
    CanvasState got = canvas.state();
    if (got.brushClear) got.brushColour = c.after.brushColour;  // colour of a clear brush is moot
    EXPECT_EQ(got, c.after);
    // Works in both directions: a known kind must change the picture, and an unknown one must not
    // touch a pixel.
    EXPECT_EQ(image == untouched, c.after == before);
  }
}

TEST(ComponentDrawing, LooksTheSameWhateverWasDrawnBefore) {
  // After an "ic" the brush is clear and the font bold; a resistor still fills
  // its legs yellow.
  const Talkatresz resistor = component("ellenallas", {{2, 10}, {6, 10}});
  QImage alone = drawn(resistor);
  QImage afterIc(400, 300, QImage::Format_RGB32);
  {
    Canvas canvas(afterIc);
    drawalkatresz(ne555(), canvas);
    // Drawn on the same canvas, so the resistor starts from the clear brush and bold font the "ic"
    // left behind.
    drawalkatresz(resistor, canvas);
  }
  // Holds the whole resistor, whose legs are centred at (40,168) and (104,168), and lies below the
  // "ic", whose lowest legs end at row 139.
  const QRect resistorArea(30, 150, 90, 25);
  EXPECT_TRUE(test::sameIn(alone, afterIc, resistorArea));
  // Equal pictures could both be wrong in the same way, so the yellow inside the left leg is also
  // checked by itself.
  EXPECT_EQ(at(afterIc, 38, 166), colours::yellow);
}

TEST(ComponentDrawing, PointsFarOutsideTheGridAreClipped) {
  using namespace colours;
  // Records read from files may carry any 32-bit point.
  const Talkatresz resistor = component("ellenallas", {{2, 3}, {2, INT32_MAX}});
  const QImage image = drawn(resistor);
  // The lead is two pixels wide, columns 40 and 41, and must run straight down to the last row,
  // 299, although the far end's pixel position (16 * INT32_MAX + 8) doesn't fit in 32 bits.
  expectProbes(image, {{40, 100, red}, {41, 299, red}, {36, 54, black}, {39, 200, white}, {42, 200, white}});
  EXPECT_EQ(test::countIn(image, image.rect(), blue), 0);  // its body starts far below
  // The corner legs lie at both ends of the 32-bit range, so the body must cover the whole
  // picture; its legs and name fall far outside.
  Talkatresz ic = component("ic", {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}}, 2, "X");
  const QImage covered = drawn(ic);
  EXPECT_TRUE(test::allIn(covered, covered.rect(), black));
}

}  // namespace
}  // namespace morvik
