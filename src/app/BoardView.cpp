#include "app/BoardView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <cstring>

namespace morvik {
namespace {

// Whole view pixels; a fractional position (high-resolution pointers) is floored
// so that -0.5 is pixel -1, as the hole arithmetic expects.
QPoint pixelOf(const QMouseEvent* event) {
  const QPointF p = event->position();
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

}  // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void BoardView::showPicture(const QImage& image, const QRegion& changed) {
  QRegion copy = changed & image.rect();
  if (picture_.size() != image.size() || picture_.format() != image.format()) {
    picture_ = QImage(image.size(), image.format());
    copy = image.rect();
  }
  if (copy.isEmpty()) return;
  // A real copy: the drawing goes on reusing its own image.
  const auto depth = static_cast<size_t>(image.depth() / 8);
  for (const QRect& r : copy) {
    const size_t bytes = static_cast<size_t>(r.width()) * depth;
    const size_t left = static_cast<size_t>(r.left()) * depth;
    for (int y = r.top(); y <= r.bottom(); ++y)
      std::memcpy(picture_.scanLine(y) + left, image.constScanLine(y) + left, bytes);
  }
  repaint(copy);
}

void BoardView::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), picture_, r);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = pixelOf(event);
  emit mouseDown(p.x(), p.y());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = pixelOf(event);
  emit mouseMove(p.x(), p.y());
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = pixelOf(event);
  emit mouseUp(p.x(), p.y());
}

}  // namespace morvik
