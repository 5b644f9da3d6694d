#pragma once
// The program's built-in store "zip": one item, "polc", the default catalogue that
// is written to polc.dat when that file is missing.

#include <cstdint>
#include <memory>
#include <span>

#include "catalogue/kzStorage.h"

namespace morvik {

// A new store read from the built-in definition.
std::unique_ptr<TkzStorage> makeBuiltinStorage();

// Generated at build time from polc.dat: the item's persisted "StoredItem" block
// and the size of the file it holds.
std::span<const uint8_t> polcStoredItemBlock();
int32_t polcFileSize();

}  // namespace morvik
