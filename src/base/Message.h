#pragma once
// Every text a user reads is a message: an identifier in the one catalogue of texts
// (base/messages/*.inc) and the values that go into it. The libraries below the window
// hand messages up; the window and mrvtool turn them into text in the language the user
// chose. Hungarian is the program's own language and the default in every locale.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace morvik {

enum class Language { Hungarian, English };

struct Message {
  std::string id;             // the catalogue's key; empty for a literal value
  std::string literal;        // a value shown as it stands (a file name, a number)
  std::vector<Message> args;  // what %1, %2, ... of the text stand for

  static Message value(std::string text) { return Message{{}, std::move(text), {}}; }
};

namespace detail {
inline Message messageArgument(Message m) { return m; }
inline Message messageArgument(std::string s) { return Message::value(std::move(s)); }
inline Message messageArgument(const char* s) { return Message::value(s); }
}  // namespace detail

// msg("file.readFailed", path, msg("cause.noSpace")): strings are values, messages are
// put in by their own text in the same language.
template <class... Args>
Message msg(std::string_view id, Args&&... args) {
  return Message{std::string(id), {}, {detail::messageArgument(std::forward<Args>(args))...}};
}

// The language every text is made in unless one is named; set once by the window or
// mrvtool at start and when the user chooses another.
Language currentLanguage();
void setCurrentLanguage(Language language);
// "hu" or "en"; false for anything else.
bool languageFromCode(std::string_view code, Language& language);
std::string_view languageCode(Language language);

// The message in UTF-8. An identifier missing from the catalogue is a fault of the
// program: it is shown as the identifier itself, so it is seen and never hidden.
std::string text(const Message& message, Language language);
inline std::string text(const Message& message) { return text(message, currentLanguage()); }
inline std::string text(std::string_view id) { return text(msg(id), currentLanguage()); }

// Whether the catalogue has the identifier, and every identifier it has (for tests that
// check each text exists in each language).
bool hasMessage(std::string_view id);
std::vector<std::string_view> messageIds();

}  // namespace morvik
