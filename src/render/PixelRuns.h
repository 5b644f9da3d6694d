#pragma once
// A drawing kept as the pixels it paints, in the order it paints them, so that it
// can be painted again under any clip with exactly its pixels: horizontal runs
// (one row, or the same span over several rows), hole discs and texts' glyphs.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// A text's glyph pixels, one row each, relative to where the text is drawn; kept
// once for every drawing of the same text.
using GlyphRuns = std::vector<PixelRun>;

struct PaintStep {
  // A disc: y and x0 give the box's corner, colour its outline. Glyphs: y and x0
  // give where the text is drawn, colour the text's colour.
  PixelRun run;
  QRgb inside = 0;   // a disc's inside colour; for glyphs, which of the drawing's texts
  uint8_t kind = 0;  // kSpan, kDisc, kOutlineDisc or kGlyphs
  static constexpr uint8_t kSpan = 0, kDisc = 1, kOutlineDisc = 2, kGlyphs = 3;
};

// QRect::intersects, inline: the composition asks it of every drawing it may paint.
inline bool overlaps(const QRect& a, const QRect& b) {
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom() &&
         !a.isEmpty() && !b.isEmpty();
}

// Whether `inner` lies wholly inside `outer`.
inline bool within(const QRect& inner, const QRect& outer) {
  return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top() &&
         inner.bottom() <= outer.bottom();
}

struct RecordedDrawing {
  // Steps are looked at in groups of this many: a small area skips the groups that
  // paint elsewhere (a wire's rows, a text's glyphs) without looking at each step.
  static constexpr size_t kGroup = 16;

  std::vector<PaintStep> steps;
  std::vector<QRect> groups;  // what the steps of each group paint
  QRect bounds;               // of everything painted; empty when nothing shows
  struct Text {
    std::shared_ptr<const GlyphRuns> glyphs;
    QRect ink;  // where they paint, in the picture
  };
  std::vector<Text> texts;

  void clear() {
    steps.clear();
    groups.clear();
    bounds = QRect();
    texts.clear();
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
    push({{y, x0, x1, colour, 1}, 0, PaintStep::kSpan}, QRect(x0, y, x1 - x0, 1));
  }
  // One span over `rows` rows from y down, as a single step.
  void addBlock(int32_t y, int32_t x0, int32_t x1, QRgb colour, int32_t rows) {
    if (x0 >= x1 || rows <= 0) return;
    push({{y, x0, x1, colour, rows}, 0, PaintStep::kSpan}, QRect(x0, y, x1 - x0, rows));
  }
  // A text's glyphs drawn at (x, y); `ink`, where they paint, lies inside the picture.
  void addGlyphs(std::shared_ptr<const GlyphRuns> glyphs, int32_t x, int32_t y, QRgb colour, const QRect& ink) {
    if (ink.isEmpty()) return;
    texts.push_back({std::move(glyphs), ink});
    push({{y, x, x, colour, 1}, static_cast<QRgb>(texts.size() - 1), PaintStep::kGlyphs}, ink);
  }
  void addDisc(int32_t x, int32_t y, QRgb outline, bool filled, QRgb inside, const QRect& extent) {
    push({{y, x, x, outline, 1}, inside, filled ? PaintStep::kDisc : PaintStep::kOutlineDisc}, extent.translated(x, y));
  }

 private:
  void push(const PaintStep& step, const QRect& painted) {
    if (steps.size() % kGroup == 0) groups.emplace_back();
    steps.push_back(step);
    grow(painted);
  }
  // Widens the bounds and the last group's box by what the last step paints.
  void grow(const QRect& r) {
    unite(bounds, r);
    unite(groups.back(), r);
  }
  static void unite(QRect& box, const QRect& r) {
    if (box.isNull()) {
      box = r;
      return;
    }
    if (r.left() < box.left()) box.setLeft(r.left());
    if (r.right() > box.right()) box.setRight(r.right());
    if (r.top() < box.top()) box.setTop(r.top());
    if (r.bottom() > box.bottom()) box.setBottom(r.bottom());
  }
};

// Fills [from, to) with `colour`, four pixels a store where the run allows: the
// compiler does not widen a fill of unknown length by itself at this optimisation.
inline void fillPixels(QRgb* from, QRgb* to, QRgb colour) {
  const std::ptrdiff_t n = to - from;
  std::ptrdiff_t i = 0;
  for (; i + 4 <= n; i += 4) {
    from[i] = colour;
    from[i + 1] = colour;
    from[i + 2] = colour;
    from[i + 3] = colour;
  }
  for (; i < n; ++i) from[i] = colour;
}

