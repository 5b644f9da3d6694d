#include "render/ViewTransform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace morvik {

namespace {

// What shows where a mirrored text would: the board's white.
constexpr QRgb kBlank = qRgb(255, 255, 255);

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

QRegion mirroredRegion(const QRegion& region, int width) {
  QRegion out;
  for (const QRect& r : region) out += QRect(width - 1 - r.right(), r.top(), r.width(), r.height());
  return out;
}

QRegion scaledRegion(const QRegion& region, int zoom) {
  if (zoom == 1) return region;
  QRegion out;
  for (const QRect& r : region) out += QRect(r.left() * zoom, r.top() * zoom, r.width() * zoom, r.height() * zoom);
  return out;
}

// One row of the view from pixels from..to of a picture row, each `Zoom` times;
// `mirrorLast` is the picture's last column when mirrored, else -1. The zooms the
// menu offers have their own copy, so the pixel's repeats are unrolled.
template <int Zoom>
void widenRow(QRgb* out, const QRgb* src, int from, int to, int mirrorLast) {
  for (int x = from; x <= to; ++x, out += Zoom) {
    const QRgb p = src[mirrorLast >= 0 ? mirrorLast - x : x];
    for (int k = 0; k < Zoom; ++k) out[k] = p;
  }
}

}  // namespace

QPoint ViewTransform::toPicture(QPoint view, int width) const {
  const int x = floorDiv(view.x(), zoom);
  const int y = floorDiv(view.y(), zoom);
  return {mirrored ? width - 1 - x : x, y};
}

QPoint ViewTransform::toView(QPoint picture, int width) const {
  const int x = mirrored ? width - 1 - picture.x() : picture.x();
  return {x * zoom + zoom / 2, picture.y() * zoom + zoom / 2};
}

QRegion ViewPicture::update(const QImage& picture, const QRegion& changed, const QRegion& readable,
                            const ViewTransform& t, const QRect& shown) {
  const QRect whole = picture.rect();
  const bool redo = !valid_ || t != shown_ || picture.size() != pictureSize_;
  QRegion area;  // in picture pixels: the cells of the view to work out again
  if (redo) {
    image_ = QImage(picture.width() * t.zoom, picture.height() * t.zoom, QImage::Format_RGB32);
    pending_.clear();
    area = whole;
  } else if (t.mirrored) {
    // A cell shows the mirrored pixel, its own where a text is, or nothing where a
    // text would show mirrored; each of these may have changed.
    const QRegion moved = readable ^ readable_;
    area = mirroredRegion(changed + moved, picture.width()) + (changed & (readable + readable_)) + moved;
  } else {
    area = changed;
  }
  area &= whole;
  shown_ = t;
  readable_ = readable;
  pictureSize_ = picture.size();
  valid_ = true;
  // At a larger zoom most of the view lies outside the scroll area; the status
  // line's texts, which change at every pointer movement, among it.
  const QRect visible = cellsOf(shown) & whole;
  if (pending_.empty() && (area.isEmpty() || visible.contains(area.boundingRect()))) {
    workOut(picture, {area.begin(), area.end()});
  } else {
    std::vector<QRect> now;
    for (const QRect& r : area) {
      if (r.intersects(visible)) now.push_back(r & visible);
      keepOutside(r, visible);
    }
    takeWaiting(visible, now);
    workOut(picture, now);
  }
  return scaledRegion(area, t.zoom);
}

void ViewPicture::reveal(const QImage& picture, const QRect& area) {
  std::vector<QRect> now;
  takeWaiting(cellsOf(area), now);
  workOut(picture, now);
}

void ViewPicture::keepOutside(const QRect& r, const QRect& shown) {
  const QRect cut = r & shown;
  if (cut.isEmpty()) {
    wait(r);
    return;
  }
  // What lies above and below the cut, then left and right of it.
  if (r.top() < cut.top()) wait(QRect(QPoint(r.left(), r.top()), QPoint(r.right(), cut.top() - 1)));
  if (cut.bottom() < r.bottom()) wait(QRect(QPoint(r.left(), cut.bottom() + 1), QPoint(r.right(), r.bottom())));
  if (r.left() < cut.left()) wait(QRect(QPoint(r.left(), cut.top()), QPoint(cut.left() - 1, cut.bottom())));
  if (cut.right() < r.right()) wait(QRect(QPoint(cut.right() + 1, cut.top()), QPoint(r.right(), cut.bottom())));
}

