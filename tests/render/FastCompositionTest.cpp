// The fast board composition against the plain step-by-step one: random boards,
// pointers, tools and pending ends, and runs of changes between frames so that
// only parts of the picture are composed again. Every frame must match the
// reference pixel for pixel, and nothing may change outside the area reported.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Records.h"
#include "base/Message.h"
#include "board/Circuit.h"
#include "board/Netlist.h"
#include "render/BoardLayout.h"
#include "render/BoardRenderer.h"
#include "render/Canvas.h"
#include "render/Colours.h"
#include "render/HoleGeometry.h"
#include "render/PixelRuns.h"
#include "render/ReferenceRenderer.h"
#include "render/RunRecorder.h"
#include "render/ViewTransform.h"

namespace morvik {
namespace {

// Paints what the recorder recorded onto a white picture of the same size.
QImage painted(const RecordedDrawing& d, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(colours::white));
  paintDrawing(image.bits(), image.bytesPerLine(), d, RunRecorder::disc(), image.rect());
  return image;
}

QImage canvasReference(int width, int height, const CanvasState& state,
                       const std::function<void(DrawingSurface&)>& draw) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(colours::white));
  Canvas canvas(image, state);
  draw(canvas);
  return image;
}

int differingPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) | 0xff000000u) != (b.pixel(x, y) | 0xff000000u)) ++n;
  return n;
}

TEST(FastComposition, AHoleDiscIsTheSameAtEveryPlaceItCanShow) {
  ASSERT_TRUE(RunRecorder::disc().usable);
  struct Case {
    QRgb pen, brush;
  };
  for (const Case c : {Case{colours::black, colours::yellow}, Case{colours::grey, colours::green},
                       Case{colours::red, colours::black}}) {
    const CanvasState state{c.pen, 1, false, c.brush, colours::black, false};
    auto draw = [](DrawingSurface& s) {
      for (int col = -1; col <= 51; ++col)
        for (int row = -1; row <= 25; ++row) s.ellipse(holeDiscBox(col, row));
    };
    TextMasks masks;
    RunRecorder recorder(masks, kViewWidth, kViewHeight);
    RecordedDrawing recorded;
    recorder.begin(recorded, state);
    draw(recorder);
    EXPECT_TRUE(painted(recorded, kViewWidth, kViewHeight) == canvasReference(kViewWidth, kViewHeight, state, draw));
  }
}

TEST(FastComposition, RecordedShapesMatchTheCanvas) {
  using namespace colours;
  const QString longText(3000, QLatin1Char('W'));
  struct Case {
    const char* name;
    CanvasState state;
    std::function<void(DrawingSurface&)> draw;
  };
  const CanvasState plain{black, 1, false, yellow, green, false};
  const CanvasState bold{blue, 13, true, 0, white, true};
  const Case cases[] = {
      {"ellipse not of a hole's size", plain,
       [](DrawingSurface& s) {
         s.ellipse({10, 10, 60, 31});
       }},
      {"ellipse reversed and cut by the edge", plain,
       [](DrawingSurface& s) {
         s.ellipse({330, 230, 390, 170});
       }},
      {"thin line", plain, [](DrawingSurface& s) { s.line(5, 7, 250, 130); }},
      {"thin line from far away", plain, [](DrawingSurface& s) { s.line(-900000, 5, 40, 200); }},
      {"wide lines", bold,
       [](DrawingSurface& s) {
         s.line(20, 20, 300, 250);
         s.setPen(red, 2);
         s.line(-50, 290, 450, -20);
         s.line(100, 100, 100, 100);
       }},
      {"fill, reversed and cut", plain,
       [](DrawingSurface& s) {
         s.fill({390, 290, 300, 250});
       }},
      {"fill with a clear brush", bold,
       [](DrawingSurface& s) {
         s.fill({0, 0, 400, 300});
       }},
      {"text on a box, regular", plain,
       [](DrawingSurface& s) { s.text(3, 260, QStringLiteral("12:5 \u0150r\u0171")); }},
      {"text without a box, bold, cut at both edges", bold,
       [](DrawingSurface& s) {
         s.text(-7, 295, QStringLiteral("NE555"));
         s.text(370, -4, QStringLiteral("IC17"));
       }},
      {"text too long to keep", plain, [&](DrawingSurface& s) { s.text(-20000, 100, longText); }},
      {"text beside the picture", plain, [](DrawingSurface& s) { s.text(-500, 100, QStringLiteral("ab")); }},
      {"mirrored texts, cut at both edges", bold,
       [](DrawingSurface& s) {
         s.mirroredText(170, 104, QStringLiteral("NE555"));
         s.mirroredText(-7, 295, QStringLiteral("Őrű jAf"));
         s.setBrushSolid(yellow);
         s.mirroredText(370, -4, QStringLiteral("IC17"));
       }},
      {"mirrored text too long to keep", plain, [&](DrawingSurface& s) { s.mirroredText(-20000, 100, longText); }},
  };
  TextMasks masks;
  RunRecorder recorder(masks, 400, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedDrawing recorded;
    recorder.begin(recorded, c.state);
    c.draw(recorder);
    const QImage expected = canvasReference(400, 300, c.state, c.draw);
    EXPECT_EQ(differingPixels(painted(recorded, 400, 300), expected), 0);
  }
}

