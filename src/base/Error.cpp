#include "base/Error.h"

namespace morvik {

std::string internalErrorText(const std::string& what) {
  // UTF-8, as the window and mrvtool show it.
  return "Bels\xC5\x91 programhiba t\xC3\xB6rt\xC3\xA9nt, a m\xC5\xB1velet f\xC3\xA9lbemaradt: " + what;
}

}  // namespace morvik
