#pragma once
// The language the window speaks: Hungarian, the program's own, in every locale,
// unless the user chose English in "Nézet" → "Nyelv / Language" (kept in the user's
// settings) or with --lang for one run. The choice covers the catalogue's texts and
// Qt's own (buttons of the message boxes, the file dialogs, the edits' menus).

#include <optional>

#include "base/Message.h"

class QCoreApplication;

namespace morvik {

// What the settings hold; none when nothing (or nothing known) is kept there.
std::optional<Language> storedLanguage();
void storeLanguage(Language language);

// The language of a run: --lang's, else the stored one, else Hungarian.
Language startLanguage(std::optional<Language> fromCommandLine);

// Texts made from now on are in `language`, Qt's own too.
void useLanguage(Language language);

}  // namespace morvik
