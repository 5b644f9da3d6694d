#pragma once
// Qt's own texts (message box buttons, the file dialogs, the edits' menus) in
// Hungarian, like the rest of the editor, whatever the user's locale.

class QCoreApplication;

namespace morvik {

// Loads Qt's Hungarian translation from Qt's translations folder (Debian ships it in
// qt6-translations-l10n). False when it is not there: Qt's texts then stay English.
bool installHungarianQtTexts(QCoreApplication& app);

}  // namespace morvik
