#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "store/pq_functions.h"

namespace morvik {
namespace {

using namespace std::string_literals;

TEST(ValToInt, ReadsTheLeadingNumber) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    std::string text;
    int64_t value;
  };
  const Case cases[] = {
      {"", 0},
      {"   ", 0},
      {"0", 0},
      {"12abc", 12},
      {" -7", -7},
      {"+5", 5},
      {"- 5", 0},  // no blank after the sign
      {"\t5", 0},  // only byte 32 is skipped
      {"--5", 0},
      {"007", 7},
      {"1 2", 1},
      {"$1F", 31},
      {"x10", 16},
      {"X1f", 31},
      {"0x10", 16},
      {"0X10", 16},
      {"-$10", -16},
      {" +0xff", 255},
      {"$", 0},
      {"0x", 0},
      {"0xg", 0},
      {"00x5", 0},  // "0x" only right at the start of the digits
      {"$1g2", 1},
      {"12\0"
       "34"s,
       12},
      // Decimal stops before a digit once the value is past (2^63 - 1) div 10 or negative.
      {"9223372036854775807", kMax},
      {"92233720368547758079", kMax},
      {"9223372036854775808", kMin},  // wraps, then stops
      {"92233720368547758089", kMin},
      {"9223372036854775809", kMin + 1},
      {"-9223372036854775808", kMin},
      {"-9223372036854775807", -kMax},
      {"99999999999999999999", 999999999999999999},
      {"922337203685477581", 922337203685477581},
      {"9223372036854775810", 922337203685477581},
      // Hexadecimal stops before a digit once the value is past 2^60 - 1 or negative.
      {"$7FFFFFFFFFFFFFFF", kMax},
      {"$FFFFFFFFFFFFFFFF", -1},
      {"$FFFFFFFFFFFFFFFFF", -1},
      {"$10000000000000000", int64_t{1} << 60},
      {"$0FFFFFFFFFFFFFFFF", -1},
      {"-$8000000000000000", kMin},
      {"-$FFFFFFFFFFFFFFFF", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ValToInt(c.text), c.value) << testing::PrintToString(c.text);
}

}  // namespace
}  // namespace morvik