// --- random boards -----------------------------------------------------------------

class RandomBoards {
 public:
  explicit RandomBoards(uint32_t seed) : rng_(seed) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return pick(100) < percent; }

  int32_t coordinate() {
    switch (pick(12)) {
      case 0: return INT32_MIN + pick(3);
      case 1: return INT32_MAX - pick(3);
      case 2: return -pick(40);
      case 3: return 55 + pick(10);
      case 4: return 20 + pick(6);  // below the board, still in the grid or just past it
      default: return pick(51);
    }
  }
  TPoint point() { return {coordinate(), coordinate()}; }
  // Coordinates lie anywhere in 32 bits; offsets from them stop at the ends.
  static int32_t shift(int32_t v, int64_t by) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + by, INT32_MIN, INT32_MAX));
  }
  TPoint near(TPoint p) { return {shift(p.x, pick(9) - 4), shift(p.y, pick(9) - 4)}; }

  std::string text() {
    static const char* const kTexts[] = {
        "R1",   "C12", "IC3",           "NE555",        "",       "\xD5R1 \xE1rv\xEDzt\xFBr\xF5",
        "LED7", "W",   "74HC595 shift", "T\xF6rl\xE9s", "ijjj.,;"};
    if (chance(3)) return std::string(static_cast<size_t>(300 + pick(500)), static_cast<char>('A' + pick(26)));
    return kTexts[pick(std::size(kTexts))];
  }

  Talkatresz component() {
    static const char* const kKinds[] = {"vezetek", "ellenallas", "kondenzator", "led", "ic",         "ic", "sor",
                                         "sor",     "",           "Vezetek",     "IC",  "tranzisztor"};
    Talkatresz c;
    c.tipus = kKinds[pick(std::size(kKinds))];
    c.nev = text();
    c.nev2 = text();
    static const int32_t kLegs[] = {8, 8, 14, 3, 0, 1, 11, 12, 1000, -5, INT32_MAX};
    c.labak = kLegs[pick(std::size(kLegs))];
    const TPoint first = point();
    for (TPoint& p : c.pont) p = chance(80) ? near(first) : point();
    if (chance(40)) {  // a tidy dual-in-line layout
      const int32_t width = pick(5);
      for (int k = 0; k < kPointSlots; ++k) c.pont[k] = {shift(first.x, k % 5), shift(first.y, k < 5 ? 0 : width)};
    }
    c.maxpont = pick(12);
    return c;
  }

  void claim(BoardState& s, int32_t index) {
    const Talkatresz* c = s.placedAt(index);
    for (int k = 0; k < c->maxpont; ++k) s.setOwner(c->pont[k].x, c->pont[k].y, index);
  }

  void fill(BoardState& s) {
    s.uj();
    const int count = chance(20) ? kMaxPlaced : pick(40);
    for (int i = 0; i < count; ++i) {
      s.appendPlaced(component());
      claim(s, i);
    }
    for (int i = pick(5); i > 0; --i) s.setOwner(pick(61), pick(61), pick(300) - 20);  // stale owners
  }

  void movePointer(BoardState& s) {
    if (s.placedcount() > 0 && chance(30)) {
      // Over a leg of some component, where its designator shows.
      const Talkatresz* c = s.placedAt(pick(s.placedcount()));
      const TPoint leg = c->pont[pick(2)];
      s.mousex = shift(0, int64_t{leg.x} * 16 + pick(16));
      s.mousey = shift(0, int64_t{leg.y} * 16 + pick(16));
      if (chance(50)) s.tool = Talkatresz{};
      return;
    }
    switch (pick(8)) {
      case 0:
        s.mousex = -pick(40);
        s.mousey = pick(400);
        break;
      case 1:
        s.mousex = pick(2000) - 500;
        s.mousey = pick(2000) - 500;
        break;
      case 2:
        s.mousex = INT32_MIN + pick(100);
        s.mousey = INT32_MAX - pick(100);
        break;
      case 3:
        s.mousex = shift(s.mousex, pick(5) - 2);
        s.mousey = shift(s.mousey, pick(5) - 2);
        break;  // same hole, mostly
      default:
        s.mousex = pick(800);
        s.mousey = pick(385);
        break;
    }
    if (!s.tool.tipus.empty() && chance(80)) {
      // The preview follows the pointer, as the editor lays it out.
      const TPoint at{s.mousex / 16, s.mousey / 16};
      s.tool.pont[1] = at;
      s.tool.pont[0] = s.firstcol >= 0 ? TPoint{s.firstcol, s.firstrow} : at;
      if (s.tool.tipus == "ic")
        for (int k = 0; k < kPointSlots; ++k) s.tool.pont[k] = {shift(at.x, k % 4), shift(at.y, k < 4 ? 0 : 3)};
    }
  }

  // One change between two frames.
  void change(BoardState& s) {
    switch (pick(14)) {
      case 0: s.tool = chance(30) ? Talkatresz{} : component(); break;
      case 1:
        s.firstcol = chance(50) ? -1 : pick(55) - 2;
        s.firstrow = pick(25) - 2;
        break;
      case 2:
        if (s.appendPlaced(component())) claim(s, s.placedcount() - 1);
        break;
      case 3: s.removePlaced(pick(s.placedcount() + 1)); break;
      case 4:
        if (Talkatresz* c = s.placedAt(pick(s.placedcount() + 1))) c->nev2 = text();
        break;
      case 5:
        if (Talkatresz* c = s.placedAt(pick(s.placedcount() + 1))) c->pont[pick(kPointSlots)] = point();
        break;
      case 6: s.setOwner(pick(51), pick(21), chance(50) ? -1 : pick(s.placedcount() + 1)); break;
      case 7: fill(s); break;
      case 8:
        if (Talkatresz* c = s.placedAt(pick(s.placedcount() + 1))) *c = component();
        break;
      case 9: s.uj(); break;
      case 10: s.tool = Talkatresz{}; break;
      default: break;  // the pointer alone
    }
    movePointer(s);
  }

 private:
  std::mt19937 rng_;
};

