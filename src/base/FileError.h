#pragma once
// A file that cannot be opened, created or written. The message is the text shown
// to the user as it stands.

#include <stdexcept>

namespace morvik {

struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace morvik
