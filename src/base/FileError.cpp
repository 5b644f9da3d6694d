/*
 * Turns system error numbers into messages and throws them as FileError. Failed reads and writes
 * take their cause from causeOf, while failures to create or open carry the system's own strerror
 * text. The number comes in as an argument, so calls made while the message is built cannot change
 * it.
 */
#include "base/FileError.h"

#include <cerrno>
#include <cstring>

#include "base/InputFile.h"

namespace morvik {

Message causeOf(int err) {
  switch (err) {
    case ENOSPC: return msg("cause.noSpace");
    case EDQUOT: return msg("cause.quota");
    case EFBIG: return msg("cause.tooLarge");
    case EIO: return msg("cause.io");
    case EROFS: return msg("cause.readOnly");
    case EACCES:
    case EPERM: return msg("cause.denied");
    case EAGAIN: return msg("cause.again");
    case EINVAL: return msg("cause.unsupported");
    case ENXIO:
    case ENODEV: return msg("cause.noDevice");
    case EISDIR: return msg("cause.isFolder");
    // No error number was recorded; strerror(0) would speak of success within a message about a
    // failure.
    case 0: return msg("cause.unknown");
    default: return msg("cause.system", std::strerror(err));
  }
}

void throwReadError(const std::string& path, int err) {
  throw FileError(msg("file.readFailed", fullPathForMessages(path), causeOf(err)));
}

void throwWriteError(const std::string& path, int err) {
  throw FileError(msg("file.writeFailed", fullPathForMessages(path), causeOf(err)));
}

void throwCreateError(const std::string& path, int err) {
  throw FileError(msg("file.cannotCreate", fullPathForMessages(path), std::strerror(err)));
}

void throwOpenError(const std::string& path, int err) {
  throw FileError(msg("file.cannotOpen", fullPathForMessages(path), std::strerror(err)));
}

}  // namespace morvik
