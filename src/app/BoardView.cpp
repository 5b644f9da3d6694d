#include "BoardView.h"

#include <QMouseEvent>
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

void BoardView::showPicture(const QImage& image) {
  if (picture_.size() != image.size() || picture_.format() != image.format())
    picture_ = QImage(image.size(), image.format());
  // A real copy: the drawing goes on reusing its own image.
  std::memcpy(picture_.bits(), image.constBits(), static_cast<size_t>(image.sizeInBytes()));
  repaint();
}

void BoardView::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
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
