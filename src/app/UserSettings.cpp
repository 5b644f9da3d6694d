/*
 * Hands each caller its own settings object, all of them on the same per-user ini file.
 */
#include "app/UserSettings.h"

namespace morvik {

std::unique_ptr<QSettings> userSettings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("morvik"),
                                     QStringLiteral("morvik"));
}

}  // namespace morvik
