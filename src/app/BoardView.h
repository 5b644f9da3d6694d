#pragma once
// The board view `rajz`: shows the picture the board drawing made, zoomed and from
// either side as its transform says, and reports the pointer in picture pixels for
// every button alike, so the editing always hears the true hole. Qt's implicit grab
// keeps the movements and the release coming while a button held over it is dragged
// outside.

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "render/ViewTransform.h"

namespace morvik {

class BoardView : public QWidget {
  Q_OBJECT
 public:
  explicit BoardView(QWidget* parent = nullptr);

  // The image on the screen: the picture transformed.
  const QImage& picture() const;
  // Brings the view up to date with the picture, which differs from the one shown
  // only inside `changed`: only the view's part of that is worked out and repainted,
  // and nothing when it is empty (a new size or transform redoes the whole).
  // `readable` is where the picture has texts, kept unmirrored. The parts of the
  // view that do not show are worked out when they come into view, from `image`,
  // which stays as it is until the next call.
  void showPicture(const QImage& image, const QRegion& changed, const QRegion& readable = QRegion());

  // Takes effect at the next showPicture; the view takes the picture's size times the zoom.
  void setTransform(const ViewTransform& transform);
  const ViewTransform& transform() const { return transform_; }
  // The picture pixel under a view pixel: every pointer position goes through here.
  QPoint toPicture(QPoint view) const;

 signals:
  void mouseDown(int x, int y);
  void mouseMove(int x, int y);
  void mouseUp(int x, int y, bool shift);  // shift: the Shift key was held

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint pictureOf(const QMouseEvent* event) const;

  mutable ViewPicture view_;  // worked out where it shows, the rest when asked for
  const QImage* shownPicture_ = nullptr;
  bool asIs_ = false;  // the view shows the picture itself, not view_
  ViewTransform transform_;
};

// What the status line's tooltip says: how to read the hole's coordinates.
QString statusLineToolTip();

}  // namespace morvik
