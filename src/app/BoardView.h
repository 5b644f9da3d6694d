#pragma once
// The board view `rajz`: shows the picture the board drawing made and reports the
// pointer in view pixels for every button alike. Qt's implicit grab keeps the
// movements and the release coming while a button held over it is dragged outside.

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace morvik {

class BoardView : public QWidget {
  Q_OBJECT
 public:
  explicit BoardView(QWidget* parent = nullptr);

  const QImage& picture() const { return picture_; }
  // Copies the image into the view's picture and repaints at once. The image differs
  // from the one shown only inside `changed`: only that part is copied and repainted,
  // and nothing when it is empty (a new size is copied whole).
  void showPicture(const QImage& image, const QRegion& changed);

 signals:
  void mouseDown(int x, int y);
  void mouseMove(int x, int y);
  void mouseUp(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace morvik
