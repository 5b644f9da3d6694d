/*
 * Feeds small INI texts to IniFile and compares what readString and readInteger give back. The
 * first three tests build the object straight from a string, so they cover section lookup, key
 * matching, trimming, quotes, the length limit and number parsing without touching the disk. The
 * last two go through IniFile::load, which adds opening the file and choosing between UTF-8 and
 * code page 1250. The larger tests loop over a table of cases and put the case's text in a trace,
 * so a failure names its row.
 */
#include "catalogue/IniFile.h"

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace morvik {
namespace {

// The first match wins, for sections as well as keys. With two [1] blocks, a tipus found just in
// the second one counts as missing, since the search stops at the first block. Section names are
// compared as text, so [01] is not section 1. Quotes come off as a matching pair; a lone quote or
// a mixed pair stays in the value.
TEST(IniFile, ValuesFollowTheReadingRules) {
  struct Case {
    const char* text;
    const char* section;
    const char* key;
    std::string value;
  } cases[] = {
      {"[1]\r\nnev=abc\r\n", "1", "nev", "abc"},
      {"[1]\r\nNEV=abc\r\n", "1", "nev", "abc"},
      {"[Sec]\r\nTipus=ic\r\n", "sEC", "tipus", "ic"},
      {"[\xC1]\r\n\xE9k=1\r\n", "\xE1", "\xC9K", "1"},  // accented names fold too
      {"[1]\r\nnev =  a b \t\r\n", "1", "nev", "a b"},
      {"  [1]  \r\n  nev=x\r\n", "1", "nev", "x"},
      {"[1]\r\nnev=a=b\r\n", "1", "nev", "a=b"},
      {"[1]\r\nnev=\"quoted \"\r\n", "1", "nev", "quoted "},
      {"[1]\r\nnev='single'\r\n", "1", "nev", "single"},
      {"[1]\r\nnev=\"mixed'\r\n", "1", "nev", "\"mixed'"},
      {"[1]\r\nnev=\"\r\n", "1", "nev", "\""},
      {"[1]\r\nnev=\"\"\r\n", "1", "nev", ""},
      {"[1]\r\nnev=\r\n", "1", "nev", ""},
      {"[1]\nnev=lf only\n", "1", "nev", "lf only"},
      {"[1]\rnev=cr only", "1", "nev", "cr only"},
      {"nev=before any section\r\n[1]\r\n", "1", "nev", "<none>"},
      {"[1]\r\nnev=first\r\nnev=second\r\n", "1", "nev", "first"},
      {"[1]\r\nnev=first\r\n[2]\r\n[1]\r\nnev=second\r\ntipus=x\r\n", "1", "tipus", "<none>"},
      {"[01]\r\nnev=x\r\n", "1", "nev", "<none>"},
      {"[1]\r\nnevx=x\r\n", "1", "nev", "<none>"},
      {"[1]\r\nnev\r\n", "1", "nev", ""},
      {"[1\r\nnev=unclosed\r\n", "1", "nev", "unclosed"},
      // A UTF-8 byte-order mark, as some text editors save it, before the first line only.
      {"\xEF\xBB\xBF[1]\r\nnev=x\r\n", "1", "nev", "x"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF[1]\r\nnev=x\r\n", "1", "nev", "<none>"},
      {"[1]\r\n\xEF\xBB\xBFnev=x\r\n", "1", "nev", "<none>"},
      {"\xEF\xBB[1]\r\nnev=x\r\n", "1", "nev", "<none>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const IniFile ini(c.text);
    EXPECT_EQ(ini.readString(c.section, c.key, "<none>"), c.value);
  }
}

TEST(IniFile, ValuesAreCutAt2047Bytes) {
  const std::string longValue(3000, 'v');
  // With its quotes this value is 2049 bytes long. Getting 2047 q's back shows that the quotes are
  // removed before the cut; cutting first would lose the closing quote and leave the opening one
  // in the value.
  const std::string quoted = "\"" + std::string(2047, 'q') + "\"";
  EXPECT_EQ(IniFile("[1]\nnev=" + longValue + "\n").readString("1", "nev"), std::string(2047, 'v'));
  EXPECT_EQ(IniFile("[1]\nnev=" + quoted + "\n").readString("1", "nev"), std::string(2047, 'q'));
  // The length 12 is given by hand because a plain C string would end at the NUL. The NUL counts
  // as an ordinary byte, so the value is three bytes long.
  const std::string withNul = std::string("[1]\nnev=a\0b\n", 12);
  EXPECT_EQ(IniFile(withNul).readString("1", "nev"), std::string("a\0b", 3));
}

// Decimal input must fit a signed 32-bit number, so 2147483648 gives 0. Hex input may fill all 32
// bits and is taken as two's complement, so $FFFFFFFF is -1, while $100000000 needs a 33rd bit and
// gives 0. Leading zeros do not count against that width, and a sign before a hex prefix makes the
// text invalid.
TEST(IniFile, IntegersAreDecimalOrHexElseZero) {
  struct Case {
    const char* value;
    int32_t number;
  } cases[] = {
      {"8", 8},
      {" 8 ", 8},
      {"+8", 8},
      {"-8", -8},
      {"0x10", 16},
      {"0X10", 16},
      {"$10", 16},
      {"$fF", 255},
      {"\"12\"", 12},
      {"abc", 0},
      {"", 0},
      {"8a", 0},
      {"0x", 0},
      {"$", 0},
      {"-", 0},
      {"-0x10", 0},
      {"1 2", 0},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", INT32_MIN},
      {"-2147483649", 0},
      {"$FFFFFFFF", -1},
      {"$100000000", 0},
      {"0x000000010", 16},
      {"99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const IniFile ini(std::string("[1]\nlabak=") + c.value + "\n");
    EXPECT_EQ(ini.readInteger("1", "labak"), c.number);
  }
  EXPECT_EQ(IniFile("[1]\n").readInteger("1", "labak"), 0);
  // A missing key returns the caller's default, which is 0 when none is passed.
  EXPECT_EQ(IniFile("[1]\n").readInteger("1", "labak", 7), 7);
}

TEST(IniFile, UnreadableFileReadsAsEmpty) {
  // The folder does not exist, so opening fails. Loading must not throw here; it gives an object
  // without sections, and lookups fall back to their defaults.
  const IniFile ini = IniFile::load("/nonexistent-folder/polc.dat");
  EXPECT_EQ(ini.readString("1", "tipus"), "");
}

// A catalogue saved as UTF-8 by a text editor reads as the code page 1250 text the
// program keeps; one that is not valid UTF-8 is code page 1250 as it always was.
TEST(IniFile, AFileInUtf8IsReadAsUtf8) {
  // The encoding is chosen for the file as a whole. One stray \xE9 after a valid \xC3\xA9 makes
  // the text invalid UTF-8, so the earlier pair also stays as two bytes. A character that code
  // page 1250 lacks becomes one question mark, however many bytes it took: the four-byte one in
  // the table gives a single "?".
  struct Case {
    const char* what;
    std::string file;
    std::string nev;  // code page 1250
  } cases[] = {
      {"code page 1250, CR LF", "[1]\r\nnev=Vezet\xE9k\r\n", "Vezet\xE9k"},
      {"UTF-8, LF", "[1]\nnev=Vezet\xC3\xA9k\n", "Vezet\xE9k"},
      {"UTF-8, CR LF", "[1]\r\nnev=Vezet\xC3\xA9k\r\n", "Vezet\xE9k"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[1]\r\nnev=\xC5\x90r \xC5\xB1r\r\n", "\xD5r \xFBr"},
      {"UTF-8 with a character the code page lacks", "[1]\nnev=\xE2\x82\xAC \xCE\xA9 \xF0\x9F\x94\x8C\n", "\x80 ? ?"},
      {"ASCII with a byte-order mark", "\xEF\xBB\xBF[1]\nnev=LED\n", "LED"},
      // Not valid UTF-8: read byte for byte, as before.
      {"code page 1250 that looks like a UTF-8 lead", "[1]\nnev=\xC1llv\xE1ny\n", "\xC1llv\xE1ny"},
      {"UTF-8 cut short at the end", "[1]\nnev=\xC3\xA9\xC3", "\xC3\xA9\xC3"},
      {"an overlong form", "[1]\nnev=\xC1\x81\n", "\xC1\x81"},
      {"a surrogate", "[1]\nnev=\xED\xA0\x80\n", "\xED\xA0\x80"},
      {"beyond U+10FFFF", "[1]\nnev=\xF4\x90\x80\x80\n", "\xF4\x90\x80\x80"},
      {"UTF-8 with one stray code page 1250 byte", "[1]\nnev=\xC3\xA9\xE9\n", "\xC3\xA9\xE9"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one file name. Writing truncates the file, so a short case keeps no tail of
    // a longer one before it.
    test::writeFile(dir / "polc.dat", c.file);
    const IniFile ini = IniFile::load((dir / "polc.dat").string());
    EXPECT_EQ(ini.readString("1", "nev"), c.nev);
  }
}

}  // namespace
}  // namespace morvik
