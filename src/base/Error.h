#pragma once
// The one family of errors a user must see: a file that cannot be read or written, a
// project, catalogue or netlist refused, a command line that makes no sense. The
// error carries its message; what() is its Hungarian text, and a boundary shows
// text(error.message()) in the user's language. Each command catches an Error at its
// own boundary and shows it; anything else that reaches a boundary is a fault of the
// program and is reported as one (internalErrorText), never as the user's mistake.

#include <stdexcept>
#include <string>

#include "base/Message.h"

namespace morvik {

struct Error : std::runtime_error {
  explicit Error(Message message)
      : std::runtime_error(text(message, Language::Hungarian)), message_(std::move(message)) {}
  // A text that is not in the catalogue: shown as it stands in every language.
  explicit Error(const std::string& literal) : Error(Message::value(literal)) {}

  const Message& message() const { return message_; }

 private:
  Message message_;
};

// What the user is told of a fault of the program: that it is one, and what is known.
std::string internalErrorText(const std::string& what);

}  // namespace morvik
