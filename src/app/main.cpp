#include <QTimer>

#include "app/BoardView.h"
#include "app/MorvikApplication.h"
#include "app/QtDialogs.h"
#include "app/Unit1.h"

namespace {

// Only for timing the start-up (bench/startup.sh): ends the program as soon as the
// board view has painted its first picture.
class ExitAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !static_cast<morvik::BoardView*>(watched)->picture().isNull()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  morvik::MorvikApplication app(argc, argv);
  morvik::QtDialogs dialogs;
  app.setErrorDialogs(&dialogs);
  morvik::TForm1 form(dialogs, morvik::defaultCatalogueLocation());
  dialogs.setParent(&form);
  ExitAfterFirstPaint exitHook;
  if (qEnvironmentVariableIsSet("MORVIK_EXIT_AFTER_FIRST_PAINT")) form.rajz->installEventFilter(&exitHook);
  form.show();
  return app.exec();
}
