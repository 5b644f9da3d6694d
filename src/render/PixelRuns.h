#pragma once
// A drawing kept as the pixels it paints, in the order it paints them, so that it
// can be painted again under any clip with exactly its pixels: horizontal runs
// (one row, or the same span over several rows) and hole discs.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace morvik {

struct PixelRun {
  int32_t y;
  int32_t x0;  // first pixel
  int32_t x1;  // one past the last pixel
  QRgb colour;
  int32_t rows = 1;  // the same span on this many rows from y down
};

// The pixels of a hole disc relative to its box's corner: the outline and the
// inside, which do not overlap.
struct DiscPixels {
  bool usable = false;
  std::vector<PixelRun> outline;
  std::vector<PixelRun> inside;
  QRect extent;  // of both
};

struct PaintStep {
  PixelRun run;      // for a disc: y and x0 give the box's corner, colour its outline
  QRgb inside = 0;   // a disc's inside colour
  uint8_t kind = 0;  // kSpan, kDisc or kOutlineDisc
  static constexpr uint8_t kSpan = 0, kDisc = 1, kOutlineDisc = 2;
};

struct RecordedDrawing {
  std::vector<PaintStep> steps;
  QRect bounds;  // of everything painted; empty when nothing shows

  void clear() {
    steps.clear();
    bounds = QRect();
  }
  void add(int32_t y, int32_t x0, int32_t x1, QRgb colour) {
    if (x0 >= x1) return;
    if (!steps.empty()) {
      PixelRun& last = steps.back().run;
      if (steps.back().kind == PaintStep::kSpan && last.x0 == x0 && last.x1 == x1 && last.colour == colour &&
          last.y + last.rows == y) {
        ++last.rows;
        grow(QRect(x0, y, x1 - x0, 1));
        return;
      }
    }
    steps.push_back({{y, x0, x1, colour, 1}, 0, PaintStep::kSpan});
    grow(QRect(x0, y, x1 - x0, 1));
  }
  void addDisc(int32_t x, int32_t y, QRgb outline, bool filled, QRgb inside, const QRect& extent) {
    steps.push_back({{y, x, x, outline, 1}, inside, filled ? PaintStep::kDisc : PaintStep::kOutlineDisc});
    grow(extent.translated(x, y));
  }

 private:
  void grow(const QRect& r) {
    if (bounds.isNull()) {
      bounds = r;
      return;
    }
    if (r.left() < bounds.left()) bounds.setLeft(r.left());
    if (r.right() > bounds.right()) bounds.setRight(r.right());
    if (r.top() < bounds.top()) bounds.setTop(r.top());
    if (r.bottom() > bounds.bottom()) bounds.setBottom(r.bottom());
  }
};

// Paints a span over its rows within `clip` (inside the 32-bit image).
inline void paintSpan(uchar* bits, qsizetype bytesPerLine, const PixelRun& r, const QRect& clip) {
  const int top = std::max(r.y, clip.top()), bottom = std::min(r.y + r.rows - 1, clip.bottom());
  const int x0 = std::max(r.x0, clip.left()), x1 = std::min(r.x1, clip.right() + 1);
  if (x0 >= x1) return;
  for (int y = top; y <= bottom; ++y) {
    auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
    std::fill(line + x0, line + x1, r.colour);
  }
}

inline void paintDiscPart(uchar* bits, qsizetype bytesPerLine, const std::vector<PixelRun>& part, int32_t x, int32_t y,
                          QRgb colour, const QRect& clip) {
  for (const PixelRun& r : part) paintSpan(bits, bytesPerLine, {y + r.y, x + r.x0, x + r.x1, colour, r.rows}, clip);
}

// Paints the steps that fall inside `clip` (which must lie inside the image, a
// 32-bit one) in their order.
inline void paintSteps(uchar* bits, qsizetype bytesPerLine, const std::vector<PaintStep>& steps, const DiscPixels& disc,
                       const QRect& clip) {
  for (const PaintStep& s : steps) {
    const PixelRun& r = s.run;
    if (s.kind == PaintStep::kSpan) {
      if (r.y + r.rows <= clip.top() || r.y > clip.bottom()) continue;
      paintSpan(bits, bytesPerLine, r, clip);
      continue;
    }
    if (r.y + 8 <= clip.top() || r.y > clip.bottom() || r.x0 + 8 <= clip.left() || r.x0 > clip.right()) continue;
    if (s.kind == PaintStep::kDisc) paintDiscPart(bits, bytesPerLine, disc.inside, r.x0, r.y, s.inside, clip);
    paintDiscPart(bits, bytesPerLine, disc.outline, r.x0, r.y, r.colour, clip);
  }
}

}  // namespace morvik
