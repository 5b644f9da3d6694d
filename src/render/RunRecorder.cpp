#include "render/RunRecorder.h"
#include "render/ShownText.h"

#include <QPainter>
#include <algorithm>

#include "render/Canvas.h"
#include "render/Colours.h"
#include "render/WideStroke.h"

namespace morvik {
namespace {

// Glyphs may stand out of their box by a few pixels; the margin around the box
// in which a text's mask is drawn.
constexpr int kGlyphMargin = 16;
// Longer texts are drawn through a canvas instead of being kept as a mask.
constexpr int kLongestMask = 4096;

// Appends the runs of pixels of `image` for which `take` gives true, relative to
// (ox, oy), with the pixel's own colour.
template <class Take>
void readRuns(const QImage& image, int ox, int oy, std::vector<PixelRun>& out, Take&& take) {
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int x = 0;
    while (x < width) {
      if (!take(line[x])) {
        ++x;
        continue;
      }
      const QRgb colour = line[x];
      int end = x + 1;
      while (end < width && line[end] == colour) ++end;
      out.push_back({y - oy, x - ox, end - ox, colour | 0xff000000u});
      x = end;
    }
  }
}

RunRecorder::Disc makeDisc() {
  // Drawn by the canvas itself, in a box on the hole pitch, with a brush colour
  // that nothing else uses; a hole's disc is the same wherever it lies.
  constexpr QRgb kInside = qRgb(1, 2, 3);
  constexpr int kAt = 8;
  QImage image(32, 32, QImage::Format_RGB32);
  {
    Canvas canvas(image);
    canvas.setPen(colours::black, 1);
    canvas.setBrushSolid(kInside);
    canvas.ellipse({kAt, kAt, kAt + 8, kAt + 8});
  }
  RunRecorder::Disc disc;
  disc.usable = true;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y) | 0xff000000u;
      if (p == colours::white) continue;
      const bool inBox = x >= kAt && x < kAt + 8 && y >= kAt && y < kAt + 8;
      if (!inBox || (p != colours::black && p != kInside)) disc.usable = false;
    }
  std::vector<PixelRun> runs;
  readRuns(image, kAt, kAt, runs, [](QRgb p) { return (p | 0xff000000u) != colours::white; });
  for (const PixelRun& r : runs) {
    (r.colour == colours::black ? disc.outline : disc.inside).push_back(r);
    disc.extent |= QRect(r.x0, r.y, r.x1 - r.x0, 1);
  }
  return disc;
}

}  // namespace

// --- text masks ------------------------------------------------------------------

TextMasks::TextMasks()
    : device_(1, 1, QImage::Format_RGB32),
      fonts_{Canvas::defaultFont(),
             [] {
               QFont bold = Canvas::defaultFont();
               bold.setBold(true);
               return bold;
             }()},
      metrics_{QFontMetrics(fonts_[0], &device_), QFontMetrics(fonts_[1], &device_)} {}

const TextMasks::Mask& TextMasks::get(const QString& text, bool bold) {
  QHash<QString, Mask>& cache = cache_[bold ? 1 : 0];
  auto it = cache.constFind(text);
  if (it != cache.constEnd()) return *it;
  // Designators change with the board; the cache only ever grows by what was shown.
  if (cache.size() > 4096) {
    cache.clear();
    ++clears_;
  }
  return *cache.insert(text, make(text, bold));
}

TextMasks::Mask TextMasks::make(const QString& text, bool bold) const {
  const int b = bold ? 1 : 0;
  Mask mask;
  mask.advance = metrics_[b].horizontalAdvance(text);
  mask.height = metrics_[b].height();
  if (mask.advance > kLongestMask || mask.advance < 0) return mask;

  // White on black, drawn as the canvas draws a text; a mask is only kept when
  // every pixel came out either untouched or in the pen's colour.
  QImage image(mask.advance + 2 * kGlyphMargin, mask.height + 2 * kGlyphMargin, QImage::Format_RGB32);
  image.fill(QColor(colours::black));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(fonts_[b]);
    painter.setPen(QColor(colours::white));
    painter.drawText(QPoint(kGlyphMargin, kGlyphMargin + metrics_[b].ascent()), text);
  }
  // Most rows are margin: one pass that the compiler can widen tells them apart.
  const int width = image.width(), height = image.height();
  GlyphRuns glyphs;
  auto unusable = [&mask] {
    mask.ink = QRect();
    return mask;
  };
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb drawn = 0;
    for (int x = 0; x < width; ++x) drawn |= line[x] ^ colours::black;
    if ((drawn & 0x00ffffffu) == 0) continue;
    if (y == 0 || y == height - 1) return unusable();
    int x = 0;
    while (x < width) {
      const QRgb p = line[x] | 0xff000000u;
      if (p == colours::black) {
        ++x;
        continue;
      }
      if (p != colours::white || x == 0) return unusable();
      int end = x + 1;
      while (end < width && (line[end] | 0xff000000u) == colours::white) ++end;
      if (end == width) return unusable();
      glyphs.push_back({y - kGlyphMargin, x - kGlyphMargin, end - kGlyphMargin, colours::white | 0xff000000u});
      mask.ink |= QRect(x - kGlyphMargin, y - kGlyphMargin, end - x, 1);
      x = end;
    }
  }
  mask.usable = true;
  mask.glyphs = std::make_shared<const GlyphRuns>(std::move(glyphs));
  return mask;
}

