#include "app/MorvikApplication.h"

#include <QWindow>
#include <exception>
#include <iostream>

#include "app/CommandErrors.h"
#include "app/Dialogs.h"
#include "app/QtTranslation.h"
#include "base/Error.h"
#include "render/Canvas.h"

namespace morvik {

namespace {

// On X11 the desktop knows a program's windows by their class (WM_CLASS), which the
// desktop entry names as StartupWMClass. Qt takes the class from the application's
// name, once, when it makes the first window, and keeps it for every later one; the
// name is the long title with accents the error boxes carry, so a window made
// while the name is "morvik" fixes the class to that plain word.
void fixWindowClass(QApplication& app) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  app.setApplicationName(QStringLiteral("morvik"));
  QWindow first;
  first.create();
}

}  // namespace

const char* const kApplicationTitle = "Morvik NYÁK tervező próbapanelen";

MorvikApplication::MorvikApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setDesktopFileName(QStringLiteral("morvik"));  // Wayland's app id
  fixWindowClass(*this);
  // The application's name, not its display name: Qt would append a display name
  // to every window caption.
  setApplicationName(QString::fromUtf8(kApplicationTitle));
  // The board's own faces are registered before any widget exists: registered
  // later, they would make every widget work out its font afresh.
  Canvas::defaultFont();
  // Hungarian until the window's language is known.
  useQtTexts(*this, currentLanguage());
}

bool MorvikApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const Error& error) {
    if (errorDialogs_)
      errorDialogs_->showError(QString::fromUtf8(text(error.message())));
    else
      std::cerr << text(error.message()) << '\n';
  } catch (const std::exception& fault) {
    if (errorDialogs_)
      reportInternalError(*errorDialogs_, fault.what());
    else
      std::cerr << internalErrorText(fault.what()) << '\n';
  }
  return false;
}

}  // namespace morvik
