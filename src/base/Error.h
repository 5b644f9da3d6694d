#pragma once
// The one family of errors a user must see: a file that cannot be read or written, a
// project, catalogue or netlist refused, a command line that makes no sense. The
// message is the text shown as it stands. Each command catches an Error at its own
// boundary and shows it; anything else that reaches a boundary is a fault of the
// program and is reported as one (internalErrorText), never as the user's mistake.

#include <stdexcept>
#include <string>

namespace morvik {

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the user is told of a fault of the program: that it is one, and what is known.
std::string internalErrorText(const std::string& what);

}  // namespace morvik