// --- state ---------------------------------------------------------------------

void StateEffect::applyTo(CanvasState& s) const {
  if (pen) {
    s.penColour = end.penColour;
    s.penWidth = end.penWidth;
  }
  if (brush) {
    s.brushClear = end.brushClear;
    s.brushColour = end.brushColour;
  }
  if (fontColour) s.fontColour = end.fontColour;
  if (fontBold) s.fontBold = end.fontBold;
}

void StateEffect::appendTo(StateEffect& total) const {
  applyTo(total.end);
  total.pen = total.pen || pen;
  total.brush = total.brush || brush;
  total.fontColour = total.fontColour || fontColour;
  total.fontBold = total.fontBold || fontBold;
}

// --- recorder ------------------------------------------------------------------

const RunRecorder::Disc& RunRecorder::disc() {
  static const Disc d = makeDisc();
  return d;
}

RunRecorder::RunRecorder(TextMasks& masks, int width, int height) : masks_(masks), width_(width), height_(height) {}

void RunRecorder::begin(RecordedDrawing& out, const CanvasState& state) {
  out_ = &out;
  out_->clear();
  out_->steps.reserve(48);
  effect_ = StateEffect{};
  effect_.end = state;
}

void RunRecorder::setPen(QRgb colour, int width) {
  effect_.pen = true;
  effect_.end.penColour = colour;
  effect_.end.penWidth = std::max(width, 1);
}

void RunRecorder::setBrushSolid(QRgb colour) {
  effect_.brush = true;
  effect_.end.brushClear = false;
  effect_.end.brushColour = colour;
}

void RunRecorder::setBrushClear() {
  effect_.brush = true;
  effect_.end.brushClear = true;
}

void RunRecorder::setFontColour(QRgb colour) {
  effect_.fontColour = true;
  effect_.end.fontColour = colour;
}

void RunRecorder::setFontBold(bool bold) {
  effect_.fontBold = true;
  effect_.end.fontBold = bold;
}

void RunRecorder::addClipped(int64_t y, int64_t x0, int64_t x1, QRgb colour) {
  if (y < 0 || y >= height_) return;
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, width_);
  if (x0 < x1)
    out_->add(static_cast<int32_t>(y), static_cast<int32_t>(x0), static_cast<int32_t>(x1), colour | 0xff000000u);
}

template <class Draw>
void RunRecorder::throughCanvas(Draw&& draw) {
  if (!scratch_) scratch_ = std::make_unique<QImage>(width_, height_, QImage::Format_ARGB32_Premultiplied);
  scratch_->fill(Qt::transparent);
  {
    Canvas canvas(*scratch_, effect_.end);
    draw(canvas);
  }
  // Every colour in use is opaque, so what was painted is what is no longer clear.
  std::vector<PixelRun> runs;
  readRuns(*scratch_, 0, 0, runs, [](QRgb p) { return qAlpha(p) != 0; });
  for (const PixelRun& r : runs) out_->add(r.y, r.x0, r.x1, r.colour | 0xff000000u);
}

void RunRecorder::ellipse(const Box& given) {
  const Box b{std::min(given.x1, given.x2), std::min(given.y1, given.y2), std::max(given.x1, given.x2),
              std::max(given.y1, given.y2)};
  if (b.x1 >= b.x2 || b.y1 >= b.y2) return;
  if (b.x2 <= 0 || b.y2 <= 0 || b.x1 >= width_ || b.y1 >= height_) return;
  const Disc& d = disc();
  if (!d.usable || b.x2 - b.x1 != 8 || b.y2 - b.y1 != 8 || effect_.end.penWidth != 1) {
    throughCanvas([&](Canvas& c) { c.ellipse(given); });
    return;
  }
  // The canvas paints the inside and then the outline; they do not overlap.
  if (b.x1 >= 0 && b.y1 >= 0 && b.x2 <= width_ && b.y2 <= height_) {
    // Wholly inside, as every hole and leg on the board is.
    out_->addDisc(static_cast<int32_t>(b.x1), static_cast<int32_t>(b.y1), effect_.end.penColour | 0xff000000u,
                  !effect_.end.brushClear, effect_.end.brushColour | 0xff000000u, d.extent);
    return;
  }
  if (!effect_.end.brushClear)
    for (const PixelRun& r : d.inside) addClipped(b.y1 + r.y, b.x1 + r.x0, b.x1 + r.x1, effect_.end.brushColour);
  for (const PixelRun& r : d.outline) addClipped(b.y1 + r.y, b.x1 + r.x0, b.x1 + r.x1, effect_.end.penColour);
}

