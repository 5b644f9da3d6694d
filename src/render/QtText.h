#pragma once
// Texts are kept as code page 1250 bytes (the files' encoding); Qt shows and takes
// them as QString. Every byte has a character, so bytes survive a trip through
// the widgets; a character the code page cannot hold becomes "?".

#include <QString>
#include <string>
#include <string_view>

#include "base/Message.h"

namespace morvik {

QString fromCp1250(std::string_view bytes);
std::string toCp1250(const QString& text);
// A message in the current language, as Qt shows it.
QString qtText(const Message& message);

}  // namespace morvik
