#include "app/MorvikApplication.h"

#include <exception>
#include <iostream>

#include "app/Dialogs.h"
#include "app/QtTranslation.h"
#include "render/Canvas.h"

namespace morvik {

const char* const kApplicationTitle = "Morvik NYÁK tervező próbapanelen";

MorvikApplication::MorvikApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The application's name, not its display name: Qt would append a display name
  // to every window caption.
  setApplicationName(QString::fromUtf8(kApplicationTitle));
  setDesktopFileName(QStringLiteral("morvik"));
  // The board's own faces are registered before any widget exists: registered
  // later, they would make every widget work out its font afresh.
  Canvas::defaultFont();
  installHungarianQtTexts(*this);
}

bool MorvikApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    if (errorDialogs_)
      errorDialogs_->showError(text);
    else
      std::cerr << error.what() << '\n';
  }
  return false;
}

}  // namespace morvik
