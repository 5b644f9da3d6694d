#pragma once
// A drawing kept as the horizontal runs of pixels it paints, in the order it paints
// them, so that it can be painted again under any clip with exactly its pixels.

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
};

struct RecordedDrawing {
  std::vector<PixelRun> runs;
  QRect bounds;  // of all runs; empty when nothing shows

  void clear() {
    runs.clear();
    bounds = QRect();
  }
  void add(int32_t y, int32_t x0, int32_t x1, QRgb colour) {
    if (x0 >= x1) return;
    runs.push_back({y, x0, x1, colour});
    bounds |= QRect(x0, y, x1 - x0, 1);
  }
};

// Paints the runs that fall inside `clip` (which must lie inside the image, a
// 32-bit one) in their order.
inline void paintRuns(uchar* bits, qsizetype bytesPerLine, const std::vector<PixelRun>& runs, const QRect& clip) {
  const int top = clip.top(), bottom = clip.bottom(), left = clip.left(), right = clip.right() + 1;
  for (const PixelRun& r : runs) {
    if (r.y < top || r.y > bottom) continue;
    const int x0 = std::max(r.x0, left), x1 = std::min(r.x1, right);
    if (x0 >= x1) continue;
    auto* line = reinterpret_cast<QRgb*>(bits + r.y * bytesPerLine);
    std::fill(line + x0, line + x1, r.colour);
  }
}

}  // namespace morvik
