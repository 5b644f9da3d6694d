#pragma once
// A file that cannot be opened, created, read or written. The message is the text
// shown to the user as it stands.

#include <string>

#include "base/Error.h"

namespace morvik {

struct FileError : Error {
  using Error::Error;
};

// Why the system refused, in the user's words for the causes a user can act on (a
// full disk, a quota, no permission, a failing device); the system's own text otherwise.
Message causeOf(int err);

// "Stream read error" and "Stream write error", the texts of the first design,
// followed by the file (its full path) and the cause.
[[noreturn]] void throwReadError(const std::string& path, int err);
[[noreturn]] void throwWriteError(const std::string& path, int err);
// "Cannot create file" and "Cannot open file", the same first design's texts, with
// the file's full path and the system's own words for the cause.
[[noreturn]] void throwCreateError(const std::string& path, int err);
[[noreturn]] void throwOpenError(const std::string& path, int err);

}  // namespace morvik
