#include "base/FileError.h"

#include <cerrno>
#include <cstring>

#include "base/InputFile.h"

namespace morvik {

std::string hungarianCause(int err) {
  switch (err) {
    case ENOSPC: return "nincs több szabad hely a lemezen";
    case EDQUOT: return "elfogyott a lemezkvóta";
    case EFBIG: return "a fájl nagyobb lenne, mint amekkorát a rendszer megenged";
    case EIO: return "az eszköz bemeneti/kimeneti hibát jelzett";
    case EROFS: return "a fájlrendszer csak olvasható";
    case EACCES:
    case EPERM: return "nincs hozzá jogosultság";
    case EAGAIN: return "az eszköz most nem fogad adatot";
    case EINVAL: return "az eszköz vagy a fájl ezt a műveletet nem támogatja";
    case ENXIO:
    case ENODEV: return "az eszköz nem érhető el";
    case EISDIR: return "ez egy mappa";
    case 0: return "ismeretlen hiba";
    default: return std::string("a rendszer hibát jelzett (") + std::strerror(err) + ")";
  }
}

void throwReadError(const std::string& path, int err) {
  throw FileError("Stream read error: a(z) \"" + fullPathForMessages(path) +
                  "\" fájl olvasása nem sikerült: " + hungarianCause(err) + ".");
}

void throwWriteError(const std::string& path, int err) {
  throw FileError("Stream write error: a(z) \"" + fullPathForMessages(path) +
                  "\" fájl írása nem sikerült: " + hungarianCause(err) + ".");
}

}  // namespace morvik
