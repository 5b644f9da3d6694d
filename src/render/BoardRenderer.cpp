#include "render/BoardRenderer.h"

#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Message.h"
#include "board/Kinds.h"
#include "board/Pins.h"
#include "render/AreaRegion.h"
#include "render/ArrangeMarks.h"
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
// Recoloured holes are cheap to bring up to date (most are put back from a copy) and
// are sent to the screen a strip at a time; past this many the picture is composed whole.
constexpr size_t kMostHoles = 3 * kMostAreas;
constexpr qint64 kWholeAbove = qint64{kViewWidth} * kViewHeight / 2;

enum HoleColour : uint8_t { kFreeHole, kTakenHole, kPointerHole, kPendingHole, kNetHole };
constexpr QRgb kHoleRgb[] = {colours::white, colours::yellow, colours::green, colours::blue, colours::cyan};
constexpr size_t kHoleColours = std::size(kHoleRgb);
constexpr int kHoles = kBoardColumns * kBoardRows;

// The strips and every hole free: the part of the picture that never changes. It
// repeats every column and every band: one strip with its three holes is drawn by
// the canvas and laid side by side (column 50 falls outside the view), with white
// below the last band. One band is kept, and a white row: a fraction of the
// whole picture's memory, which every pointer movement reads from.
constexpr int kBandHeight = kRowsPerStrip * kHolePitch;
constexpr int kStripsBottom = kStripBands * kBandHeight;  // the status line's texts lie below

const QImage& boardBand() {
  static const QImage band = [] {
    constexpr int kCellWidth = kHolePitch;
    static_assert(kViewWidth % kCellWidth == 0 && kViewWidth / kCellWidth < kBoardColumns);
    static_assert(kStripBands * kRowsPerStrip == kBoardRows && kStripBands * kBandHeight <= kViewHeight);
    QImage cell(kCellWidth, kBandHeight, QImage::Format_RGB32);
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
    QImage image(kViewWidth, kBandHeight + 1, QImage::Format_RGB32);
    image.fill(QColor(colours::white));
    for (int y = 0; y < kBandHeight; ++y) {
      const auto* pattern = reinterpret_cast<const QRgb*>(cell.constScanLine(y));
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < kViewWidth; x += kCellWidth) std::memcpy(line + x, pattern, kCellWidth * sizeof(QRgb));
    }
    return image;
  }();
  return band;
}

// Row y of the base picture.
const uchar* baseRow(const QImage& band, int y) {
  return band.constScanLine(y < kStripBands * kBandHeight ? y % kBandHeight : kBandHeight);
}

QRect holeRect(int col, int row) {
  const QRect r(kHolePitch * col + 4, kHolePitch * row + 4, 8, 8);
  // Only the last column reaches past the picture's edge.
  return r.right() < kViewWidth && r.bottom() < kViewHeight ? r : r & kView;
}

// What a component's drawing depends on.
struct ComponentKey {
  // The table's entry: one per kind for the program's life, so its address tells kinds apart.
  const ComponentKind* kind = &unknownKind();
  std::array<TPoint, kPointSlots> pont{};
  int32_t labak = 0;
  std::string nev;

