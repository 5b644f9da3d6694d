// The yardstick for a pointer movement: a bare Qt Widgets window of the editor's size
// with a board-sized child in a scroll area that only moves a one-hole highlight,
// asking Qt for the repaint of the two holes that changed, as any plain widget does.
//   bench_pointer_bare [--zoom N] [--moves N] [--wait MS]

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "PointerDriver.h"

namespace {

class OneHole : public QWidget {
 public:
  explicit OneHole(int zoom) : zoom_(zoom) {
    setMouseTracking(true);
    setFixedSize(800 * zoom, 385 * zoom);
  }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint hole(event->position().toPoint().x() / (16 * zoom_), event->position().toPoint().y() / (16 * zoom_));
    if (hole == hole_) return;
    update(rectOf(hole_));
    hole_ = hole;
    update(rectOf(hole_));
  }
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    p.fillRect(rectOf(hole_).adjusted(4 * zoom_, 4 * zoom_, -4 * zoom_, -4 * zoom_), QColor(0, 128, 0));
  }

 private:
  QRect rectOf(QPoint hole) const { return {hole.x() * 16 * zoom_, hole.y() * 16 * zoom_, 16 * zoom_, 16 * zoom_}; }

  int zoom_;
  QPoint hole_{-1, -1};
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int zoom = bench::argument(argc, argv, "--zoom", 1);
  QWidget window;
  window.setGeometry(192, 114, 1005, 521);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 80, 185, 0);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  auto* board = new OneHole(zoom);
  scroll->setWidget(board);
  column->addWidget(scroll);
  bench::PointerDriver driver(board, 16 * zoom, bench::argument(argc, argv, "--moves", 400));
  window.show();
  driver.start(bench::argument(argc, argv, "--wait", 400));
  return app.exec();
}
