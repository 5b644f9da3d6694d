#include "app/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace morvik {

namespace {

// Installed or not, the translation is loaded once and kept by the application.
QPointer<QTranslator>& hungarian() {
  static QPointer<QTranslator> translator;
  return translator;
}

}  // namespace

bool useQtTexts(QCoreApplication& app, Language language) {
  QPointer<QTranslator>& translator = hungarian();
  if (language == Language::English) {
    if (translator) QCoreApplication::removeTranslator(translator);
    return true;
  }
  if (!translator) {
    auto* loaded = new QTranslator(&app);
    if (!loaded->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      delete loaded;
      return false;
    }
    translator = loaded;
  }
  // Never in the list twice: chosen again, it is only moved to the front.
  QCoreApplication::removeTranslator(translator);
  return QCoreApplication::installTranslator(translator);
}

}  // namespace morvik
