#include "render/BoardRenderer.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "render/Canvas.h"
#include "render/Colours.h"
#include "render/ComponentDrawing.h"
#include "render/PixelRuns.h"
#include "render/QtText.h"
#include "render/RunRecorder.h"
#include "render/ShownText.h"

namespace morvik {
namespace {

const QRect kView(0, 0, kViewWidth, kViewHeight);

// Past this many changed areas, or this share of the picture, a change is composed
// whole: cheaper than working out and composing many areas.
constexpr size_t kMostAreas = 48;
constexpr qint64 kWholeAbove = qint64{kViewWidth} * kViewHeight / 2;

enum HoleColour : uint8_t { kFreeHole, kTakenHole, kPointerHole, kPendingHole, kNetHole };
constexpr QRgb kHoleRgb[] = {colours::white, colours::yellow, colours::green, colours::blue, colours::cyan};
constexpr int kHoles = kBoardColumns * kBoardRows;

// The strips and every hole free: the part of the picture that never changes. It
// repeats every column and every band: one strip with its three holes is drawn by
// the canvas and laid side by side (column 50 falls outside the view), with white
// below the last band.
const QImage& boardBase() {
  static const QImage base = [] {
    constexpr int kCellWidth = kHolePitch, kCellHeight = kRowsPerStrip * kHolePitch;
    static_assert(kViewWidth % kCellWidth == 0 && kViewWidth / kCellWidth < kBoardColumns);
    static_assert(kStripBands * kRowsPerStrip == kBoardRows && kStripBands * kCellHeight <= kViewHeight);
    QImage cell(kCellWidth, kCellHeight, QImage::Format_RGB32);
    {
      Canvas canvas(cell);
      canvas.setPen(colours::grey, 1);
      canvas.rectangle(stripBox(0, 0));
      canvas.setPen(colours::black, 1);
      for (int32_t row = 0; row < kRowsPerStrip; ++row) {
        canvas.setBrushSolid(colours::white);
        canvas.ellipse(holeDiscBox(0, row));
      }
    }
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    image.fill(QColor(colours::white));
    for (int y = 0; y < kStripBands * kCellHeight; ++y) {
      const auto* pattern = reinterpret_cast<const QRgb*>(cell.constScanLine(y % kCellHeight));
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < kViewWidth; x += kCellWidth) std::memcpy(line + x, pattern, kCellWidth * sizeof(QRgb));
    }
    return image;
  }();
  return base;
}

QRect holeRect(int col, int row) { return QRect(kHolePitch * col + 4, kHolePitch * row + 4, 8, 8) & kView; }

enum class Kind : uint8_t { None, Wire, Resistor, Capacitor, Led, Ic };

Kind kindOf(const std::string& tipus) {
  if (tipus == "ic") return Kind::Ic;
  if (tipus == "vezetek") return Kind::Wire;
  if (tipus == "ellenallas") return Kind::Resistor;
  if (tipus == "kondenzator") return Kind::Capacitor;
  if (tipus == "led") return Kind::Led;
  return Kind::None;
}

// What a component's drawing depends on.
struct ComponentKey {
  Kind kind = Kind::None;
  std::array<TPoint, kPointSlots> pont{};
  int32_t labak = 0;
  std::string nev;

  static ComponentKey of(const Talkatresz& c) {
    ComponentKey k;
    k.kind = kindOf(c.tipus);
    k.pont = c.pont;
    k.labak = c.labak;
    if (k.kind == Kind::Ic) k.nev = shownBytes(c.nev);
    return k;
  }
  bool drawsSame(const Talkatresz& c) const {
    if (kindOf(c.tipus) != kind) return false;
    switch (kind) {
      case Kind::None: return true;
      case Kind::Ic: {
        if (c.labak != labak || shownBytes(c.nev) != nev) return false;
        const int used = std::clamp<int32_t>(labak, 1, kPointSlots);
        return std::equal(pont.begin(), pont.begin() + used, c.pont.begin());
      }
      default: return c.pont[0] == pont[0] && c.pont[1] == pont[1];
    }
  }
};

struct ComponentPicture {
  ComponentKey key;
  RecordedDrawing drawing;
  StateEffect effect;
};

struct StatusKey {
  bool shown = false;
  HoverCell hover;
  uint8_t lastHole = kFreeHole;  // the brush behind the coordinates
  bool operator==(const StatusKey& o) const {
    return shown == o.shown && hover.col == o.hover.col && hover.row == o.hover.row && lastHole == o.lastHole;
  }
};

struct DesignatorKey {
  bool shown = false;
  std::string text;
  CanvasState state;  // bold and brush matter; the rest is set or unused
  bool operator==(const DesignatorKey&) const = default;
};

struct NetNoteKey {
  bool shown = false;
  Coord x = 0;
  int32_t legs = 0;
  bool operator==(const NetNoteKey&) const = default;
};

// What the view options worked out for one picture.
struct Circuit {
  std::optional<Connectivity> board;  // only when an option needs it
  int32_t net = -1;                   // highlighted
};

}  // namespace

