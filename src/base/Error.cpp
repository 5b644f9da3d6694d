/*
 * Wraps the given detail in the catalogue's message for internal errors.
 */
#include "base/Error.h"

namespace morvik {

std::string internalErrorText(const std::string& what) { return text(msg("error.internal", what)); }

}  // namespace morvik