// Paints a span over its rows within `clip` (inside the 32-bit image).
inline void paintSpan(uchar* bits, qsizetype bytesPerLine, const PixelRun& r, const QRect& clip) {
  const int top = std::max(r.y, clip.top()), bottom = std::min(r.y + r.rows - 1, clip.bottom());
  const int x0 = std::max(r.x0, clip.left()), x1 = std::min(r.x1, clip.right() + 1);
  if (x0 >= x1) return;
  for (int y = top; y <= bottom; ++y) {
    auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
    fillPixels(line + x0, line + x1, r.colour);
  }
}

// Paints runs moved by (dx, dy) within `clip`; `painted`, where they reach once
// moved, tells whether anything needs clipping.
inline void paintRuns(uchar* bits, qsizetype bytesPerLine, const std::vector<PixelRun>& runs, int32_t dx, int32_t dy,
                      QRgb colour, const QRect& painted, const QRect& clip) {
  if (within(painted, clip)) {
    // A hole's disc in its own area, the status line's texts in theirs.
    for (const PixelRun& r : runs)
      for (int32_t row = dy + r.y; row < dy + r.y + r.rows; ++row) {
        auto* line = reinterpret_cast<QRgb*>(bits + row * bytesPerLine);
        std::fill(line + dx + r.x0, line + dx + r.x1, colour);
      }
    return;
  }
  for (const PixelRun& r : runs) paintSpan(bits, bytesPerLine, {dy + r.y, dx + r.x0, dx + r.x1, colour, r.rows}, clip);
}

// Paints a text's glyph runs, one row each and row by row, moved by (dx, dy) and
// lying wholly inside the image: the status line's texts at every pointer movement,
// whose runs are a pixel or two long, so that a row's address is worked out once.
inline void paintGlyphRuns(uchar* bits, qsizetype bytesPerLine, const GlyphRuns& runs, int32_t dx, int32_t dy,
                           QRgb colour) {
  int32_t y = 0;
  QRgb* line = nullptr;
  for (const PixelRun& r : runs) {
    if (line == nullptr || r.y != y) {
      y = r.y;
      line = reinterpret_cast<QRgb*>(bits + (dy + y) * bytesPerLine) + dx;
    }
    for (int32_t x = r.x0; x < r.x1; ++x) line[x] = colour;
  }
}

// Paints the steps [begin, end) of `d` that fall inside `clip` (which must lie
// inside the image, a 32-bit one) in their order.
inline void paintSteps(uchar* bits, qsizetype bytesPerLine, const RecordedDrawing& d, const PaintStep* begin,
                       const PaintStep* end, const DiscPixels& disc, const QRect& clip) {
  for (const PaintStep* s = begin; s != end; ++s) {
    const PixelRun& r = s->run;
    if (s->kind == PaintStep::kSpan) {
      if (r.y + r.rows <= clip.top() || r.y > clip.bottom()) continue;
      paintSpan(bits, bytesPerLine, r, clip);
      continue;
    }
    if (s->kind == PaintStep::kGlyphs) {
      const RecordedDrawing::Text& text = d.texts[s->inside];
      if (within(text.ink, clip)) {
        paintGlyphRuns(bits, bytesPerLine, *text.glyphs, r.x0, r.y, r.colour);
        continue;
      }
      paintRuns(bits, bytesPerLine, *text.glyphs, r.x0, r.y, r.colour, text.ink, clip);
      continue;
    }
    if (r.y + 8 <= clip.top() || r.y > clip.bottom() || r.x0 + 8 <= clip.left() || r.x0 > clip.right()) continue;
    const QRect painted = disc.extent.translated(r.x0, r.y);
    if (s->kind == PaintStep::kDisc) paintRuns(bits, bytesPerLine, disc.inside, r.x0, r.y, s->inside, painted, clip);
    paintRuns(bits, bytesPerLine, disc.outline, r.x0, r.y, r.colour, painted, clip);
  }
}

// Paints a drawing within `clip`, passing over the groups of steps that paint
// outside it.
inline void paintDrawing(uchar* bits, qsizetype bytesPerLine, const RecordedDrawing& d, const DiscPixels& disc,
                         const QRect& clip) {
  const PaintStep* first = d.steps.data();
  const PaintStep* last = first + d.steps.size();
  for (const QRect& group : d.groups) {
    const PaintStep* end = std::min(first + RecordedDrawing::kGroup, last);
    if (overlaps(group, clip)) paintSteps(bits, bytesPerLine, d, first, end, disc, clip);
    first = end;
  }
}

}  // namespace morvik
