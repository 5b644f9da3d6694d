#include "app/BoardView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/UiText.h"
#include "board/BoardState.h"
#include "render/AreaRegion.h"
#include "render/BoardLayout.h"

namespace morvik {

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // Every pixel of a repaint comes from the view's image (or the panel's colour
  // where there is none yet), so Qt need not paint the sheet beneath it first.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
}

namespace {

// Each area of a repaint goes to the window system as an image of its own, and its
// fixed cost there and in Qt is far above that of some hundred pixels more. Areas
// whose bounding box adds at most `slack` pixels go as that box: the hole the
// pointer leaves and the one it enters, on one row, are one image, as a plain
// widget's two holes would be two. The pixels in between are the view's own and
// current, so nothing on the screen differs.
constexpr qint64 kJoinSlack = 1024;  // picture pixels; the view's are a zoom squared each

QRegion fewerAreas(const QRegion& region, qint64 slack) {
  if (region.rectCount() < 2) return region;
  std::vector<QRect> areas(region.begin(), region.end());
  const auto size = [](const QRect& r) { return qint64{r.width()} * r.height(); };
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < areas.size() && !joined; ++i)
      for (size_t j = i + 1; j < areas.size() && !joined; ++j) {
        const QRect box = areas[i] | areas[j];
        if (size(box) - size(areas[i]) - size(areas[j]) > slack) continue;
        areas[i] = box;
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
  }
  return regionOfAreas(areas);
}

}  // namespace

const QImage& BoardView::picture() const {
  if (asIs_) return *shownPicture_;
  if (view_.waiting()) view_.reveal(*shownPicture_);
  return view_.image();
}

void BoardView::showPicture(const QImage& image, const QRegion& changed, const QRegion& readable) {
  shownPicture_ = &image;
  QRegion shown;
  if (transform_ == ViewTransform{}) {
    // At zoom 1 from the component side the view is the picture itself: no copy of
    // it to keep up to date, nor to pass through on its way to the screen.
    if (asIs_) {
      shown = changed;
    } else {
      shown = image.rect();
      asIs_ = true;
      view_ = ViewPicture();
    }
  } else {
    asIs_ = false;
    shown = view_.update(image, changed, readable, transform_, visibleRegion().boundingRect());
  }
  // The view's image is current at once; the screen gets it when control returns to
  // the event loop, which paints before it takes the next input. Painting inside
  // the pointer's handler instead costs a round trip to the window system for each
  // movement, and no pixel is different.
  const int zoom = transform_.zoom;
  if (!shown.isEmpty()) update(fewerAreas(shown, kJoinSlack * zoom * zoom));
}

void BoardView::setTransform(const ViewTransform& transform) {
  transform_ = transform;
  resize(kViewWidth * transform.zoom, kViewHeight * transform.zoom);
}

QPoint BoardView::toPicture(QPoint view) const { return transform_.toPicture(view, kViewWidth); }

namespace {

// A repaint of the view is a few small areas at every pointer movement, and a
// painter's setup, and the raster engine's for each drawImage, are most of their
// cost. While Qt repaints the window it points the view's painting at the window's
// backing store, `offset` from the view's own pixels: when that is an image stored
// as the view's is, the rows are copied straight in, with no painter at all.
// Returns false, having copied nothing, when the painting goes anywhere else.
bool copyStraight(QPaintDevice* device, QPoint offset, const QImage& image, const QRegion& region) {
  auto* target = dynamic_cast<QImage*>(device);
  if (target == nullptr || target->devicePixelRatio() != 1.0 || image.format() != QImage::Format_RGB32) return false;
  if (target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied) return false;
  for (const QRect& r : region)
    if (!target->rect().contains((r & image.rect()).translated(offset))) return false;
  // Each scanLine() of the target would ask whether it must detach: once is enough.
  uchar* const to = target->bits();
  const qsizetype toRow = target->bytesPerLine();
  const uchar* const from = image.constBits();
  const qsizetype fromRow = image.bytesPerLine();
  for (const QRect& r : region) {
    const QRect shown = r & image.rect();
    if (shown.isEmpty()) continue;
    const size_t rowBytes = static_cast<size_t>(shown.width()) * sizeof(QRgb);
    for (int y = shown.top(); y <= shown.bottom(); ++y)
      std::memcpy(to + (y + offset.y()) * toRow + static_cast<qsizetype>(shown.left() + offset.x()) * 4,
                  from + y * fromRow + static_cast<qsizetype>(shown.left()) * 4, rowBytes);
  }
  return true;
}

}  // namespace

void BoardView::paintEvent(QPaintEvent* event) {
  if (view_.waiting()) view_.reveal(*shownPicture_, event->rect());
  const QImage& image = asIs_ ? *shownPicture_ : view_.image();
  const bool whole = image.rect().contains(event->rect());
  // A painter shared with a caller of render() paints with that caller's state.
  QPoint redirection;
  QPaintDevice* const device = sharedPainter() == nullptr ? redirected(&redirection) : nullptr;
  if (whole && copyStraight(device, -redirection, image, event->region())) return;
  QPainter painter(this);
  for (const QRect& r : event->region()) {
    const QRect shown = r & image.rect();
    if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), image, shown);
  }
  // Before the first picture, or while a new size waits for its picture: what the
  // sheet beneath would show.
  if (whole) return;
  const QRegion bare = event->region() - image.rect();
  for (const QRect& r : bare) painter.fillRect(r, palette().brush(QPalette::Window));
}

// The status line's texts stand below the holes whichever side is shown, so the
// picture's own row says whether the pointer is over them.
bool BoardView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (toPicture(help->pos()).y() >= kBoardRows * kHolePitch)
    QToolTip::showText(help->globalPos(), statusLineToolTip(), this);
  else
    QToolTip::hideText();
  return true;
}

QString statusLineToolTip() { return ui("status.tip"); }

// Whole view pixels; a fractional position (high-resolution pointers) is floored
// so that -0.5 is pixel -1, as the hole arithmetic expects.
QPoint BoardView::pictureOf(const QMouseEvent* event) const {
  const QPointF p = event->position();
  return toPicture({static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))});
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = pictureOf(event);
  emit mouseDown(p.x(), p.y());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = pictureOf(event);
  emit mouseMove(p.x(), p.y());
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = pictureOf(event);
  emit mouseUp(p.x(), p.y(), event->modifiers().testFlag(Qt::ShiftModifier));
}

}  // namespace morvik