void RunRecorder::fill(const Box& given) {
  if (effect_.end.brushClear) return;
  const int64_t x1 = std::max<int64_t>(std::min(given.x1, given.x2), 0);
  const int64_t x2 = std::min<int64_t>(std::max(given.x1, given.x2), width_);
  const int64_t y1 = std::max<int64_t>(std::min(given.y1, given.y2), 0);
  const int64_t y2 = std::min<int64_t>(std::max(given.y1, given.y2), height_);
  if (x1 >= x2) return;
  for (int64_t y = y1; y < y2; ++y) addClipped(y, x1, x2, effect_.end.brushColour);
}

void RunRecorder::line(Coord x1, Coord y1, Coord x2, Coord y2) {
  if (effect_.end.penWidth == 1) {
    throughCanvas([&](Canvas& c) { c.line(x1, y1, x2, y2); });
    return;
  }
  const QRgb colour = effect_.end.penColour;
  // The spans come clipped to the picture.
  wideStrokeSpans(x1, y1, x2, y2, effect_.end.penWidth, {0, 0, width_ - 1, height_ - 1},
                  [&](int y, int left, int right) { out_->add(y, left, right + 1, colour | 0xff000000u); });
}

Coord RunRecorder::textWidth(const QString& s) {
  // As the canvas measures it: texts begin inside the picture.
  const bool bold = effect_.end.fontBold;
  return masks_.get(visiblePart(masks_.metrics(bold), s, static_cast<qreal>(width_)), bold).advance;
}

void RunRecorder::text(Coord x, Coord y, const QString& whole) {
  if (whole.isEmpty()) return;
  const QString s = visiblePart(masks_.metrics(effect_.end.fontBold), whole, static_cast<qreal>(width_ - x));
  const TextMasks::Mask& mask = masks_.get(s, effect_.end.fontBold);
  if (!mask.usable) {
    throughCanvas([&](Canvas& c) { c.text(x, y, s); });
    return;
  }
  addText(x, y, mask, mask.glyphs, mask.ink);
}

void RunRecorder::mirroredText(Coord x, Coord y, const QString& s) {
  if (s.isEmpty()) return;
  const TextMasks::Mask& mask = masks_.get(s, effect_.end.fontBold);
  if (!mask.usable) {
    throughCanvas([&](Canvas& c) { c.mirroredText(x, y, s); });
    return;
  }
  // Pixel g of the box shows at advance - 1 - g; a row's runs stay left to right.
  auto glyphs = std::make_shared<GlyphRuns>();
  glyphs->reserve(mask.glyphs->size());
  for (auto row = mask.glyphs->begin(); row != mask.glyphs->end();) {
    auto end = std::find_if(row, mask.glyphs->end(), [&](const PixelRun& r) { return r.y != row->y; });
    for (auto r = end; r != row;) {
      --r;
      glyphs->push_back({r->y, mask.advance - r->x1, mask.advance - r->x0, r->colour, r->rows});
    }
    row = end;
  }
  const QRect ink = mask.ink.isNull() ? QRect()
                                      : QRect(mask.advance - 1 - mask.ink.right(), mask.ink.top(), mask.ink.width(),
                                              mask.ink.height());
  addText(x, y, mask, glyphs, ink);
}

void RunRecorder::addText(Coord x, Coord y, const TextMasks::Mask& mask, const std::shared_ptr<const GlyphRuns>& glyphs,
                          const QRect& inkInBox) {
  if (x >= width_ || y >= height_ || x + mask.advance <= 0 || y + mask.height <= 0) return;
  const QRect picture(0, 0, width_, height_);
  const QRect box(static_cast<int>(x), static_cast<int>(y), mask.advance, mask.height);
  const QRect ink = inkInBox.translated(box.topLeft());
  if (picture.contains(box) && (ink.isNull() || picture.contains(ink))) {
    // The status line's texts, at every pointer movement: nothing to clip.
    if (!effect_.end.brushClear)
      out_->addBlock(box.top(), box.left(), box.right() + 1, effect_.end.brushColour | 0xff000000u, box.height());
    out_->addGlyphs(glyphs, box.left(), box.top(), effect_.end.fontColour | 0xff000000u, ink);
    return;
  }
  if (!effect_.end.brushClear)
    for (Coord row = y; row < y + mask.height; ++row) addClipped(row, x, x + mask.advance, effect_.end.brushColour);
  for (const PixelRun& r : *glyphs) addClipped(y + r.y, x + r.x0, x + r.x1, effect_.end.fontColour);
}

}  // namespace morvik
