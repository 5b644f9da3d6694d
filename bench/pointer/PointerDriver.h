#pragma once
// Moves the real pointer over a widget, one hole at a time, and times the whole
// cost of each movement: the X server moves the pointer and sends the motion, the
// program handles it and repaints, and the next movement starts only once the
// widget has been painted. Each movement goes to another hole, so every one of them
// changes the picture. Prints the mean milliseconds per movement and quits.

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

class PointerDriver : public QObject {
 public:
  // pitch: pixels from one hole to the next in the widget (16 times the zoom).
  PointerDriver(QWidget* target, int pitch, int moves) : target_(target), pitch_(pitch), moves_(moves) {
    target_->installEventFilter(this);
  }

  // Starts once the window is on the screen, from a pointer outside the board: the
  // X server keeps the pointer where the last program left it, and a movement to
  // where it already is would bring no event.
  // wait: milliseconds from the start to the first movement (longer under a profiler).
  void start(int wait = 400) {
    QTimer::singleShot(wait / 2, this, [this] { QCursor::setPos(target_->window()->mapToGlobal(QPoint(2, 2))); });
    QTimer::singleShot(wait, this, [this] { begin(); });
    watchdog_.setSingleShot(true);
    // A movement is slow under a profiler on a busy machine, as the start is.
    watchdog_.setInterval(std::max(1000, wait));
    connect(&watchdog_, &QTimer::timeout, this, [] {
      std::fprintf(stderr, "a movement brought no paint\n");
      QApplication::exit(1);
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) moved_ = true;
    if (event->type() == QEvent::Paint && moved_ && running_) {
      moved_ = false;
      // After the paint has reached the window system: the next event loop turn.
      QTimer::singleShot(0, this, [this] { step(); });
    }
    return false;
  }

 private:
  void begin() {
    // The holes of the part of the board that shows, in an order that changes hole
    // at every step.
    const QRect shown = target_->visibleRegion().boundingRect();
    for (int y = shown.top() / pitch_; (y + 1) * pitch_ <= shown.bottom(); ++y)
      for (int x = shown.left() / pitch_; (x + 1) * pitch_ <= shown.right(); ++x)
        if (y < 21) points_.push_back(target_->mapToGlobal(QPoint(x * pitch_ + pitch_ / 2, y * pitch_ + pitch_ / 2)));
    if (points_.size() < 2) {
      std::fprintf(stderr, "no holes in view\n");
      QApplication::exit(1);
      return;
    }
    // A few untimed movements first, so fonts and caches are warm.
    warmup_ = 20;
    running_ = true;
    move();
  }

  void step() {
    if (warmup_ > 0) {
      if (--warmup_ == 0) timer_.start();
      move();
      return;
    }
    if (++done_ >= moves_) {
      running_ = false;
      watchdog_.stop();
      std::printf("%.4f\n", static_cast<double>(timer_.nsecsElapsed()) / 1e6 / done_);
      std::fflush(stdout);
      // exit, not quit: quit would close the window, and the editor would ask whether to save.
      QApplication::exit(0);
      return;
    }
    move();
  }

  void move() {
    watchdog_.start();
    next_ = (next_ + 7) % points_.size();  // 7 is prime to any count of holes in view but its multiples
    if (points_.size() % 7 == 0) next_ = (next_ + 1) % points_.size();
    QCursor::setPos(points_[next_]);
  }

  QWidget* target_;
  int pitch_;
  int moves_;
  std::vector<QPoint> points_;
  size_t next_ = 0;
  int warmup_ = 0;
  int done_ = 0;
  bool moved_ = false;
  bool running_ = false;
  QElapsedTimer timer_;
  QTimer watchdog_;
};

// --zoom N, --moves N and --wait MS from the arguments.
inline int argument(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == name) return QByteArray(argv[i + 1]).toInt();
  return fallback;
}

}  // namespace bench
