/*
 * Paints a fixed band of rows from a picture the caller owns; showPicture keeps just its address,
 * so the picture must outlive every paintEvent that reads it.
 */
#include "app/StatusStrip.h"

#include <QPaintEvent>
#include <QPainter>

namespace morvik {

StatusStrip::StatusStrip(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background, so paintEvent has to fill the whole exposed area.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setFixedHeight(kRows);
  setZoom(1);
}

void StatusStrip::setZoom(int zoom) { setVisible(zoom > 1); }

void StatusStrip::showPicture(const QImage& picture, const QRegion& changed) {
  const bool another = picture_ != &picture;
  picture_ = &picture;
  if (!isVisible()) return;
  if (another) {
    update();
    return;
  }
  const QRegion band = changed & QRect(0, kTop, picture.width(), kRows);
  // Picture rows become strip rows: a change at row 360 repaints row 6.
  if (!band.isEmpty()) update(band.translated(0, -kTop));
}

void StatusStrip::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  QRect shown;
  if (picture_ != nullptr) {
    shown = event->rect() & QRect(0, 0, picture_->width(), kRows);
    if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), *picture_, shown.translated(0, kTop));
  }
  // Right of the picture: the board's white, as the band is.
  for (const QRect& r : QRegion(event->rect()) - shown) painter.fillRect(r, Qt::white);
}

}  // namespace morvik
