#pragma once
// The window's texts: messages of the one catalogue, made in the language the user
// chose, as Qt strings. ui("menu.file") for a text alone, ui("page.checkCount", n)
// for one with values; Qt strings and numbers go in as values.

#include <QString>
#include <concepts>
#include <string>
#include <string_view>

#include "base/Message.h"

namespace morvik {

inline std::string uiValue(const QString& value) { return value.toStdString(); }
inline std::string uiValue(const char* value) { return value; }
inline std::string uiValue(std::string value) { return value; }
inline Message uiValue(Message value) { return value; }
inline std::string uiValue(std::integral auto value) { return std::to_string(value); }

inline QString ui(const Message& message) { return QString::fromUtf8(text(message)); }

template <class... Args>
QString ui(std::string_view id, const Args&... args) {
  return ui(msg(id, uiValue(args)...));
}

}  // namespace morvik
