#include <QDir>
#include <QTimer>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/BoardView.h"
#include "app/CommandErrors.h"
#include "app/MorvikApplication.h"
#include "app/QtDialogs.h"
#include "app/StartOptions.h"
#include "app/Unit1.h"
#include "app/WindowLanguage.h"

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

std::vector<std::string> argumentsOf(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace

int main(int argc, char** argv) {
  using morvik::StartOptions;
  // Before the catalogue's loading makes its own folder the current one.
  const QString startFolder = QDir::currentPath();
  // --help, --version and wrong arguments need no display: answered before Qt starts.
  const StartOptions early = morvik::parseStartOptions(morvik::withoutQtOptions(argumentsOf(argc, argv)));
  if (early.run == StartOptions::Run::Help) {
    std::cout << morvik::startUsageText();
    return 0;
  }
  if (early.run == StartOptions::Run::Version) {
    std::cout << morvik::startVersionText();
    return 0;
  }
  if (early.run == StartOptions::Run::Wrong) {
    std::cerr << morvik::startErrorText(early);
    return 2;
  }

  morvik::MorvikApplication app(argc, argv);
  // What Qt left of the arguments after taking its own options: it knows them best.
  const StartOptions options = morvik::parseStartOptions(argumentsOf(argc, argv));
  if (options.run == StartOptions::Run::Wrong) {
    std::cerr << morvik::startErrorText(options);
    return 2;
  }
  morvik::useLanguage(morvik::startLanguage(options.language));
  morvik::QtDialogs dialogs;
  app.setErrorDialogs(&dialogs);
  // A window that cannot be made (its folders cannot be worked out, say) ends the
  // program after the error box.
  std::unique_ptr<morvik::TForm1> form;
  if (!morvik::runCommand(dialogs, [&] {
        form = std::make_unique<morvik::TForm1>(dialogs, morvik::defaultCatalogueLocation());
        form->setStartFolder(startFolder);
        if (!options.file.empty()) form->setStartFile(morvik::resolveStartFile(options.file, startFolder));
      }))
    return 1;
  dialogs.setParent(form.get());
  ExitAfterFirstPaint exitHook;
  if (qEnvironmentVariableIsSet("MORVIK_EXIT_AFTER_FIRST_PAINT"))
    form->findChild<morvik::BoardView*>(QStringLiteral("rajz"))->installEventFilter(&exitHook);
  form->show();
  return app.exec();
}
