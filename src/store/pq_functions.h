#pragma once
// Text to integer conversion that never fails: it reads the leading number of a
// text and ignores the rest.

#include <cstdint>
#include <string_view>

namespace morvik {

// Leading spaces, an optional sign, then decimal digits or, after "$", "x", "X",
// "0x" or "0X", hexadecimal digits. Reading stops at the first other character and
// before a digit that would overflow; no digits give 0.
int64_t ValToInt(std::string_view text);

}  // namespace morvik