// The view's image as it must be: each pixel a zoom x zoom block of the picture,
// mirrored except where the picture has texts, and white where they would show mirrored.
QImage viewOf(const QImage& picture, const QRegion& texts, const ViewTransform& t) {
  QImage view(picture.width() * t.zoom, picture.height() * t.zoom, QImage::Format_RGB32);
  const QImage source = picture.convertToFormat(QImage::Format_RGB32);
  const int pixels = source.width() * source.height();
  std::vector<bool> text(static_cast<size_t>(pixels));
  auto at = [&](int x, int y) {
    return static_cast<size_t>(y) * static_cast<size_t>(source.width()) + static_cast<size_t>(x);
  };
  for (const QRect& r : texts& source.rect())
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) text[at(x, y)] = true;
  for (int y = 0; y < view.height(); ++y) {
    const int row = y / t.zoom;
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(row));
    auto* out = reinterpret_cast<QRgb*>(view.scanLine(y));
    for (int x = 0; x < view.width(); ++x) {
      const int col = x / t.zoom, other = source.width() - 1 - col;
      const bool flip = t.mirrored && !text[at(col, row)];
      const bool hidden = flip && text[at(other, row)];
      out[x] = hidden ? qRgb(255, 255, 255) : in[flip ? other : col];
    }
  }
  return view;
}

// One frame through the fast composition against the reference: the same picture
// and pointer's hole, and outside the reported area the picture as `previous`
// (the last frame, when there was one) left it; `previous` becomes this frame.
void expectFrame(BoardRenderer& renderer, const BoardState& state, const RenderOptions& shown, QImage& fast,
                 QImage& previous) {
  const HoverCell got = renderer.draw(state, fast, shown);
  QImage expected;
  const HoverCell want = referenceDrawit(state, expected, shown);
  EXPECT_EQ(got.col, want.col);
  EXPECT_EQ(got.row, want.row);
  ASSERT_TRUE(fast == expected) << differingPixels(fast, expected) << " pixels differ";
  if (!previous.isNull()) {
    QImage outside = fast.copy();
    QImage before = previous.copy();
    {
      QPainter a(&outside), b(&before);
      for (const QRect& r : renderer.changed()) {
        a.fillRect(r, Qt::black);
        b.fillRect(r, Qt::black);
      }
    }
    EXPECT_TRUE(outside == before);
  }
  previous = fast.copy();
}

// Random frames through the fast composition and the reference; `options` gives
// each frame's view options (and may change nothing). With `ahead`, up to that many
// texts are made ahead between frames, as the window does while it is idle.
// `rearrange`, when given, changes the state further after each frame's change.
void compareRandomFrames(uint32_t seeds, int frames, const std::function<RenderOptions(std::mt19937&)>& options,
                         int ahead = 0,
                         const std::function<void(BoardState&, RandomBoards&, std::mt19937&)>& rearrange = {}) {
  for (uint32_t seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomBoards random(seed);
    std::mt19937 optionRng(seed);
    BoardState state;
    random.fill(state);
    random.movePointer(state);
    BoardRenderer renderer;
    QImage fast;
    QImage previous;
    for (int frame = 0; frame < frames; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options(optionRng), fast, previous));
      random.change(state);
      if (rearrange) rearrange(state, random, optionRng);
      if (ahead > 0) renderer.prepareTexts(state, ahead);
    }
  }
}

TEST(FastComposition, RandomBoardsAndChangesMatchTheReference) {
  compareRandomFrames(12, 30, [](std::mt19937&) { return RenderOptions{}; });
}

TEST(FastComposition, TextsMadeAheadBetweenFramesMatchTheReference) {
  // Passes cut short by changes, and whole passes, of every kind of text.
  for (const int ahead : {3, 2000}) {
    SCOPED_TRACE("ahead " + std::to_string(ahead));
    compareRandomFrames(
        6, 30, [](std::mt19937&) { return RenderOptions{}; }, ahead);
  }
}

