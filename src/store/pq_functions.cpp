/*
 * Reads a number off the front of a text in one pass: spaces, sign, base prefix, then digits until
 * one does not belong or no longer fits.
 */
#include "store/pq_functions.h"

#include "base/HexDigits.h"

namespace morvik {

namespace {

constexpr uint64_t kSignBit = uint64_t{1} << 63;

}  // namespace

int64_t ValToInt(std::string_view text) {
  // The arithmetic is 64-bit two's complement with wrap-around, so it is done
  // unsigned; "negative" means the sign bit is set.
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  uint64_t value = 0;
  const bool hex = i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X' ||
                             (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')));
  if (hex) {
    i += text[i] == '0' ? 2u : 1u;
    constexpr uint64_t kLimit = (uint64_t{1} << 60) - 1;
    for (; i < n; ++i) {
      const int d = hexDigitValue(text[i]);
      if (d < 0 || (value & kSignBit) || value > kLimit) break;
      value = value * 16 + static_cast<uint64_t>(d);
    }
  } else {
    // The limit is tested before a digit is added, so the last digit may carry the value up to
    // 2^63 + 1, and the sign bit then stops the loop. This lets "-9223372036854775808" be read:
    // 2^63 negated is 2^63 again, the lowest int64_t.
    constexpr uint64_t kLimit = 922337203685477580ULL;  // (2^63 - 1) div 10
    for (; i < n; ++i) {
      const char c = text[i];
      if (c < '0' || c > '9' || (value & kSignBit) || value > kLimit) break;
      value = value * 10 + static_cast<uint64_t>(c - '0');
    }
  }
  if (negative) value = 0 - value;
  return static_cast<int64_t>(value);
}

}  // namespace morvik
