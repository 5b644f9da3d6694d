/*
 * Checks the conversion between code page 1250 bytes and QString in both directions, over every
 * single byte but NUL and over chosen letters.
 */
#include <gtest/gtest.h>

#include "render/QtText.h"

namespace morvik {
namespace {

TEST(Cp1250, EveryByteSurvivesTheTripThroughQString) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(toCp1250(fromCp1250(all)), all);
}

TEST(Cp1250, HungarianLettersAndUnmappableCharacters) {
  struct Case {
    const char* bytes;
    const char16_t* text;
  };
  const Case cases[] = {
      {"Vezet\xE9k", u"Vezeték"},
      {"Ellen\xE1ll\xE1s", u"Ellenállás"},
      {"\xF5\xFB\xD5\xDB", u"őűŐŰ"},
      {"\x80", u"€"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fromCp1250(c.bytes), QString::fromUtf16(c.text));
    EXPECT_EQ(toCp1250(QString::fromUtf16(c.text)), c.bytes);
  }
  EXPECT_EQ(toCp1250(QString::fromUtf16(u"a\u4E2Db")), "a?b");
  // U+1F600 fills two UTF-16 units, yet one question mark comes out: replacement goes by
  // character, not by unit.
  EXPECT_EQ(toCp1250(QString::fromUtf16(u"x\U0001F600y")), "x?y");
}

}  // namespace
}  // namespace morvik