TEST(FastComposition, TextsAreMadeAheadAfterTheComponentsChange) {
  struct Case {
    const char* name;
    std::function<void(BoardState&)> change;
    bool pendingAfter;
  };
  const Case cases[] = {
      {"the pointer moves", [](BoardState& s) { s.mousex += 16; }, false},
      {"a wire's name changes", [](BoardState& s) { s.placedAt(0)->nev = "NE556"; }, false},
      {"a component is placed",
       [](BoardState& s) {
         Talkatresz c;
         c.tipus = "led";
         c.nev2 = "D9";
         c.pont[0] = {30, 3};
         c.pont[1] = {31, 3};
         s.appendPlaced(c);
       },
       true},
      {"a component is removed", [](BoardState& s) { s.removePlaced(0); }, true},
      {"a leg moves",
       [](BoardState& s) {
         s.placedAt(0)->pont[0] = {40, 10};
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RandomBoards random(5);
    BoardState state;
    random.fill(state);
    ASSERT_GT(state.placedcount(), 0);
    state.placedAt(0)->tipus = "vezetek";
    BoardRenderer renderer;
    EXPECT_FALSE(renderer.textsPending()) << "nothing drawn yet";
    QImage image;
    renderer.draw(state, image);
    EXPECT_TRUE(renderer.textsPending());
    int calls = 0;
    while (renderer.prepareTexts(state, 16)) ASSERT_LT(++calls, 1000) << "the pass never ends";
    EXPECT_FALSE(renderer.textsPending());
    c.change(state);
    renderer.draw(state, image);
    EXPECT_EQ(renderer.textsPending(), c.pendingAfter);
    QImage expected;
    referenceDrawit(state, expected);
    EXPECT_TRUE(image == expected);
  }
}

// With a netlist the status line names a leg's pin and net ("R1.2 · GND"): a netlist
// coming, or another one, sets the texts made ahead going again, and every leg's
// text is made before the pass ends.
TEST(FastComposition, PinAndNetTextsAreMadeAheadWhenANetlistComes) {
  BoardState state;
  Talkatresz r;
  r.tipus = "ellenallas";
  r.nev2 = "R1";
  r.maxpont = 2;
  r.pont[0] = {3, 4};
  r.pont[1] = {6, 4};
  state.appendPlaced(r);
  state.setOwner(3, 4, 0);
  state.setOwner(6, 4, 0);
  CircuitCache circuit;
  RenderOptions options;
  options.circuit = &circuit;
  BoardRenderer renderer;
  QImage image;
  auto prepareAll = [&] {
    int calls = 0;
    while (renderer.prepareTexts(state, 16)) ASSERT_LT(++calls, 1000) << "the pass never ends";
  };
  renderer.draw(state, image, options);
  prepareAll();
  EXPECT_FALSE(renderer.textsPending());
  for (const char* text : {"GND: R1.2\nVCC: R1.1\n", "GND: R1.1\nOUT: R1.2\n"}) {
    SCOPED_TRACE(text);
    circuit.setNetlist(parseNetlist(text, "net.txt"), {});
    renderer.draw(state, image, options);
    EXPECT_TRUE(renderer.textsPending());
    prepareAll();
    EXPECT_FALSE(renderer.textsPending());
    // Over each leg the picture is the reference's.
    for (const TPoint leg : {r.pont[0], r.pont[1]}) {
      state.mousex = leg.x * kHolePitch + 5;
      state.mousey = leg.y * kHolePitch + 5;
      renderer.draw(state, image, options);
      QImage expected;
      referenceDrawit(state, expected, options);
      EXPECT_TRUE(image == expected);
    }
  }
}

TEST(FastComposition, RandomBoardsWithViewOptionsMatchTheReference) {
  compareRandomFrames(8, 30, [](std::mt19937& rng) {
    const uint32_t bits = rng() % 8;
    // Mostly the same options from one frame to the next, as in the window.
    // The solder side now and then: every text on the parts is drawn afresh.
    const bool mirrored = rng() % 5 == 0;
    return bits < 6 ? RenderOptions{true, true, mirrored} : RenderOptions{(bits & 1) != 0, (bits & 2) != 0, mirrored};
  });
}

// The holes of a highlighted net are put back from copies of how they were last
// composed: the pointer goes round a few legs again and again, so that their nets
// come back many times, and between the rounds the board, the owners, the tool, the
// pending end or the side change, after which no copy from before may show.
TEST(FastComposition, NetsHighlightedAgainAfterChangesMatchTheReference) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomBoards random(seed);
    BoardState state;
    random.fill(state);
    BoardRenderer renderer;
    QImage fast;
    QImage previous;
    RenderOptions options{true, seed % 2 == 0};
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      std::vector<TPoint> legs;
      for (int k = 0; k < 4 && state.placedcount() > 0; ++k) {
        const Talkatresz* c = state.placedAt(random.pick(state.placedcount()));
        legs.push_back(c->pont[static_cast<size_t>(random.pick(2))]);
      }
      legs.push_back({random.pick(51), random.pick(21)});  // a free hole's strip
      for (int visit = 0; visit < 3 * static_cast<int>(legs.size()); ++visit) {
        const TPoint at = legs[static_cast<size_t>(visit) % legs.size()];
        state.mousex = RandomBoards::shift(0, int64_t{at.x} * kHolePitch + random.pick(kHolePitch));
        state.mousey = RandomBoards::shift(0, int64_t{at.y} * kHolePitch + random.pick(kHolePitch));
        ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
      }
      switch (random.pick(5)) {
        case 0: options.mirroredView = !options.mirroredView; break;
        case 1: state.setOwner(random.pick(51), random.pick(21), random.pick(state.placedcount() + 1) - 1); break;
        case 2:
          state.firstcol = random.chance(50) ? -1 : random.pick(51);
          state.firstrow = random.pick(21);
          break;
        default: random.change(state); break;
      }
      state.tool = Talkatresz{};  // the select tool, which highlights the pointer's net
      ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
    }
  }
}