void ViewPicture::wait(const QRect& r) {
  for (const QRect& p : pending_)
    if (p.contains(r)) return;
  pending_.push_back(r);
  // The same few texts come back at every movement: past a handful of areas they
  // wait as one box, which costs a little more work when it is revealed and no
  // more looking at every movement.
  if (pending_.size() > kMostWaiting) {
    QRect box;
    for (const QRect& p : pending_) box |= p;
    pending_.assign(1, box);
  }
}

void ViewPicture::takeWaiting(const QRect& cells, std::vector<QRect>& now) {
  if (pending_.empty() || cells.isEmpty()) return;
  bool any = false;
  for (const QRect& p : pending_) any = any || p.intersects(cells);
  if (!any) return;
  std::vector<QRect> waiting;
  waiting.swap(pending_);
  for (const QRect& p : waiting) {
    if (!p.intersects(cells)) {
      pending_.push_back(p);
      continue;
    }
    now.push_back(p & cells);
    keepOutside(p, cells);
  }
}

QRect ViewPicture::cellsOf(const QRect& view) const {
  if (view.isEmpty()) return {};
  const int zoom = shown_.zoom;
  return QRect(QPoint(floorDiv(view.left(), zoom), floorDiv(view.top(), zoom)),
               QPoint(floorDiv(view.right(), zoom), floorDiv(view.bottom(), zoom)));
}

void ViewPicture::workOut(const QImage& picture, const std::vector<QRect>& cells) {
  if (!shown_.mirrored) {
    // Cells listed twice are worked out twice, alike.
    for (const QRect& r : cells) transform(picture, r, false);
    return;
  }
  QRegion area;
  for (const QRect& r : cells) area += r;
  const QRegion kept = area & readable_;
  const QRegion blank = (area & mirroredRegion(readable_, picture.width())) - readable_;
  for (const QRect& r : area - kept - blank) transform(picture, r, true);
  for (const QRect& r : kept) transform(picture, r, false);
  for (const QRect& r : blank) clear(r);
}

void ViewPicture::clear(const QRect& area) {
  const int zoom = shown_.zoom;
  const ptrdiff_t left = ptrdiff_t{area.left()} * zoom;
  for (int y = area.top() * zoom; y < (area.bottom() + 1) * zoom; ++y)
    std::fill_n(reinterpret_cast<QRgb*>(image_.scanLine(y)) + left, area.width() * zoom, kBlank);
}

void ViewPicture::transform(const QImage& picture, const QRect& area, bool mirrored) {
  const int zoom = shown_.zoom;
  const int last = picture.width() - 1;
  const size_t rowBytes = static_cast<size_t>(area.width() * zoom) * sizeof(QRgb);
  const ptrdiff_t left = ptrdiff_t{area.left()} * zoom;
  // One detach check for the area, not one for each row.
  uchar* bits = image_.bits();
  const qsizetype bytesPerLine = image_.bytesPerLine();
  auto viewRow = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * bytesPerLine) + left; };
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    auto* first = viewRow(y * zoom);
    if (zoom == 1 && !mirrored) {
      std::memcpy(first, src + area.left(), rowBytes);
      continue;
    }
    switch (zoom) {
      case 2: widenRow<2>(first, src, area.left(), area.right(), mirrored ? last : -1); break;
      case 3: widenRow<3>(first, src, area.left(), area.right(), mirrored ? last : -1); break;
      case 4: widenRow<4>(first, src, area.left(), area.right(), mirrored ? last : -1); break;
      default: {
        QRgb* out = first;
        for (int x = area.left(); x <= area.right(); ++x, out += zoom)
          std::fill_n(out, zoom, src[mirrored ? last - x : x]);
      }
    }
    for (int k = 1; k < zoom; ++k) std::memcpy(viewRow(y * zoom + k), first, rowBytes);
  }
}

QImage transformedPicture(const QImage& picture, const ViewTransform& t) {
  ViewPicture view;
  view.update(picture.convertToFormat(QImage::Format_RGB32), {}, {}, t);
  return view.image();
}

}  // namespace morvik