struct BoardRenderer::Scene {
  Scene() : recorder(masks, kViewWidth, kViewHeight) {}

  TextMasks masks;
  RunRecorder recorder;

  bool valid = false;  // the members below describe the picture with key `pictureKey`
  qint64 pictureKey = 0;
  std::array<uint8_t, kHoles> holes{};
  StatusKey statusKey;
  RecordedDrawing status;
  CanvasState afterStatus;
  std::vector<ComponentPicture> placed;
  bool toolShown = false;
  ComponentPicture tool;
  DesignatorKey designatorKey;
  RecordedDrawing designator;
  Coord coordinatesEnd = 0;  // where the status line's texts end; 0 when not shown
  Coord designatorEnd = 0;
  NetNoteKey netNoteKey;
  RecordedDrawing netNote;
  std::vector<TPoint> shortedKey;
  RecordedDrawing shortMarks;

  // What changed since the picture was last composed, until it is too much to
  // be worth listing.
  std::vector<QRect> dirty;
  qint64 dirtyArea = 0;
  bool dirtyWhole = false;

  void record(ComponentPicture& p, const Talkatresz& c) {
    p.key = ComponentKey::of(c);
    recorder.begin(p.drawing, CanvasState{});
    drawalkatresz(c, recorder);
    p.effect = recorder.effect();
  }

  void markDirty(const QRect& given) {
    const QRect r = given & kView;
    if (r.isEmpty() || dirtyWhole) return;
    dirtyArea += qint64{r.width()} * r.height();
    dirty.push_back(r);
    if (dirty.size() > kMostAreas || dirtyArea > kWholeAbove) dirtyWhole = true;
  }

  void updateHoles(const BoardState& state, const Circuit& circuit, HoverCell& hover, bool track);
  void updateStatus(const HoverCell& hover, bool track);
  void updatePlaced(const BoardState& state);
  void updateTool(const BoardState& state, bool track);
  void updateDesignator(const BoardState& state, bool track);
  void updateNetNote(const Circuit& circuit, bool track);
  void updateShortMarks(const BoardState& state, const RenderOptions& options, const Circuit& circuit, bool track);
  void compose(uchar* bits, qsizetype bytesPerLine, const QRect& area) const;
};

void BoardRenderer::Scene::updateHoles(const BoardState& state, const Circuit& circuit, HoverCell& hover, bool track) {
  const int32_t pc = pixelToHole(state.mousex);
  const int32_t pr = pixelToHole(state.mousey);
  size_t i = 0;
  for (int32_t col = 0; col < kBoardColumns; ++col) {
    for (int32_t row = 0; row < kBoardRows; ++row, ++i) {
      uint8_t colour = state.owner(col, row) >= 0 ? kTakenHole : kFreeHole;
      if (circuit.net >= 0 && circuit.board->netAt(col, row) == circuit.net) colour = kNetHole;
      if (col == pc && row == pr) {
        colour = kPointerHole;
        hover = {col, row};
      }
      if (col == state.firstcol && row == state.firstrow) {
        colour = kPendingHole;
        hover = {col, row};
      }
      if (track && colour != holes[i]) markDirty(holeRect(col, row));
      holes[i] = colour;
    }
  }
}