// The pointer stays on one strip while wires come and go without a hole changing
// owner: its net keeps its name (its lowest strip) or takes another, grows and
// shrinks, and every strip that joined or left it must change colour.
TEST(FastComposition, ANetChangingUnderAStillPointerMatchesTheReference) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomBoards random(seed);
    BoardState state;
    random.fill(state);
    state.tool = Talkatresz{};
    state.firstcol = -1;
    const TPoint pointer{random.pick(51), random.pick(21)};
    state.mousex = pointer.x * kHolePitch + 8;
    state.mousey = pointer.y * kHolePitch + 8;
    CircuitCache circuit;
    RenderOptions options{true, seed % 2 == 0};
    options.circuit = &circuit;
    BoardRenderer renderer;
    QImage fast;
    QImage previous;
    ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
    TPoint reach = pointer;
    for (int change = 0; change < 24; ++change) {
      SCOPED_TRACE("change " + std::to_string(change));
      if (random.chance(30) && state.placedcount() > 0) {
        ASSERT_TRUE(state.removePlaced(state.placedcount() - 1));
      } else {
        // From a strip the net already has, or from anywhere, to anywhere.
        const TPoint from = random.chance(60) ? reach : TPoint{random.pick(51), random.pick(21)};
        reach = {random.pick(51), random.pick(21)};
        if (!state.appendPlaced(test::twoPoint("vezetek", from, reach))) break;
      }
      ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
    }
  }
}

// The status line's leg count ("· 2 láb") is kept as a text per count once made: in
// another language every count must be made again, also those made before, and the
// one shown when the language changes under a still pointer.
TEST(FastComposition, TheNetsLegCountFollowsTheLanguage) {
  struct Restore {
    Language was = currentLanguage();
    ~Restore() { setCurrentLanguage(was); }
  } restore;
  BoardState state;
  const Talkatresz parts[] = {test::twoPoint("ellenallas", {10, 1}, {10, 7}, "R1"),
                              test::twoPoint("ellenallas", {10, 2}, {16, 2}, "R2")};
  for (const Talkatresz& c : parts) {
    const int32_t index = state.placedcount();
    ASSERT_TRUE(state.appendPlaced(c));
    for (int k = 0; k < c.maxpont; ++k) state.setOwner(c.pont[k].x, c.pont[k].y, index);
  }
  BoardRenderer renderer;
  QImage fast;
  QImage previous;
  const RenderOptions options{true, false};
  for (const Language language : {Language::Hungarian, Language::English, Language::Hungarian}) {
    setCurrentLanguage(language);
    // Two legs, one, none: each a count of its own; back on two, where the next
    // language begins.
    for (const TPoint at : {TPoint{10, 1}, TPoint{16, 2}, TPoint{30, 0}, TPoint{10, 1}}) {
      SCOPED_TRACE(std::string(languageCode(language)) + " " + std::to_string(at.x) + ":" + std::to_string(at.y));
      state.mousex = at.x * kHolePitch + 8;
      state.mousey = at.y * kHolePitch + 8;
      ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
    }
  }
}

// Prepares every hole's area ahead; the picture must keep every pixel.
void prepareAllHoles(BoardRenderer& renderer, QImage& picture) {
  const QImage before = picture.copy();
  int calls = 0;
  while (renderer.prepareHoles(picture, 16)) ASSERT_LT(++calls, 1000) << "the pass never ends";
  EXPECT_FALSE(renderer.holesPending());
  ASSERT_TRUE(picture == before) << differingPixels(picture, before) << " pixels changed";
}