  static ComponentKey of(const Talkatresz& c) {
    ComponentKey k;
    k.kind = &kindOf(c);
    k.pont = c.pont;
    k.labak = c.labak;
    if (k.kind->look == Look::IcBody || k.kind->look == Look::RowBody) k.nev = shownBytes(c.nev);
    return k;
  }
  bool drawsSame(const Talkatresz& c) const {
    if (&kindOf(c) != kind) return false;
    switch (kind->look) {
      case Look::Nothing: return true;
      case Look::IcBody:
      case Look::RowBody: {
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

// The holes the pointer and a pending end colour, in the order they are marked.
struct HoleMarks {
  std::array<int, 2> at{};
  std::array<uint8_t, 2> colour{};
  size_t count = 0;

  void add(int hole, uint8_t c) {
    at[count] = hole;
    colour[count] = c;
    ++count;
  }
  // The colour of `hole` with these marks over `under`: the last mark wins.
  uint8_t colourOf(int hole, uint8_t under) const {
    for (size_t k = 0; k < count; ++k)
      if (at[k] == hole) under = colour[k];
    return under;
  }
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
  Language language = Language::Hungarian;  // the note is a text in it
  bool operator==(const NetNoteKey&) const = default;
};

QString coordinatesText(int32_t col, int32_t row) {
  // Made at every pointer movement: one allocation rather than one per part.
  char text[24];
  char* end = std::to_chars(text, text + 11, col).ptr;
  *end++ = ':';
  end = std::to_chars(end, end + 11, row).ptr;
  return QString::fromLatin1(text, end - text);
}

// What the view options worked out for one picture.
struct Circuit {
  const CircuitFacts* facts = nullptr;  // only when an option or a netlist needs it
  const Connectivity* board = nullptr;
  const Netlist* netlist = nullptr;
  uint64_t version = 0;
  int32_t net = -1;   // highlighted
  bool noted = true;  // with its leg count in the status line
};

// Which placed drawings reach into each square of the picture, so that composing
// a small area looks at the few drawings near it, not at all 251.
class DrawingIndex {
 public:
  void rebuild(const std::vector<ComponentPicture>& placed) {
    for (std::vector<uint32_t>& cell : cells_) cell.clear();
    for (size_t i = 0; i < placed.size(); ++i) {
      const QRect r = placed[i].drawing.bounds & kView;
      if (r.isEmpty()) continue;
      for (int cy = r.top() / kCell; cy <= r.bottom() / kCell; ++cy)
        for (int cx = r.left() / kCell; cx <= r.right() / kCell; ++cx)
          cells_[cell(cx, cy)].push_back(static_cast<uint32_t>(i));
    }
  }
  // The indices of the drawings whose squares `area` (inside the picture) touches,
  // in painting order; `all` when it touches so many that looking at every
  // drawing is cheaper.
  template <class Visit>
  void near(const QRect& area, size_t all, std::vector<uint32_t>& scratch, Visit&& visit) const {
    const int left = area.left() / kCell, right = area.right() / kCell;
    const int top = area.top() / kCell, bottom = area.bottom() / kCell;
    if (left == right && top == bottom) {
      for (const uint32_t i : cells_[cell(left, top)]) visit(i);
      return;
    }
    if ((right - left + 1) * (bottom - top + 1) > kFewCells) {
      for (size_t i = 0; i < all; ++i) visit(static_cast<uint32_t>(i));
      return;
    }
    scratch.clear();
    for (int cy = top; cy <= bottom; ++cy)
      for (int cx = left; cx <= right; ++cx) {
        const std::vector<uint32_t>& drawings = cells_[cell(cx, cy)];
        scratch.insert(scratch.end(), drawings.begin(), drawings.end());
      }
    std::sort(scratch.begin(), scratch.end());
    scratch.erase(std::unique(scratch.begin(), scratch.end()), scratch.end());
    for (const uint32_t i : scratch) visit(i);
  }

 private:
  static size_t cell(int cx, int cy) { return static_cast<size_t>(cy) * kColumns + static_cast<size_t>(cx); }

  static constexpr int kCell = 32;
  static constexpr size_t kColumns = (kViewWidth + kCell - 1) / kCell;
  static constexpr size_t kRows = (kViewHeight + kCell - 1) / kCell;
  static constexpr int kFewCells = 12;
  std::array<std::vector<uint32_t>, kColumns * kRows> cells_;
};

}  // namespace

struct BoardRenderer::Scene {
  Scene() : recorder(masks, kViewWidth, kViewHeight) {}

  TextMasks masks;
  RunRecorder recorder;

  bool valid = false;         // the members below describe the picture with key `pictureKey`
  bool mirroredView = false;  // the components' texts are recorded mirrored
  qint64 pictureKey = 0;
  std::array<uint8_t, kHoles> holes{};
  std::array<uint8_t, kHoles> owned{};  // taken or free, as of the board's holesVersion
  uint64_t holesVersion = 0;
  HoleMarks holeMarks;  // the marks `holes` shows over `owned` and the net's strips
  // The net `holes` shows, of the circuit with version `shownNetVersion`, and its strips.
  int32_t shownNet = -1;
  uint64_t shownNetVersion = 0;
  std::vector<int32_t> shownNetStrips;
  // Each net's strips, a net's together, for the circuit with version `netIndexVersion`:
  // a movement to another net recolours its strips without a look at every strip.
  uint64_t netIndexVersion = 0;
  std::array<int32_t, kStrips + 1> netIndexFirst{};  // by net, where its strips begin
  std::array<int32_t, kStrips> netIndexStrips{};
  std::span<const int32_t> stripsOfNet(const Circuit& circuit);
  StatusKey statusKey;
  RecordedDrawing status;
  CanvasState afterStatus;
  std::vector<ComponentPicture> placed;
  DrawingIndex placedNear;
  StateEffect placedEffect;    // what all of them do to the canvas's state, in turn
  uint64_t placedVersion = 0;  // of the board they were recorded from; 0: none
  bool toolShown = false;
  ComponentPicture tool;
  DesignatorKey designatorKey;
  RecordedDrawing designator;
  Coord coordinatesEnd = 0;  // where the status line's texts end; 0 when not shown
  Coord designatorEnd = 0;
  NetNoteKey netNoteKey;
  RecordedDrawing netNote;
  // The net notes' texts by leg count, in `noteLanguage`: a movement to another net
  // mostly finds its count's text made.
  std::vector<QString> noteTexts;
  Language noteLanguage = Language::Hungarian;
  const QString& noteText(int32_t legs);
  bool shortsShown = false;
  uint64_t shortsVersion = 0;  // of the circuit placedShortHoles were taken from
  std::vector<TPoint> placedShortHoles;
  uint64_t shortsDrawnVersion = 0;
  std::vector<TPoint> previewShortKey;
  RecordedDrawing shortMarks;
  uint64_t airWiresKey = 0;  // the circuit's version when shown, else 0
  RecordedDrawing airWires;
  std::vector<TPoint> chosenKey;
  RecordedDrawing chosen;
  CircuitCache ownCircuit;  // when the caller keeps none
  std::vector<ComponentPicture> floating;
  ArrangeMarks arrangeKey;
  // Painted in this order: a rubber band that follows the pointer is a drawing of
  // its own, so that only where its frame moved is composed again.
  RecordedDrawing outlineMarks;
  RecordedDrawing bandMark;
  RecordedDrawing cursorMark;

  // The texts made ahead of the pointer: a pass over the coordinates of every hole
  // and the designators, redone when the components or the kept texts change.
  bool textsPending = true;
  size_t prepareAt = 0;
  int masksCleared = 0;
  // With a netlist, the status line names a leg's pin and net: those texts are made
  // ahead too, from the circuit of the last picture.
  CircuitCache* textCircuit = nullptr;
  uint64_t textCircuitVersion = 0;

  // What changed since the picture was last composed, until it is too much to
  // be worth listing.
  std::vector<QRect> dirty;
  qint64 dirtyArea = 0;
  bool dirtyWhole = false;

  void record(ComponentPicture& p, const Talkatresz& c) {
    p.key = ComponentKey::of(c);
    recorder.begin(p.drawing, CanvasState{});
    drawalkatresz(c, recorder, mirroredView);
    p.effect = recorder.effect();
  }

  void markDirty(const QRect& given) {
    const QRect r = given & kView;
    if (r.isEmpty()) return;
    if (r.top() < kStripsBottom) ++sceneStamp;
    if (dirtyWhole) return;
    dirtyArea += qint64{r.width()} * r.height();
    dirty.push_back(r);
    if (dirty.size() > kMostAreas || dirtyArea > kWholeAbove) dirtyWhole = true;
  }

  // A hole's colour changed from `was`.
  void recolour(int at, uint8_t was) { recoloured.push_back({at, was}); }
  // Brings the recoloured holes up to date in the picture, each from its copy where
  // one is kept and composed otherwise, and lists their areas in `holeAreas`, a
  // strip's holes as one. Holes inside `others`, which is composed as a whole,
  // are left to it. `keepWas`: the picture still shows the scene around the holes
  // as their copies are kept, so their areas as they were are kept too.
  void updateHoleAreas(uchar* bits, qsizetype bytesPerLine, QRegion& others, bool keepWas);

  void updateHoles(const BoardState& state, const Circuit& circuit, HoverCell& hover, bool track);
  void updateStatus(const HoverCell& hover, bool track);
  // True when the placed components' pictures changed.
  bool updatePlaced(const BoardState& state);
  void updateTool(const BoardState& state, bool track);
  void updateDesignator(const BoardState& state, const Circuit& circuit, bool track);
  // The canvas as the drawings before the designator leave it.
  CanvasState designatorState() const;
  void updateNetNote(const Circuit& circuit, bool track);
  void updateShortMarks(const BoardState& state, const RenderOptions& options, const Circuit& circuit, bool track);
  void updateAirWires(const RenderOptions& options, const Circuit& circuit, bool track);
  void updateChosen(const RenderOptions& options, bool track);
  void updateFloating(const BoardState& state, bool track);
  void updateArrangeMarks(const BoardState& state, bool track);
  // Records `marks` into `drawing`, marking what it covered and covers.
  void rerecordMarks(RecordedDrawing& drawing, const ArrangeMarks& marks);
  // The drawings that reach into `area`, in the order they are painted.
  void collectDrawings(const QRect& area);
  // Composes `area` from the drawings collected for it.
  void compose(uchar* bits, qsizetype bytesPerLine, const QRect& area) const;

  // Each hole's area as composed with each colour, while nothing but the holes'
  // colours and the status line changed (the scene's stamp): a movement puts the
  // hole it leaves back by a copy, and a highlighted net's holes, and the ones of
  // the net it replaces, are copies once they have been shown.
  struct HoleBlock {
    uint64_t stamp = 0;  // 0: none kept
    std::array<QRgb, 64> pixels{};
  };
  std::vector<HoleBlock> holeBlocks;  // by hole and colour; made when first needed
  HoleBlock& holeBlock(int at, uint8_t colour) {
    if (holeBlocks.empty()) holeBlocks.resize(kHoles * kHoleColours);
    return holeBlocks[static_cast<size_t>(at) * kHoleColours + colour];
  }
  uint64_t sceneStamp = 1;  // changes with everything drawn over the strips but the holes' colours
  // The pass over the holes' areas made ahead, for the scene with stamp `aheadStamp`.
  bool holesPending = false;
  uint64_t aheadStamp = 0;
  bool aheadNet = false;  // the net's colour too
  size_t aheadAt = 0;     // by hole and colour of the pass
  struct Recoloured {
    int at = -1;
    uint8_t was = 0;
  };
  std::vector<Recoloured> recoloured;  // in this picture
  std::vector<QRect> holeAreas;
  std::vector<QRect> areas;  // the picture's changed areas, while they are listed

  std::vector<const RecordedDrawing*> drawings;  // reused by every area
  std::vector<uint32_t> nearScratch;
};

void BoardRenderer::Scene::updateHoles(const BoardState& state, const Circuit& circuit, HoverCell& hover, bool track) {
  // The pending end's colour over the pointer's; the highlight is the one of the
  // two that comes later in the pass (columns, then rows), as the drawing goes.
  HoleMarks marks;
  int highlighted = -1;
  auto mark = [&](int32_t col, int32_t row, uint8_t colour) {
    if (col < 0 || col >= kBoardColumns || row < 0 || row >= kBoardRows) return;
    const int at = col * kBoardRows + row;
    marks.add(at, colour);
    if (at >= highlighted) {
      highlighted = at;
      hover = {col, row};
    }
  };
  mark(pixelToHole(state.mousex), pixelToHole(state.mousey), kPointerHole);
  mark(state.firstcol, state.firstrow, kPendingHole);

  const std::span<const int32_t> netStrips = circuit.net >= 0 ? stripsOfNet(circuit) : std::span<const int32_t>{};
  const bool sameNet = circuit.net == shownNet && (circuit.net < 0 || circuit.version == shownNetVersion);
  if (track && state.holesVersion() == holesVersion) {
    // A pointer movement: only the holes marked last time and now, and those of the
    // net shown last time and now, can differ from what the picture shows.
    const auto update = [&](int at) {
      const auto i = static_cast<size_t>(at);
      const bool inNet = circuit.net >= 0 && circuit.board->netAt(at / kBoardRows, at % kBoardRows) == circuit.net;
      const uint8_t colour = marks.colourOf(at, inNet ? uint8_t{kNetHole} : owned[i]);
      if (colour == holes[i]) return;
      recolour(at, holes[i]);
      holes[i] = colour;
    };
    const auto updateStrips = [&](std::span<const int32_t> strips) {
      for (const int32_t strip : strips) {
        const int first = stripColumn(strip) * kBoardRows + stripTopRow(strip);
        for (int row = 0; row < kRowsPerStrip; ++row) update(first + row);
      }
    };
    for (const HoleMarks* m : {&holeMarks, &marks})
      for (size_t k = 0; k < m->count; ++k) update(m->at[k]);
    if (!sameNet) {
      updateStrips(shownNetStrips);
      updateStrips(netStrips);
    }
  } else {
    // Every hole is looked at, so the common case is kept to a plain pass: taken or
    // free, then the few holes with another colour.
    size_t i = 0;
    if (state.holesVersion() != holesVersion) {
      static_assert(kBoardColumns <= kGridSize && kBoardRows <= kGridSize, "the drawn board lies in the grid");
      for (int32_t col = 0; col < kBoardColumns; ++col) {
        const THole* column = state.hole(col, 0);  // a column's holes lie in a row
        for (int32_t row = 0; row < kBoardRows; ++row, ++i) owned[i] = column[row].owner >= 0 ? kTakenHole : kFreeHole;
      }
      holesVersion = state.holesVersion();
    }
    std::array<uint8_t, kHoles> now = owned;
    // A strip's holes are in one net.
    for (const int32_t strip : netStrips) {
      const size_t first =
          static_cast<size_t>(stripColumn(strip)) * kBoardRows + static_cast<size_t>(stripTopRow(strip));
      std::fill_n(now.begin() + static_cast<std::ptrdiff_t>(first), kRowsPerStrip, kNetHole);
    }
    for (size_t k = 0; k < marks.count; ++k) now[static_cast<size_t>(marks.at[k])] = marks.colour[k];
    if (track) {
      // Eight holes at a time: most pictures change few of the 1,071.
      for (size_t at = 0; at < now.size(); at += 8) {
        const size_t end = std::min(at + 8, now.size());
        if (end - at == 8 && std::memcmp(&now[at], &holes[at], 8) == 0) continue;
        for (size_t k = at; k < end; ++k)
          if (now[k] != holes[k]) recolour(static_cast<int>(k), holes[k]);
      }
    }
    holes = now;
  }
  holeMarks = marks;
  if (!sameNet) {
    shownNet = circuit.net;
    shownNetVersion = circuit.version;
    shownNetStrips.assign(netStrips.begin(), netStrips.end());
  }
}

std::span<const int32_t> BoardRenderer::Scene::stripsOfNet(const Circuit& circuit) {
  if (circuit.version != netIndexVersion) {
    // A net is named by its lowest strip, so net and strip share one range: the
    // strips are counted by net and laid out in that order.
    netIndexFirst.fill(0);
    for (int32_t strip = 0; strip < kStrips; ++strip)
      ++netIndexFirst[static_cast<size_t>(circuit.board->netOfStrip(strip)) + 1];
    for (size_t net = 1; net < netIndexFirst.size(); ++net) netIndexFirst[net] += netIndexFirst[net - 1];
    std::array<int32_t, kStrips> at{};
    std::copy_n(netIndexFirst.begin(), kStrips, at.begin());
    for (int32_t strip = 0; strip < kStrips; ++strip)
      netIndexStrips[static_cast<size_t>(at[static_cast<size_t>(circuit.board->netOfStrip(strip))]++)] = strip;
    netIndexVersion = circuit.version;
  }
  const auto net = static_cast<size_t>(circuit.net);
  return std::span<const int32_t>(netIndexStrips)
      .subspan(static_cast<size_t>(netIndexFirst[net]),
               static_cast<size_t>(netIndexFirst[net + 1] - netIndexFirst[net]));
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
    const QString coordinates = coordinatesText(hover.col, hover.row);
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

bool BoardRenderer::Scene::updatePlaced(const BoardState& state) {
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
  if (prefix == n && prefix == m) return false;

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
  return true;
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

void BoardRenderer::Scene::updateDesignator(const BoardState& state, const Circuit& circuit, bool track) {
  DesignatorKey key;
  const int32_t pc = pixelToHole(state.mousex);
  const int32_t pr = pixelToHole(state.mousey);
  if (state.tool.tipus.empty() && BoardState::inGrid(pc, pr)) {
    if (state.placedAt(state.owner(pc, pr))) {
      key.shown = true;
      key.text = nameUnderPointer(state, state.owner(pc, pr), pc, pr, circuit.facts, circuit.netlist);
      key.state = designatorState();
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

CanvasState BoardRenderer::Scene::designatorState() const {
  CanvasState state = afterStatus;
  placedEffect.applyTo(state);
  state.fontColour = colours::green;
  state.penColour = 0;
  state.penWidth = 1;
  return state;
}

void BoardRenderer::Scene::updateNetNote(const Circuit& circuit, bool track) {
  NetNoteKey key;
  if (circuit.net >= 0 && circuit.noted)
    key = {true, std::max(coordinatesEnd, designatorEnd), circuit.board->legCount(circuit.net), currentLanguage()};
  if (track && key == netNoteKey) return;
  markDirty(netNote.bounds);
  netNoteKey = key;
  recorder.begin(netNote, CanvasState{});
  if (key.shown) drawNetNote(recorder, key.x, noteText(key.legs));
  markDirty(netNote.bounds);
}

const QString& BoardRenderer::Scene::noteText(int32_t legs) {
  if (noteLanguage != currentLanguage()) {
    noteTexts.clear();
    noteLanguage = currentLanguage();
  }
  // A net's legs number at most every slot of every placed part.
  const auto at = static_cast<size_t>(std::max(legs, 0));
  if (at >= noteTexts.size()) noteTexts.resize(at + 1);
  if (noteTexts[at].isNull()) noteTexts[at] = netNoteText(legs);
  return noteTexts[at];
}

void BoardRenderer::Scene::updateShortMarks(const BoardState& state, const RenderOptions& options,
                                            const Circuit& circuit, bool track) {
  // The placed parts' shorts change only with the circuit; a pointer movement looks
  // at the preview's alone.
  const bool shown = options.shorts;
  std::vector<TPoint> preview;
  if (shown) {
    if (circuit.version != shortsVersion) {
      placedShortHoles = shortedHoles(state.placedComponents(), circuit.facts->shorts);
      shortsVersion = circuit.version;
    }
    preview = previewShortedHoles(state, *circuit.board);
  }
  if (track && shown == shortsShown && (!shown || (shortsDrawnVersion == shortsVersion && preview == previewShortKey)))
    return;
  markDirty(shortMarks.bounds);
  shortsShown = shown;
  shortsDrawnVersion = shortsVersion;
  previewShortKey = std::move(preview);
  std::vector<TPoint> all;
  if (shown) {
    all = placedShortHoles;
    all.insert(all.end(), previewShortKey.begin(), previewShortKey.end());
  }
  recorder.begin(shortMarks, CanvasState{});
  drawShortMarks(recorder, all);
  markDirty(shortMarks.bounds);
}

void BoardRenderer::Scene::updateAirWires(const RenderOptions& options, const Circuit& circuit, bool track) {
  const uint64_t key = options.airWires && circuit.netlist ? circuit.version : 0;
  if (track && key == airWiresKey) return;
  markDirty(airWires.bounds);
  airWiresKey = key;
  recorder.begin(airWires, CanvasState{});
  if (key != 0) drawAirWires(recorder, circuit.facts->check.airWires);
  markDirty(airWires.bounds);
}

void BoardRenderer::Scene::updateChosen(const RenderOptions& options, bool track) {
  if (track && options.chosenHoles == chosenKey) return;
  markDirty(chosen.bounds);
  chosenKey = options.chosenHoles;
  recorder.begin(chosen, CanvasState{});
  drawChosenHoles(recorder, chosenKey);
  markDirty(chosen.bounds);
}

void BoardRenderer::Scene::updateFloating(const BoardState& state, bool track) {
  const std::vector<Talkatresz>& now = state.floating;
  const bool same = now.size() == floating.size() &&
                    std::equal(now.begin(), now.end(), floating.begin(),
                               [](const Talkatresz& c, const ComponentPicture& p) { return p.key.drawsSame(c); });
  if (track && same) return;
  for (const ComponentPicture& p : floating) markDirty(p.drawing.bounds);
  floating.resize(now.size());
  for (size_t i = 0; i < now.size(); ++i) {
    record(floating[i], now[i]);
    markDirty(floating[i].drawing.bounds);
  }
}

void BoardRenderer::Scene::updateArrangeMarks(const BoardState& state, bool track) {
  ArrangeMarks key = arrangeMarks(state);
  if (track && key == arrangeKey) return;
  if (!track || !key.sameOutlines(arrangeKey)) {
    ArrangeMarks outlines;
    outlines.outlines = key.outlines;
    rerecordMarks(outlineMarks, outlines);
  }
  if (!track || !key.sameBand(arrangeKey)) {
    // The band paints nothing but its frame: the pixels that change are those of
    // the old frame or the new one, not both; the area inside keeps its pixels.
    const auto frameOf = [](const ArrangeMarks& m) {
      QRegion frame;
      if (!m.bandShown) return frame;
      for (const Box& b : frameSides(m.band, 1)) {
        // As the canvas fills it: either corner first, cut to the picture.
        const auto x1 = static_cast<int>(std::clamp<Coord>(std::min(b.x1, b.x2), 0, kViewWidth));
        const auto x2 = static_cast<int>(std::clamp<Coord>(std::max(b.x1, b.x2), 0, kViewWidth));
        const auto y1 = static_cast<int>(std::clamp<Coord>(std::min(b.y1, b.y2), 0, kViewHeight));
        const auto y2 = static_cast<int>(std::clamp<Coord>(std::max(b.y1, b.y2), 0, kViewHeight));
        frame += QRect(x1, y1, x2 - x1, y2 - y1);
      }
      return frame;
    };
    for (const QRect& r : frameOf(arrangeKey) ^ frameOf(key)) markDirty(r);
    ArrangeMarks band;
    band.bandShown = key.bandShown;
    band.band = key.band;
    recorder.begin(bandMark, CanvasState{});
    drawArrangeMarks(recorder, band);
  }
  if (!track || !key.sameCursor(arrangeKey)) {
    ArrangeMarks cursor;
    cursor.cursorShown = key.cursorShown;
    cursor.cursor = key.cursor;
    rerecordMarks(cursorMark, cursor);
  }
  arrangeKey = std::move(key);
}

void BoardRenderer::Scene::rerecordMarks(RecordedDrawing& drawing, const ArrangeMarks& marks) {
  markDirty(drawing.bounds);
  recorder.begin(drawing, CanvasState{});
  drawArrangeMarks(recorder, marks);
  markDirty(drawing.bounds);
}

void BoardRenderer::Scene::compose(uchar* bits, qsizetype bytesPerLine, const QRect& area) const {
  const QImage& band = boardBand();
  const size_t rowBytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
  for (int y = area.top(); y <= area.bottom(); ++y)
    std::memcpy(bits + y * bytesPerLine + static_cast<size_t>(area.left()) * sizeof(QRgb),
                baseRow(band, y) + static_cast<size_t>(area.left()) * sizeof(QRgb), rowBytes);

  const DiscPixels& disc = RunRecorder::disc();
  const int firstCol = std::max(0, (area.left() - 11) / kHolePitch);
  const int lastCol = std::min(kBoardColumns - 1, (area.right() - 4) / kHolePitch);
  const int firstRow = std::max(0, (area.top() - 11) / kHolePitch);
  const int lastRow = std::min(kBoardRows - 1, (area.bottom() - 4) / kHolePitch);
  for (int col = firstCol; col <= lastCol; ++col)
    for (int row = firstRow; row <= lastRow; ++row) {
      const uint8_t colour = holes[static_cast<size_t>(col) * kBoardRows + static_cast<size_t>(row)];
      if (colour == kFreeHole) continue;
      const int x = kHolePitch * col + 4, y = kHolePitch * row + 4;
      paintRuns(bits, bytesPerLine, disc.inside, x, y, kHoleRgb[colour], disc.extent.translated(x, y), area);
    }

  for (const RecordedDrawing* d : drawings) paintDrawing(bits, bytesPerLine, *d, disc, area);
}

void BoardRenderer::Scene::updateHoleAreas(uchar* bits, qsizetype bytesPerLine, QRegion& others, bool keepWas) {
  // Mostly the status line, well below the holes: its box rules most of them out.
  QRect othersBox = others.boundingRect();
  const auto inOthers = [&](const QRect& r) { return othersBox.intersects(r) && others.intersects(r); };
  for (const Recoloured& h : recoloured) {
    const QRect r = holeRect(h.at / kBoardRows, h.at % kBoardRows);
    if (!r.isEmpty() && inOthers(r)) others += r;
  }
  othersBox = others.boundingRect();
  const auto rowOf = [&](const QRect& r, int y) {
    return reinterpret_cast<QRgb*>(bits + (r.top() + y) * bytesPerLine) + r.left();
  };
  constexpr size_t kRowBytes = 8 * sizeof(QRgb);
  const auto keep = [&](HoleBlock& block, const QRect& r) {
    block.stamp = sceneStamp;
    for (int y = 0; y < 8; ++y) std::memcpy(&block.pixels[static_cast<size_t>(y) * 8], rowOf(r, y), kRowBytes);
  };
  const auto putBack = [&](const HoleBlock& block, const QRect& r) {
    for (int y = 0; y < 8; ++y) std::memcpy(rowOf(r, y), &block.pixels[static_cast<size_t>(y) * 8], kRowBytes);
  };
  for (const Recoloured& h : recoloured) {
    const QRect r = holeRect(h.at / kBoardRows, h.at % kBoardRows);
    if (r.isEmpty() || inOthers(r)) continue;
    holeAreas.push_back(r);
    if (r.width() != 8 || r.height() != 8) {
      collectDrawings(r);
      compose(bits, bytesPerLine, r);
      continue;
    }
    if (keepWas) keep(holeBlock(h.at, h.was), r);
    HoleBlock& now = holeBlock(h.at, holes[static_cast<size_t>(h.at)]);
    if (now.stamp == sceneStamp) {
      putBack(now, r);
      continue;
    }
    collectDrawings(r);
    compose(bits, bytesPerLine, r);
    keep(now, r);
  }
  // A strip's holes lie in a column, a band apart from the next strip's: one area
  // each, the pixels between them the picture's own and current.
  std::sort(holeAreas.begin(), holeAreas.end(), [](const QRect& a, const QRect& b) {
    return a.left() != b.left() ? a.left() < b.left() : a.top() < b.top();
  });
  size_t kept = 0;
  for (const QRect& r : holeAreas) {
    if (kept > 0 && holeAreas[kept - 1].left() == r.left() &&
        holeAreas[kept - 1].top() / kBandHeight == r.top() / kBandHeight)
      holeAreas[kept - 1] |= r;
    else
      holeAreas[kept++] = r;
  }
  holeAreas.resize(kept);
}

void BoardRenderer::Scene::collectDrawings(const QRect& area) {
  drawings.clear();
  auto take = [&](const RecordedDrawing& d) {
    if (overlaps(d.bounds, area)) drawings.push_back(&d);
  };
  take(status);
  placedNear.near(area, placed.size(), nearScratch, [&](uint32_t i) { take(placed[i].drawing); });
  if (toolShown) take(tool.drawing);
  take(designator);
  take(netNote);
  take(shortMarks);
  take(airWires);
  take(chosen);
  for (const ComponentPicture& p : floating) take(p.drawing);
  take(outlineMarks);
  take(bandMark);
  take(cursorMark);
}

BoardRenderer::BoardRenderer() : scene_(std::make_unique<Scene>()) {}
BoardRenderer::~BoardRenderer() = default;

HoverCell BoardRenderer::draw(const BoardState& state, QImage& image, const RenderOptions& options) {
  Scene& s = *scene_;
  if (image.width() != kViewWidth || image.height() != kViewHeight || image.format() != QImage::Format_RGB32) {
    image = QImage(kViewWidth, kViewHeight, QImage::Format_RGB32);
  }
  if (options.mirroredView != s.mirroredView) {
    // Every component with a text draws differently: all are recorded afresh.
    s.mirroredView = options.mirroredView;
    s.valid = false;
    s.placed.clear();
    // The index points into the pictures just dropped; an empty board records
    // nothing afresh, so it would otherwise keep them.
    s.placedNear.rebuild(s.placed);
    s.placedEffect = StateEffect{};
    s.placedVersion = ~uint64_t{0};
  }
  // The areas to compose again are worked out against the scene the picture
  // shows; a picture this renderer did not leave as it is gets composed whole.
  const bool track = s.valid;
  s.dirty.clear();
  s.dirtyArea = 0;
  s.dirtyWhole = !s.valid || image.cacheKey() != s.pictureKey;
  if (s.dirtyWhole) ++s.sceneStamp;
  const uint64_t stamp = s.sceneStamp;
  s.recoloured.clear();
  s.holeAreas.clear();

  Circuit circuit;
  CircuitCache& cache = options.circuit ? *options.circuit : s.ownCircuit;
  if (options.netHighlight || options.shorts || cache.netlist()) {
    circuit.facts = &cache.facts(state);
    circuit.board = &circuit.facts->board;
    circuit.netlist = cache.netlist();
    circuit.version = cache.version();
    circuit.net = highlightedNet(state, options, *circuit.board);
    circuit.noted = options.netAt.x < 0;
  }
  HoverCell hover;
  s.updateHoles(state, circuit, hover, track);
  s.updateStatus(hover, track);
  // A pointer movement leaves the list as it was: its version says so without
  // comparing every component.
  const bool placedChanged = state.placedVersion() != s.placedVersion && s.updatePlaced(state);
  s.placedVersion = state.placedVersion();
  if (placedChanged) {
    s.placedNear.rebuild(s.placed);
    s.placedEffect = StateEffect{};
    for (const ComponentPicture& p : s.placed) p.effect.appendTo(s.placedEffect);
  }
  CircuitCache* const named = circuit.netlist ? &cache : nullptr;
  const uint64_t namedVersion = named ? circuit.version : 0;
  if (placedChanged || s.masks.clears() != s.masksCleared || named != s.textCircuit ||
      namedVersion != s.textCircuitVersion) {
    s.textsPending = true;
    s.prepareAt = 0;
    s.masksCleared = s.masks.clears();
    s.textCircuit = named;
    s.textCircuitVersion = namedVersion;
  }
  s.updateTool(state, track);
  s.updateDesignator(state, circuit, track);
  s.updateNetNote(circuit, track);
  s.updateShortMarks(state, options, circuit, track);
  s.updateAirWires(options, circuit, track);
  s.updateChosen(options, track);
  s.updateFloating(state, track);
  s.updateArrangeMarks(state, track);

  if (s.recoloured.size() > kMostHoles) s.dirtyWhole = true;
  if (s.dirtyWhole) {
    changed_ = QRegion(kView);
  } else {
    // The status line's texts change together at most movements: below the strips
    // they are one area, a little wider, rather than several to compose, copy and
    // send to the screen one by one.
    QRect statusLine;
    s.areas.clear();
    for (const QRect& r : s.dirty) {
      if (r.top() >= kStripsBottom)
        statusLine |= r;
      else
        s.areas.push_back(r);
    }
    s.areas.push_back(statusLine);
    changed_ = regionOfAreas(s.areas);
  }
  if (!changed_.isEmpty() || !s.recoloured.empty()) {
    uchar* bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    if (!s.dirtyWhole) s.updateHoleAreas(bits, bpl, changed_, s.sceneStamp == stamp);
    for (const QRect& r : changed_) {
      s.collectDrawings(r);
      s.compose(bits, bpl, r);
    }
    if (!s.holeAreas.empty()) {
      s.areas.assign(changed_.begin(), changed_.end());
      s.areas.insert(s.areas.end(), s.holeAreas.begin(), s.holeAreas.end());
      changed_ = regionOfAreas(s.areas);
    }
  }
  s.valid = true;
  s.pictureKey = image.cacheKey();
  // A scene that changes at every movement would make the pass over the holes
  // begin again at every pause, for nothing.
  const bool settled = !track || s.sceneStamp == stamp;
  if (!settled) {
    s.holesPending = false;
  } else if (s.aheadStamp != s.sceneStamp || s.aheadNet != options.netHighlight) {
    s.holesPending = true;
    s.aheadStamp = s.sceneStamp;
    s.aheadNet = options.netHighlight;
    s.aheadAt = 0;
  }
  return hover;
}

bool BoardRenderer::holesPending() const { return scene_->valid && scene_->holesPending; }

bool BoardRenderer::prepareHoles(QImage& image, int count) {
  Scene& s = *scene_;
  if (!holesPending()) return false;
  if (image.cacheKey() != s.pictureKey || s.aheadStamp != s.sceneStamp) {
    // Not the picture the scene describes: nothing to compose beside.
    s.holesPending = false;
    return false;
  }
  static constexpr std::array<uint8_t, 2> kAhead{kPointerHole, kNetHole};
  const size_t colours = s.aheadNet ? kAhead.size() : 1;
  const size_t total = static_cast<size_t>(kHoles) * colours;
  uchar* const bits = image.bits();
  const qsizetype bpl = image.bytesPerLine();
  const auto rowOf = [&](const QRect& r, int y) {
    return reinterpret_cast<QRgb*>(bits + (r.top() + y) * bpl) + r.left();
  };
  std::array<QRgb, 64> shown{};
  for (; s.aheadAt < total && count > 0; ++s.aheadAt) {
    const auto at = static_cast<int>(s.aheadAt / colours);
    const uint8_t colour = kAhead[s.aheadAt % colours];
    Scene::HoleBlock& block = s.holeBlock(at, colour);
    const QRect r = holeRect(at / kBoardRows, at % kBoardRows);
    if (block.stamp == s.sceneStamp || r.width() != 8 || r.height() != 8) continue;
    // Composed where it belongs, taken, and the picture put back as it was.
    uint8_t& hole = s.holes[static_cast<size_t>(at)];
    const uint8_t was = hole;
    for (int y = 0; y < 8; ++y) std::copy_n(rowOf(r, y), 8, shown.begin() + std::ptrdiff_t{8} * y);
    if (was != colour) {
      hole = colour;
      s.collectDrawings(r);
      s.compose(bits, bpl, r);
      hole = was;
    }
    block.stamp = s.sceneStamp;
    for (int y = 0; y < 8; ++y) std::copy_n(rowOf(r, y), 8, block.pixels.begin() + std::ptrdiff_t{8} * y);
    for (int y = 0; y < 8; ++y) std::copy_n(shown.begin() + std::ptrdiff_t{8} * y, 8, rowOf(r, y));
    --count;
  }
  // Taking the bits gave the picture a new key; its pixels are the ones the scene describes.
  s.pictureKey = image.cacheKey();
  if (s.aheadAt >= total) s.holesPending = false;
  return s.holesPending;
}

bool BoardRenderer::textsPending() const { return scene_->valid && scene_->textsPending; }

bool BoardRenderer::prepareTexts(const BoardState& state, int count) {
  Scene& s = *scene_;
  if (!textsPending()) return false;
  const std::span<const Talkatresz> placed = state.placedComponents();
  const size_t designators = kHoles + placed.size();
  const CircuitFacts* facts = s.textCircuit ? &s.textCircuit->facts(state) : nullptr;
  const Netlist* netlist = s.textCircuit ? s.textCircuit->netlist() : nullptr;
  const size_t total = designators + (netlist ? placed.size() * kPointSlots : 0);
  const bool bold = s.designatorState().fontBold;
  // Looking a text up is cheap, but a pass over all of them is not: a call does a
  // part, so that a pointer movement never waits long behind it.
  for (int looked = 0; s.prepareAt < total && count > 0 && looked < 256; ++looked, ++s.prepareAt) {
    if (s.prepareAt < kHoles) {
      const auto hole = static_cast<int32_t>(s.prepareAt);
      const QString text = coordinatesText(hole / kBoardRows, hole % kBoardRows);
      if (s.masks.has(text, false)) continue;
      s.masks.get(text, false);
    } else if (s.prepareAt < designators) {
      const QString text = fromCp1250(shownBytes(placed[s.prepareAt - kHoles].nev2));
      if (text.isEmpty() || s.masks.has(text, bold)) continue;
      s.masks.get(text, bold);
    } else {
      const size_t leg = s.prepareAt - designators;
      const auto component = static_cast<int32_t>(leg / kPointSlots);
      const auto slot = static_cast<int32_t>(leg % kPointSlots);
      const Talkatresz& rec = placed[static_cast<size_t>(component)];
      if (slot >= legCount(rec)) continue;
      const TPoint at = rec.pont[static_cast<size_t>(slot)];
      if (!BoardState::inGrid(at.x, at.y)) continue;
      const QString text = fromCp1250(nameUnderPointer(state, component, at.x, at.y, facts, netlist));
      if (text.isEmpty() || s.masks.has(text, bold)) continue;
      s.masks.get(text, bold);
    }
    --count;
  }
  if (s.prepareAt >= total) {
    s.textsPending = false;
    s.prepareAt = 0;
  }
  return s.textsPending;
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
