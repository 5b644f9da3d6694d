#pragma once
// Qt's own texts (message box buttons, the file dialogs, the edits' menus) in the
// window's language, whatever the user's locale: Hungarian from Qt's translation,
// English as Qt has them.

#include "base/Message.h"

class QCoreApplication;

namespace morvik {

// Hungarian loads Qt's Hungarian translation from Qt's translations folder (Debian
// ships it in qt6-translations-l10n) once and installs it; English takes it out.
// False when Hungarian was asked for and the translation is not there: Qt's texts
// then stay English.
bool useQtTexts(QCoreApplication& app, Language language);

}  // namespace morvik