void BoardRenderer::Scene::updateStatus(const HoverCell& hover, bool track) {
  StatusKey key{hover.col >= 0, hover, holes[kHoles - 1]};
  if (!key.shown) key.hover = {};
  if (track && key == statusKey) return;
  markDirty(status.bounds);
  statusKey = key;
  // The state the holes left: black pen, the last hole's brush, the default font.
  recorder.begin(status, CanvasState{colours::black, 1, false, kHoleRgb[key.lastHole], colours::black, false});
  if (key.shown) {
    recorder.setFontColour(colours::black);
    const QString coordinates = QString::number(hover.col) + QLatin1Char(':') + QString::number(hover.row);
    recorder.text(kCoordinatesX, kTextY, coordinates);
    coordinatesEnd = kCoordinatesX + recorder.textWidth(coordinates);
  } else {
    coordinatesEnd = 0;
    recorder.setBrushClear();
    recorder.fill(kStatusBox);
  }
  afterStatus = recorder.state();
  markDirty(status.bounds);
}

void BoardRenderer::Scene::updatePlaced(const BoardState& state) {
  const std::span<const Talkatresz> now = state.placedComponents();
  const size_t n = now.size(), m = placed.size();
  // Components are only ever appended, removed or all replaced, so what changed
  // lies between an unchanged beginning and an unchanged end; those keep their
  // pixels and their order, which is all the picture depends on.
  size_t prefix = 0;
  while (prefix < n && prefix < m && placed[prefix].key.drawsSame(now[prefix])) ++prefix;
  size_t suffix = 0;
  while (suffix < n - prefix && suffix < m - prefix && placed[m - 1 - suffix].key.drawsSame(now[n - 1 - suffix]))
    ++suffix;
  if (prefix == n && prefix == m) return;

  for (size_t i = prefix; i < m - suffix; ++i) markDirty(placed[i].drawing.bounds);
  std::vector<ComponentPicture> middle;
  middle.reserve(n - prefix - suffix);
  for (size_t i = prefix; i < n - suffix; ++i) {
    middle.emplace_back();
    record(middle.back(), now[i]);
    markDirty(middle.back().drawing.bounds);
  }
  std::vector<ComponentPicture> tail(std::make_move_iterator(placed.end() - static_cast<std::ptrdiff_t>(suffix)),
                                     std::make_move_iterator(placed.end()));
  placed.resize(prefix);
  for (ComponentPicture& p : middle) placed.push_back(std::move(p));
  for (ComponentPicture& p : tail) placed.push_back(std::move(p));
}

void BoardRenderer::Scene::updateTool(const BoardState& state, bool track) {
  const bool shown = !state.tool.tipus.empty();
  if (track && shown == toolShown && (!shown || tool.key.drawsSame(state.tool))) return;
  if (toolShown) markDirty(tool.drawing.bounds);
  toolShown = shown;
  if (shown) {
    record(tool, state.tool);
    markDirty(tool.drawing.bounds);
  } else {
    tool.drawing.clear();
  }
}

void BoardRenderer::Scene::updateDesignator(const BoardState& state, bool track) {
  DesignatorKey key;
  const int32_t pc = pixelToHole(state.mousex);
  const int32_t pr = pixelToHole(state.mousey);
  if (state.tool.tipus.empty() && BoardState::inGrid(pc, pr)) {
    if (const Talkatresz* under = state.placedAt(state.owner(pc, pr))) {
      key.shown = true;
      key.text = shownBytes(under->nev2);
      // The canvas as the drawings before it left it.
      key.state = afterStatus;
      for (const ComponentPicture& p : placed) p.effect.applyTo(key.state);
      key.state.fontColour = colours::green;
      key.state.penColour = 0;
      key.state.penWidth = 1;
    }
  }
  if (track && key == designatorKey) return;
  markDirty(designator.bounds);
  designatorKey = key;
  recorder.begin(designator, key.state);
  designatorEnd = 0;
  if (key.shown) {
    const QString text = fromCp1250(key.text);
    recorder.text(kDesignatorX, kTextY, text);
    designatorEnd = kDesignatorX + recorder.textWidth(text);
  }
  markDirty(designator.bounds);
}

void BoardRenderer::Scene::updateNetNote(const Circuit& circuit, bool track) {
  NetNoteKey key;
  if (circuit.net >= 0) key = {true, std::max(coordinatesEnd, designatorEnd), circuit.board->legCount(circuit.net)};
  if (track && key == netNoteKey) return;
  markDirty(netNote.bounds);
  netNoteKey = key;
  recorder.begin(netNote, CanvasState{});
  if (key.shown) drawNetNote(recorder, key.x, key.legs);
  markDirty(netNote.bounds);
}

