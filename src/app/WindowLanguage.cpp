/*
 * Keeps the chosen language in the user's settings and puts it into effect. storeLanguage only
 * writes it down; useLanguage changes what the running program speaks and stores nothing, so a
 * choice meant to last needs both.
 */
#include "app/WindowLanguage.h"

#include <QCoreApplication>

#include "app/QtTranslation.h"
#include "app/UiText.h"
#include "app/UserSettings.h"

namespace morvik {

namespace {

QString settingsKey() { return QStringLiteral("nyelv"); }

}  // namespace

std::optional<Language> storedLanguage() {
  const std::string code = userSettings()->value(settingsKey()).toString().toStdString();
  Language language = Language::Hungarian;
  // A code that languageFromCode does not accept counts as no choice, which lets startLanguage
  // fall back to Hungarian.
  if (!languageFromCode(code, language)) return std::nullopt;
  return language;
}

void storeLanguage(Language language) {
  const std::unique_ptr<QSettings> s = userSettings();
  s->setValue(settingsKey(), QString::fromUtf8(languageCode(language)));
  s->sync();
}

Language startLanguage(std::optional<Language> fromCommandLine) {
  if (fromCommandLine) return *fromCommandLine;
  return storedLanguage().value_or(Language::Hungarian);
}

void useLanguage(Language language) {
  setCurrentLanguage(language);
  // Without an application object only the program's own texts change language.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    useQtTexts(*app, language);
    // The caption of a window without a title of its own, as after "Új".
    app->setApplicationName(ui("app.name"));
  }
}

}  // namespace morvik