// The holes' areas made ahead while the window is idle stand beside the picture:
// random changes, each followed by a movement of the pointer alone (after which the
// pass begins), with passes cut short and whole ones, and the view options changing
// now and then. Every frame is the reference's, and a pass leaves the picture as it was.
TEST(FastComposition, HolesMadeAheadBetweenFramesMatchTheReference) {
  for (const int ahead : {7, 5000}) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE("ahead " + std::to_string(ahead) + ", seed " + std::to_string(seed));
      RandomBoards random(seed);
      std::mt19937 rng(seed);
      BoardState state;
      random.fill(state);
      BoardRenderer renderer;
      QImage fast;
      QImage previous;
      RenderOptions options{true, true};
      for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (rng() % 6 == 0) options.netHighlight = !options.netHighlight;
        if (rng() % 9 == 0) options.mirroredView = !options.mirroredView;
        random.change(state);
        ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
        random.movePointer(state);
        ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
        const QImage before = fast.copy();
        renderer.prepareHoles(fast, ahead);
        ASSERT_TRUE(fast == before) << differingPixels(fast, before) << " pixels changed by the pass";
      }
    }
  }
}

// An edit after a whole pass, and its undoing: the areas made for the board before
// it may not show over the holes the edit changed, with the net highlighted or not.
TEST(FastComposition, HolesMadeAheadDoNotOutliveAnEdit) {
  struct Case {
    const char* name;
    bool netHighlight;
    std::function<void(BoardState&)> edit;
  };
  const Case cases[] = {
      {"a wire's end moved", false,
       [](BoardState& s) {
         s.placedAt(0)->pont[1] = {12, 6};
       }},
      {"a wire's end moved, the net highlighted", true,
       [](BoardState& s) {
         s.placedAt(0)->pont[1] = {12, 6};
       }},
      {"a component removed, the net highlighted", true, [](BoardState& s) { s.removePlaced(1); }},
      {"an owner changed", true, [](BoardState& s) { s.setOwner(11, 6, -1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardState state;
    Talkatresz wire;
    wire.tipus = "vezetek";
    wire.maxpont = 2;
    wire.ketpontos = 1;
    wire.pont[0] = {10, 3};
    wire.pont[1] = {10, 6};
    state.appendPlaced(wire);
    Talkatresz led;
    led.tipus = "led";
    led.nev2 = "D1";
    led.maxpont = 2;
    led.ketpontos = 1;
    led.pont[0] = {11, 6};
    led.pont[1] = {13, 9};
    state.appendPlaced(led);
    for (int i = 0; i < 2; ++i)
      for (const TPoint p : {state.placedAt(i)->pont[0], state.placedAt(i)->pont[1]}) state.setOwner(p.x, p.y, i);
    const BoardState original = state;
    const RenderOptions options{c.netHighlight, false};
    BoardRenderer renderer;
    QImage fast;
    QImage previous;
    for (const bool undo : {false, true}) {
      SCOPED_TRACE(undo ? "undone" : "edited");
      state.mousex = 2;
      state.mousey = 2;
      ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
      state.mousex = 20;
      ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
      ASSERT_NO_FATAL_FAILURE(prepareAllHoles(renderer, fast));
      if (undo)
        state = original;
      else
        c.edit(state);
      for (int col = 8; col <= 15; ++col)
        for (int row = 2; row <= 10; ++row) {
          SCOPED_TRACE("hole " + std::to_string(col) + ":" + std::to_string(row));
          state.mousex = col * kHolePitch + 8;
          state.mousey = row * kHolePitch + 8;
          ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
        }
    }
  }
}

// The pass begins after a picture that left the scene as it was, or composed it
// whole, and again when the net's colour comes to be needed; not while a component
// follows the pointer, which changes the scene at every movement.
TEST(FastComposition, HolesAreMadeAheadOnlyWhileTheSceneStays) {
  RandomBoards random(3);
  BoardState state;
  random.fill(state);
  state.tool = Talkatresz{};
  state.mousex = 40;
  state.mousey = 40;
  BoardRenderer renderer;
  QImage image;
  EXPECT_FALSE(renderer.holesPending()) << "nothing drawn yet";
  renderer.draw(state, image);
  EXPECT_TRUE(renderer.holesPending()) << "composed whole";
  ASSERT_NO_FATAL_FAILURE(prepareAllHoles(renderer, image));

  struct Step {
    const char* name;
    std::function<void(BoardState&, RenderOptions&)> change;
    bool pendingAfter;
  };
  const Step steps[] = {
      {"the pointer moves", [](BoardState& s, RenderOptions&) { s.mousex += 16; }, false},
      {"the net highlighted",
       [](BoardState& s, RenderOptions& o) {
         o.netHighlight = true;
         s.mousex += 16;
       },
       true},
      {"a component follows the pointer",
       [](BoardState& s, RenderOptions&) {
         s.tool.tipus = "ellenallas";
         s.tool.pont[0] = {3, 3};
         s.tool.pont[1] = {6, 3};
         s.mousex += 16;
       },
       false},
      {"and further",
       [](BoardState& s, RenderOptions&) {
         s.tool.pont[0] = {4, 3};
         s.tool.pont[1] = {7, 3};
         s.mousex += 16;
       },
       false},
      {"it stays while the pointer moves within its hole", [](BoardState& s, RenderOptions&) { s.mousex += 1; }, true},
  };
  RenderOptions options;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(state, options);
    renderer.draw(state, image, options);
    EXPECT_EQ(renderer.holesPending(), step.pendingAfter);
    ASSERT_NO_FATAL_FAILURE(prepareAllHoles(renderer, image));
    QImage expected;
    referenceDrawit(state, expected, options);
    EXPECT_TRUE(image == expected);
  }
}

// A group outlined (also naming components no longer placed), dragged or pasted
// records floating over everything, a rubber band and the hole cursor, each
// coming and going between frames.
TEST(FastComposition, RandomBoardsWithRearrangingMatchTheReference) {
  const auto rearrange = [](BoardState& s, RandomBoards& random, std::mt19937& rng) {
    const auto pick = [&](int n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
    switch (pick(6)) {
      case 0: {
        s.group.clear();
        for (int32_t i = 0; i < s.placedcount() + 2; ++i)
          if (pick(3) == 0) s.group.push_back(i);
        break;
      }
      case 1:
        s.floating.clear();
        for (int n = pick(4); n > 0; --n) s.floating.push_back(random.component());
        break;
      case 2:
        s.bandcol = pick(3) == 0 ? -1 : pick(51);
        s.bandrow = pick(21);
        break;
      case 3:
        s.cursorcol = pick(3) == 0 ? -1 : pick(51);
        s.cursorrow = pick(21);
        break;
      default: break;
    }
  };
  compareRandomFrames(
      6, 30,
      [](std::mt19937& rng) {
        return rng() % 4 == 0 ? RenderOptions{true, true} : RenderOptions{};
      },
      0, rearrange);
}

// A rubber band dragged over a board as a hand drags it: its corner fixed, the
// pointer mostly going to a neighbouring hole (the band growing, shrinking and
// turning over its corner), now and then jumping or leaving the board, with the
// hole cursor and a group's outlines under and over its frame.
TEST(FastComposition, ARubberBandFollowingThePointerMatchesTheReference) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomBoards random(seed);
    BoardState state;
    random.fill(state);
    state.tool = Talkatresz{};
    state.bandcol = random.pick(51);
    state.bandrow = random.pick(21);
    int32_t col = state.bandcol, row = state.bandrow;
    BoardRenderer renderer;
    QImage fast, previous;
    for (int frame = 0; frame < 60; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      switch (random.pick(20)) {
        case 0:
          col = random.pick(61) - 5;
          row = random.pick(31) - 5;
          break;
        case 1:
          state.cursorcol = random.chance(50) ? -1 : random.pick(51);
          state.cursorrow = random.pick(21);
          break;
        case 2:
          state.group.clear();
          for (int32_t i = 0; i < state.placedcount(); ++i)
            if (random.chance(30)) state.group.push_back(i);
          break;
        case 3: break;  // within the same hole
        default:
          col += random.pick(3) - 1;
          row += random.pick(3) - 1;
          break;
      }
      state.mousex = col * kHolePitch + random.pick(kHolePitch);
      state.mousey = row * kHolePitch + random.pick(kHolePitch);
      const RenderOptions options = seed % 2 == 0 ? RenderOptions{true, true} : RenderOptions{};
      ASSERT_NO_FATAL_FAILURE(expectFrame(renderer, state, options, fast, previous));
    }
  }
}

TEST(FastComposition, TheViewTransformsOnlyWhatChangedAndKeepsTextsReadable) {
  RandomBoards random(7);
  BoardState state;
  random.fill(state);
  BoardRenderer renderer;
  QImage picture;
  ViewPicture view;
  const ViewTransform transforms[] = {{1, false}, {2, true}, {3, false}, {1, true}, {4, true}};
  int frame = 0;
  for (const ViewTransform& t : transforms) {
    for (int i = 0; i < 6; ++i, ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      // The pointer over the board most of the time, so the status texts come and go.
      state.mousex = random.chance(80) ? (frame * 37) % 800 : -100;
      state.mousey = (frame * 53) % 385;
      renderer.draw(state, picture, RenderOptions{true, true});
      const QImage before = view.image().copy();
      const QRegion changed = view.update(picture, renderer.changed(), renderer.textArea(), t);
      const QImage want = viewOf(picture, renderer.textArea(), t);
      ASSERT_TRUE(view.image() == want) << differingPixels(view.image(), want) << " pixels differ";
      if (i > 0) {
        QImage outside = view.image().copy(), was = before;
        {
          QPainter a(&outside), b(&was);
          for (const QRect& r : changed) {
            a.fillRect(r, Qt::black);
            b.fillRect(r, Qt::black);
          }
        }
        EXPECT_TRUE(outside == was);
      }
      random.change(state);
    }
  }
  EXPECT_TRUE(transformedPicture(picture, {2, true}) == viewOf(picture, {}, {2, true}));
}

TEST(FastComposition, TheViewWorksOutWhatShowsAndTheRestWhenItComesIntoView) {
  RandomBoards random(11);
  BoardState state;
  random.fill(state);
  BoardRenderer renderer;
  QImage picture;
  ViewPicture view;
  // What the scroll area shows of the view, then a part scrolled into view later.
  struct Case {
    ViewTransform t;
    QRect shown;
    QRect later;
  };
  const Case cases[] = {
      {{4, false}, {0, 0, 800, 400}, {2400, 1140, 800, 400}},   // the status line comes into view
      {{4, true}, {2402, 0, 798, 398}, {0, 1100, 900, 440}},    // from the solder side
      {{2, true}, {401, 203, 777, 355}, {-5, -5, 3000, 3000}},  // odd edges, partial cells
      {{1, false}, {0, 0, 800, 385}, {}},                       // everything shows
      {{3, false}, {}, {0, 0, 1200, 600}},                      // nothing shows (a hidden window)
  };
  int frame = 0;
  for (const Case& c : cases) {
    for (int i = 0; i < 6; ++i, ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      state.mousex = random.chance(80) ? (frame * 37) % 800 : -100;
      state.mousey = (frame * 53) % 385;
      renderer.draw(state, picture, RenderOptions{true, true});
      view.update(picture, renderer.changed(), renderer.textArea(), c.t, c.shown);
      const QImage want = viewOf(picture, renderer.textArea(), c.t);
      const QRect shown = c.shown & want.rect();
      if (!shown.isEmpty()) {
        ASSERT_TRUE(view.image().copy(shown) == want.copy(shown));
      }
      random.change(state);
    }
    const QImage want = viewOf(picture, renderer.textArea(), c.t);
    view.reveal(picture, c.later);
    const QRect later = c.later & want.rect();
    if (!later.isEmpty()) {
      EXPECT_TRUE(view.image().copy(later) == want.copy(later));
    }
    view.reveal(picture);
    EXPECT_FALSE(view.waiting());
    EXPECT_TRUE(view.image() == want) << differingPixels(view.image(), want) << " pixels differ";
  }
}

TEST(FastComposition, TheDesignatorStandsOnWhatTheLastDrawingLeft) {
  // Bold after any "ic", its background the brush the last drawing set, or the
  // status line's when nothing was drawn; then a change of the last kind alone.
  const char* const kKinds[] = {"vezetek", "ellenallas", "kondenzator", "led", "ic", "tranzisztor", ""};
  for (const char* first : kKinds) {
    for (const char* last : kKinds) {
      SCOPED_TRACE(std::string(first) + " then " + last);
      BoardState state;
      Talkatresz pointed;
      pointed.tipus = first;
      pointed.nev = "NE555";
      pointed.nev2 = "\xD5R12";
      pointed.labak = 4;
      pointed.pont[0] = {3, 22};
      pointed.pont[1] = {5, 22};
      pointed.pont[2] = {3, 24};
      pointed.pont[3] = {5, 24};
      state.appendPlaced(pointed);
      state.setOwner(3, 22, 0);
      Talkatresz other = pointed;
      other.tipus = last;
      other.pont[0] = {20, 3};
      other.pont[1] = {23, 3};
      state.appendPlaced(other);
      state.mousex = 3 * 16 + 2;
      state.mousey = 22 * 16 + 15;
      BoardRenderer renderer;
      QImage fast, expected;
      for (int step = 0; step < 2; ++step) {
        renderer.draw(state, fast);
        referenceDrawit(state, expected);
        EXPECT_TRUE(fast == expected) << differingPixels(fast, expected) << " pixels differ, step " << step;
        state.placedAt(1)->tipus = "led";
        state.setOwner(50, 20, 1);  // the last hole taken: the coordinates' box turns yellow
      }
    }
  }
}

TEST(FastComposition, NothingChangesWhenThePointerStaysInItsHole) {
  RandomBoards random(99);
  BoardState state;
  random.fill(state);
  state.tool = random.component();
  state.tool.tipus = "ellenallas";
  state.mousex = 100;
  state.mousey = 100;
  BoardRenderer renderer;
  QImage image;
  renderer.draw(state, image);
  state.mousex = 111;
  state.mousey = 97;
  renderer.draw(state, image);
  EXPECT_TRUE(renderer.changed().isEmpty());
  state.mousex = 120;
  renderer.draw(state, image);
  EXPECT_FALSE(renderer.changed().isEmpty());
}

TEST(FastComposition, APictureChangedByAnyoneElseIsComposedWhole) {
  RandomBoards random(7);
  BoardState state;
  random.fill(state);
  QImage expected;
  referenceDrawit(state, expected);

  struct Case {
    const char* name;
    std::function<void(QImage&)> meddle;
  };
  const Case cases[] = {
      {"a pixel written", [](QImage& i) { i.setPixel(400, 200, qRgb(1, 2, 3)); }},
      {"painted over", [](QImage& i) { i.fill(Qt::red); }},
      {"another picture", [](QImage& i) { i = QImage(kViewWidth, kViewHeight, QImage::Format_RGB32); }},
      {"a copy kept elsewhere",
       [](QImage& i) {
         QImage other = i;
         other.setPixel(1, 1, 0);
       }},
      {"wrong size", [](QImage& i) { i = QImage(10, 10, QImage::Format_ARGB32); }},
  };
  BoardRenderer renderer;
  QImage image;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderer.draw(state, image);
    c.meddle(image);
    renderer.draw(state, image);
    EXPECT_TRUE(image == expected);
  }
}

}  // namespace
}  // namespace morvik
