// Random components drawn as the editor and mrvtool draw them. The fuzzer's bytes
// make records of every kind (texts of any bytes, legs and widths of any number),
// which go through a project file and are opened as the editor opens one, so only
// records the file checks accept reach the board. The board is then drawn as a
// picture for files (scale, side), and in the window with a tool and a pointer in
// two places, each frame of the fast composition matching the step-by-step one
// pixel for pixel and changing nothing outside the area it reports.
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/BoardState.h"
#include "board/Editing.h"
#include "render/BoardPicture.h"
#include "render/BoardRenderer.h"
#include "render/ReferenceRenderer.h"
#include "store/ProjectFile.h"

namespace {

using morvik::Talkatresz;

// The input before the one under way, whose board the picture showed.
std::vector<uint8_t> previousInput;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\nthe input before, whose picture this one's was composed from (xxd -r -p):\n", what);
  for (const uint8_t b : previousInput) std::fprintf(stderr, "%02x", b);
  std::fprintf(stderr, "\n");
  std::abort();
}

// The input read front to back; past its end every byte is 0.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool empty() const { return p_ == end_; }
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  int32_t int16() {
    const uint8_t low = byte();
    return static_cast<int16_t>(static_cast<uint16_t>(low | byte() << 8));
  }
  // A pointer position: as often within the picture (and a little around it) as
  // anywhere a pointer dragged outside the view can report.
  int32_t pointer(int32_t extent) {
    const int32_t v = int16();
    return v & 1 ? v : (v & 0x7FFF) % (extent + 32) - 16;
  }
  // Mostly below `range`; often a number at the edge of the 32-bit range or of the
  // pixel coordinates a hole can have; now and then any 32-bit number.
  int32_t count(int32_t range) {
    static constexpr int32_t kEdges[] = {INT32_MIN, INT32_MAX, -1, 61, 1 << 27, -(1 << 27), INT32_MAX / 2, 2047};
    const uint8_t b = byte();
    if (b < 0xE0) return b % range;
    if (b < 0xF0) return kEdges[b % 8];
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | byte();
    return static_cast<int32_t>(v);
  }
  // Any bytes: mostly a short text, now and then up to 4 KiB.
  std::string text() {
    const uint8_t b = byte();
    size_t len = b & 0x7Fu;
    if (b & 0x80u) len = len * 32 + byte();
    std::string s;
    while (len-- > 0 && p_ < end_) s += static_cast<char>(*p_++);
    return s;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

Talkatresz recordFrom(Bytes& in) {
  static const char* const kKinds[] = {"vezetek", "ellenallas", "kondenzator", "led", "ic", "ic", "sor"};
  Talkatresz r;
  const uint8_t kind = in.byte() % 8;
  r.tipus = kind < 7 ? kKinds[kind] : in.text();
  r.ketpontos = in.count(3);
  r.labak = in.count(24);
  r.szelesseg = in.count(8);
  r.maxhossz = in.count(64);
  r.irany = in.count(64);
  r.nev = in.text();
  r.betujel = in.text();
  r.me = in.text();
  // The file checks refuse a record whose used points are off the hole grid, so
  // only those are made; the unused slots may hold anything.
  r.maxpont = in.byte() % (morvik::kPointSlots + 1);
  for (int i = 0; i < morvik::kPointSlots; ++i) {
    if (i < r.maxpont) {
      const int32_t col = in.byte() % morvik::kGridSize;
      r.pont[i] = {col, in.byte() % morvik::kGridSize};
    } else if (in.byte() & 1) {
      const int32_t x = in.count(64);
      r.pont[i] = {x, in.count(64)};
    }
  }
  return r;
}

// The same pixels, byte for byte: Qt's own comparison goes pixel by pixel for these
// formats and took a tenth of an input's time.
bool samePixels(const QImage& a, const QImage& b) {
  return a.size() == b.size() && a.format() == b.format() && a.bytesPerLine() == b.bytesPerLine() &&
         std::memcmp(a.constBits(), b.constBits(), static_cast<size_t>(a.sizeInBytes())) == 0;
}

// The fast composition against the step-by-step one (when `compare`: drawing the
// reference costs most of an input's time), and nothing changed outside the area it
// reports since its previous frame.
void drawFrame(morvik::BoardRenderer& fast, QImage& picture, const morvik::BoardState& state,
               const morvik::RenderOptions& options, bool compare) {
  // The frame before, kept equal to the picture after every check below (which
  // copies the reported area over it), so no frame needs a copy of the whole picture.
  // Kept from input to input: a picture's worth of memory fresh from the system
  // for every frame cost more than composing it.
  static QImage before;
  static QImage reference;
  const bool hadFrame = !picture.isNull() && before.size() == picture.size();
  fast.draw(state, picture, options);
  if (compare) {
    morvik::referenceDrawit(state, reference, options);
    if (!samePixels(picture, reference)) fail("the fast composition differs from the reference");
  }
  if (!hadFrame || before.size() != picture.size() || before.format() != picture.format()) {
    before = picture.copy();
    return;
  }
  // The previous frame with the new one copied in over the reported area must be the
  // new frame.
  const QRect whole = picture.rect();
  for (const QRect& area : fast.changed()) {
    const QRect r = area & whole;
    for (int y = r.top(); y <= r.bottom(); ++y)
      std::memcpy(before.scanLine(y) + r.left() * 4, picture.constScanLine(y) + r.left() * 4,
                  static_cast<size_t>(r.width()) * 4);
  }
  if (!samePixels(before, picture)) fail("a pixel changed outside the area reported");
}

QGuiApplication* application = nullptr;
morvik::BoardRenderer* renderer = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Texts are drawn through Qt's font database, which needs an application object;
  // the offscreen platform gives one without a display. Qt sees none of the
  // fuzzer's arguments.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz_render";
  static char* argv[] = {name, nullptr};
  application = new QGuiApplication(argc, argv);
  renderer = new morvik::BoardRenderer;
  // One drawing of every part of the picture first, so that what Qt sets up for the
  // process's life exists before the handler below: handlers and statics go in the
  // reverse order of their making, and the application must go before Qt's statics
  // (and before the leak check at exit, or the font library's data shows as leaked).
  // clang-format off
  static const uint8_t kEveryPart[] = {
      0x2D,                                    // both options, a tool
      0x98, 0x00, 0x68, 0x00, 0xA8, 0x00, 0x68, 0x00, 0x02,  // pointer at 8:5, then 9:5
      0x04, 0x00, 0x08, 0x03, 0x00, 0x00,      // the tool: an "ic", 8 legs, 3 rows apart
      0x01, 'T', 0x01, 'T', 0x00, 0x02, 0x05, 0x05, 0x06, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0x04, 0x00, 0x08, 0x03, 0x00, 0x00,      // an "ic" on the board
      0x02, 'I', 'C', 0x02, 'I', 'C', 0x00, 0x02, 0x08, 0x05, 0x09, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0x01, 0x01, 0x00, 0x00, 0x00, 0x00,      // a resistor
      0x01, 'R', 0x01, 'R', 0x02, '1', 'k', 0x02, 0x07, 0x06, 0x09, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  };
  // clang-format on
  LLVMFuzzerTestOneInput(kEveryPart, sizeof kEveryPart);
  std::atexit([] {
    // The renderer's fonts before the application that holds their engines.
    delete renderer;
    delete application;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The whole pictures (the reference to compare with, and the one for files) for a
  // sample of the inputs, chosen by their bytes so that a finding replays; every
  // input still draws its frames and checks the areas they report.
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  const bool sampled = hash % 8 == 0;
  // The picture for files, worked out pixel by pixel, costs tens of inputs: one in 256.
  const bool forFiles = hash % 256 == 0;
  Bytes in(data, size);
  const uint8_t flags = in.byte();
  // Enlarged in a quarter of the inputs: it costs, and adds little.
  const int scale = (flags & 0x41) == 0x41 ? 2 : 1;
  const bool solderSide = flags & 2;
  // The solder side lays the parts' texts out mirrored, in the window as in files.
  const morvik::RenderOptions options{(flags & 4) != 0, (flags & 8) != 0, solderSide};
  const int32_t x1 = in.pointer(morvik::kViewWidth), y1 = in.pointer(morvik::kViewHeight);
  const int32_t x2 = in.pointer(morvik::kViewWidth), y2 = in.pointer(morvik::kViewHeight);
  const int32_t firstcol = flags & 16 ? in.byte() % 64 - 1 : -1;
  const int32_t firstrow = in.byte() % 64 - 1;
  const Talkatresz tool = flags & 32 ? recordFrom(in) : Talkatresz{};

  std::vector<Talkatresz> records;
  while (!in.empty() && records.size() < static_cast<size_t>(morvik::kMaxPlaced)) records.push_back(recordFrom(in));

  // Opened as the editor opens a file: what the file checks refuse is never drawn.
  try {
    records = morvik::parseProject(morvik::projectText(records), "fuzz.mrv");
  } catch (const morvik::ProjectRefused&) {
    return 0;
  }
  // One board for every input, as the window keeps one (and a board is costly to build).
  static morvik::BoardState state;
  morvik::UnwatchedView view;
  morvik::BoardEditor editor(state, view);
  editor.replaceBoard(records);

  if (forFiles) {
    const QImage file = morvik::boardPicture(state, scale, solderSide);
    if (file.width() != morvik::kViewWidth * scale || file.height() != morvik::kViewHeight * scale)
      fail("the picture for files has the wrong size");
  }

  // In the window: the tool follows the pointer, which moves once.
  state.tool = tool;
  state.firstcol = firstcol;
  state.firstrow = firstrow;
  // One renderer and its picture for every input, as the window keeps one for its
  // life and opens board after board in it: each input's first frame is composed
  // from the previous input's, which also tries the renderer on whatever one board
  // can follow another with, and the texts it has made stay made. A composition
  // that goes wrong only after a certain board may then not fail again from its
  // input alone; the report gives the input before it too.
  morvik::BoardRenderer& fast = *renderer;
  static QImage picture;
  editor.rajzMouseMove(x1, y1);
  drawFrame(fast, picture, state, options, sampled);
  editor.rajzMouseMove(x2, y2);
  drawFrame(fast, picture, state, options, sampled);
  previousInput.assign(data, data + size);
  return 0;
}