void BoardRenderer::Scene::updateShortMarks(const BoardState& state, const RenderOptions& options,
                                            const Circuit& circuit, bool track) {
  std::vector<TPoint> shorted;
  if (options.shorts)
    shorted = shortedHoles(state.placedComponents(), findShorts(state.placedComponents(), *circuit.board));
  if (track && shorted == shortedKey) return;
  markDirty(shortMarks.bounds);
  shortedKey = std::move(shorted);
  recorder.begin(shortMarks, CanvasState{});
  drawShortMarks(recorder, shortedKey);
  markDirty(shortMarks.bounds);
}

void BoardRenderer::Scene::compose(uchar* bits, qsizetype bytesPerLine, const QRect& area) const {
  const QImage& base = boardBase();
  const size_t rowBytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
  for (int y = area.top(); y <= area.bottom(); ++y)
    std::memcpy(bits + y * bytesPerLine + static_cast<size_t>(area.left()) * sizeof(QRgb),
                base.constScanLine(y) + static_cast<size_t>(area.left()) * sizeof(QRgb), rowBytes);

  const DiscPixels& disc = RunRecorder::disc();
  const int firstCol = std::max(0, (area.left() - 11) / kHolePitch);
  const int lastCol = std::min(kBoardColumns - 1, (area.right() - 4) / kHolePitch);
  const int firstRow = std::max(0, (area.top() - 11) / kHolePitch);
  const int lastRow = std::min(kBoardRows - 1, (area.bottom() - 4) / kHolePitch);
  for (int col = firstCol; col <= lastCol; ++col)
    for (int row = firstRow; row <= lastRow; ++row) {
      const uint8_t colour = holes[static_cast<size_t>(col) * kBoardRows + static_cast<size_t>(row)];
      if (colour != kFreeHole)
        paintDiscPart(bits, bytesPerLine, disc.inside, kHolePitch * col + 4, kHolePitch * row + 4, kHoleRgb[colour],
                      area);
    }

  auto paint = [&](const RecordedDrawing& d) {
    if (d.bounds.intersects(area)) paintSteps(bits, bytesPerLine, d.steps, disc, area);
  };
  paint(status);
  for (const ComponentPicture& p : placed) paint(p.drawing);
  if (toolShown) paint(tool.drawing);
  paint(designator);
  paint(netNote);
  paint(shortMarks);
}

BoardRenderer::BoardRenderer() : scene_(std::make_unique<Scene>()) {}
BoardRenderer::~BoardRenderer() = default;

HoverCell BoardRenderer::draw(const BoardState& state, QImage& image, const RenderOptions& options) {
  Scene& s = *scene_;
  if (image.width() != kViewWidth || image.height() != kViewHeight || image.format() != QImage::Format_RGB32) {
    image = QImage(kViewWidth, kViewHeight, QImage::Format_RGB32);
  }
  // The areas to compose again are worked out against the scene the picture
  // shows; a picture this renderer did not leave as it is gets composed whole.
  const bool track = s.valid;
  s.dirty.clear();
  s.dirtyArea = 0;
  s.dirtyWhole = !s.valid || image.cacheKey() != s.pictureKey;

  Circuit circuit;
  if (options.netHighlight || options.shorts) {
    circuit.board.emplace(state.placedComponents());
    circuit.net = highlightedNet(state, options, *circuit.board);
  }
  HoverCell hover;
  s.updateHoles(state, circuit, hover, track);
  s.updateStatus(hover, track);
  s.updatePlaced(state);
  s.updateTool(state, track);
  s.updateDesignator(state, track);
  s.updateNetNote(circuit, track);
  s.updateShortMarks(state, options, circuit, track);

  if (s.dirtyWhole) {
    changed_ = QRegion(kView);
  } else {
    changed_ = QRegion();
    for (const QRect& r : s.dirty) changed_ += r;
  }
  if (!changed_.isEmpty()) {
    uchar* bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    for (const QRect& r : changed_) s.compose(bits, bpl, r);
  }
  s.valid = true;
  s.pictureKey = image.cacheKey();
  return hover;
}

QRegion BoardRenderer::textArea() const {
  QRegion area;
  for (const RecordedDrawing* d : {&scene_->status, &scene_->designator, &scene_->netNote})
    if (!d->bounds.isEmpty()) area += d->bounds;
  return area;
}

HoverCell drawit(const BoardState& state, QImage& image, const RenderOptions& options) {
  return BoardRenderer().draw(state, image, options);
}

}  // namespace morvik
