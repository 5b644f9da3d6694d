// The yardstick for the editor's start-up: a bare Qt Widgets window of the editor's
// size with one plain child where the board would be, ending as soon as that child
// has first been painted. With --text the window also shows one line of text, so
// it pays for setting up the fonts as every window with text does.

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace {

class Plain : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    if (!painted_) {
      painted_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setGeometry(192, 114, 1005, 521);
  auto* board = new Plain(&window);
  board->setGeometry(1, 80, 800, 385);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) (new QLabel(QStringLiteral("Panel"), &window))->move(4, 4);
  window.show();
  return app.exec();
}
