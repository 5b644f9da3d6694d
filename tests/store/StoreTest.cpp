// Escaping, line splitting and joining, key lookup and the read/write rules of the store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/pq_store.h"

namespace morvik {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Each pair is checked in both directions, so the escaped form must be exact and must also turn
// back into the plain text. Tab, byte 1 and accented bytes pass through unchanged; only the ten
// listed characters become a backslash and a letter, or a doubled backslash.
TEST(StoreEscape, EscapesTheTenCharactersAndNothingElse) {
  struct Case {
    std::string plain, escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"\\", "\\\\"},
      {"\n", "\\n"},
      {"\r", "\\r"},
      {"=", "\\e"},
      {"<", "\\a"},
      {">", "\\s"},
      {"$", "\\d"},
      {"%", "\\f"},
      {"@", "\\g"},
      {"&", "\\h"},
      {"a=b", "a\\eb"},
      {"x<y>", "x\\ay\\s"},
      {"10%", "10\\f"},
      {"line1\r\nline2", "line1\\r\\nline2"},
      {"\\n", "\\\\n"},  // a literal backslash before "n" is not a line feed
      {"tab\there\x01", "tab\there\x01"},
      {"V\xE9zet\xE9k \xC1", "V\xE9zet\xE9k \xC1"},
      {"\\=\\", "\\\\\\e\\\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tpq_store::Escape(c.plain), c.escaped) << c.plain;
    EXPECT_EQ(Tpq_store::Unescape(c.escaped), c.plain) << c.escaped;
  }
}

// Unescape works left to right in units of two characters: a backslash takes the next character
// with it, known or not. So "\x41" loses "\x" and leaves "41", and in "\\n" the first two
// backslashes are used up as one unit before the "n" is reached.
TEST(StoreEscape, UnescapeDropsUnknownUnitsAndATrailingBackslash) {
  struct Case {
    std::string escaped, plain;
  };
  const Case cases[] = {
      {"a\\qb", "ab"},      {"ab\\", "ab"},     {"\\", ""}, {"\\\\\\\\", "\\\\"},  // four backslashes give two
      {"\\\\\\", "\\"},                                                            // the third one is trailing
      {"\\N\\E\\R", ""},                                                           // letters match with case
      {"\\\\n", "\\n"},                       // escaped backslash, then a plain "n"
      {"a\\e\\eb", "a==b"}, {"\\x41", "41"},  // no numeric escapes
      {"\\\xE9t", "t"},     {"\\r\\n", "\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tpq_store::Unescape(c.escaped), c.plain) << c.escaped;
}

TEST(StoreText, SplitsAtEveryLineBreakAndJoinsWithCrLf) {
  struct Case {
    std::string text;
    Lines lines;
    std::string joined;
  };
  // CR LF is one break, but LF CR is two, so "a\n\rb" has an empty line in the middle. A break at
  // the end closes its line and starts no new one, and a zero byte ends the text. The s suffix
  // keeps that zero byte in the literal, which would otherwise be cut off there.
  const Case cases[] = {
      {"", {}, ""},
      {"a", {"a"}, "a\r\n"},
      {"a\r\n\r\nb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
      {"a\rb", {"a", "b"}, "a\r\nb\r\n"},
      {"a\nb", {"a", "b"}, "a\r\nb\r\n"},
      {"a\n\rb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
      {"a\r\n", {"a"}, "a\r\n"},
      {"a\n\n", {"a", ""}, "a\r\n\r\n"},
      {"a\r\r\n", {"a", ""}, "a\r\n\r\n"},
      {"\r\n", {""}, "\r\n"},
      {"\n\n\n", {"", "", ""}, "\r\n\r\n\r\n"},
      {"a\0b\r\nc"s, {"a"}, "a\r\n"},
      {"\0abc"s, {}, ""},
      {"a\r\0b"s, {"a"}, "a\r\n"},
      {"k=v\twith tab\r\nno separator", {"k=v\twith tab", "no separator"}, "k=v\twith tab\r\nno separator\r\n"},
  };
  for (const auto& c : cases) {
    Tpq_store s;
    s.SetText(c.text);
    EXPECT_EQ(s.Lines(), c.lines) << testing::PrintToString(c.text);
    EXPECT_EQ(s.GetText(), c.joined) << testing::PrintToString(c.text);
  }
}

// The flag still describes the last read, a hit on "a", although "a" is gone once the text is
// replaced.
TEST(StoreText, SetTextLeavesTheFlagsAlone) {
  Tpq_store s;
  s.WriteString("a", "1");
  s.ReadString("a");
  s.SetText("b=2");
  EXPECT_TRUE(s.Modified);
  EXPECT_FALSE(s.LastReadMissed);
  EXPECT_EQ(s.Lines(), Lines{"b=2"});
}

TEST(StoreRead, FindsTheFirstLineWhoseKeyMatchesIgnoringCase) {
  // Lines are held in escaped form, so "a\eb" is the key "a=b". The first raw "=" splits a line,
  // which is why "multi" has the value "a=b".
  const std::string text =
      "no separator\r\n"
      "abc=first\r\n"
      "ABC=second\r\n"
      "a = 1\r\n"
      "a\\eb=x\\ay\\s\r\n"
      "\xC9kezet=accented\r\n"
      "empty=\r\n"
      "=keyless\r\n"
      "multi=a=b\r\n"
      "bad=\\q\\\r\n";
  struct Case {
    std::string key;
    std::string value;
    // Tells an absent key from one whose value is empty or unescapes to nothing, since all of
    // these read as "".
    bool missed;
  };
  const Case cases[] = {
      {"abc", "first", false}, {"AbC", "first", false},
      {"a ", " 1", false},  // spaces belong to key and value
      {"a", "", true},         {"a=b", "x<y>", false},
      {"A=B", "x<y>", false},  {"\xE9kezet", "accented", false},  // code page 1250 capitals fold too
      {"empty", "", false},    {"", "keyless", false},
      {"multi", "a=b", false}, {"no separator", "", true},
      {"bad", "", false},      {"absent", "", true},
  };
  // One store serves all cases, so a hit must clear the flag left by an earlier miss, as "a=b"
  // does right after "a".
  Tpq_store s;
  s.SetText(text);
  for (const auto& c : cases) {
    EXPECT_EQ(s.ReadString(c.key), c.value) << c.key;
    EXPECT_EQ(s.LastReadMissed, c.missed) << c.key;
  }
}

TEST(StoreRead, ReadIntegerKeepsTheLow32Bits) {
  struct Case {
    std::string value;
    int32_t expected;
  };
  // The number is parsed in 64 bits and then cut to 32: 4294967297 is 2^32 + 1 and gives 1, while
  // 2147483648 sets only the top bit and gives INT32_MIN. In the last case parsing stops after 18
  // nines, before the cut.
  const Case cases[] = {
      {"12abc", 12},
      {"", 0},
      {" -7", -7},
      {"$1F", 31},
      {"0x10", 16},
      {"- 5", 0},
      {"2147483647", 2147483647},
      {"2147483648", INT32_MIN},
      {"4294967297", 1},
      {"-4294967295", 1},
      {"$FFFFFFFF", -1},
      {"99999999999999999999", static_cast<int32_t>(999999999999999999LL & 0xFFFFFFFF)},
  };
  for (const auto& c : cases) {
    Tpq_store s;
    s.WriteString("n", c.value);
    EXPECT_EQ(s.ReadInteger("n"), c.expected) << c.value;
  }
  Tpq_store s;
  EXPECT_EQ(s.ReadInteger("absent"), 0);
  EXPECT_TRUE(s.LastReadMissed);
}

TEST(StoreWrite, AddsReplacesAndDeletesReturningTheIndex) {
  struct Step {
    std::string key, value;
    int32_t result;
    Lines after;
  };
  // The steps build on each other, so their order matters. Writing an empty value to an existing
  // key deletes its first line and returns the index of the next line with that key, or -1 if none
  // is left.
  Tpq_store s;
  s.SetText("x=1\r\nabc=2\r\nno separator\r\nABC=3\r\n");
  const Step steps[] = {
      {"Abc", "9", 1, {"x=1", "Abc=9", "no separator", "ABC=3"}},  // key's case follows the write
      {"new", "", 4, {"x=1", "Abc=9", "no separator", "ABC=3", "new="}},
      {"new", "v", 4, {"x=1", "Abc=9", "no separator", "ABC=3", "new=v"}},
      {"abc", "", 2, {"x=1", "no separator", "ABC=3", "new=v"}},  // the duplicate moved up to 2
      {"aBC", "", -1, {"x=1", "no separator", "new=v"}},
      {"abc", "", 3, {"x=1", "no separator", "new=v", "abc="}},  // absent: appended even when empty
      {"a=b", "x<y>", 4, {"x=1", "no separator", "new=v", "abc=", "a\\eb=x\\ay\\s"}},
      {"no separator", "z", 5, {"x=1", "no separator", "new=v", "abc=", "a\\eb=x\\ay\\s", "no separator=z"}},
      {"x",
       "line\r\nbreak",
       0,
       {"x=line\\r\\nbreak", "no separator", "new=v", "abc=", "a\\eb=x\\ay\\s", "no separator=z"}},
  };
  for (const auto& st : steps) {
    // Cleared before each step so that every write has to set it itself, including the delete that
    // returns -1.
    s.Modified = false;
    EXPECT_EQ(s.WriteString(st.key, st.value), st.result) << st.key << "=" << st.value;
    EXPECT_EQ(s.Lines(), st.after) << st.key << "=" << st.value;
    EXPECT_TRUE(s.Modified);
  }
  EXPECT_EQ(s.ReadString("X"), "line\r\nbreak");
  EXPECT_EQ(s.ReadString("a=b"), "x<y>");
}

TEST(StoreWrite, LargeStoreFindsTheFirstLineAfterGrowthAndDeletes) {
  // k0 to k99 take indexes 0 to 99, "K5=dup" is 100 and the bare "k7" is 101. The bare line has no
  // separator, so it must never be found as a key.
  std::string text;
  for (int i = 0; i < 100; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  text += "K5=dup\r\nk7\r\n";
  Tpq_store s;
  s.SetText(text);
  EXPECT_EQ(s.ReadString("k5"), "5");
  EXPECT_EQ(s.WriteString("k5", ""), 99);  // the duplicate moved up from 100
  EXPECT_EQ(s.ReadString("k5"), "dup");
  // 101 lines remain after the delete, so k100 lands at index 101, one above its number.
  for (int i = 100; i < 400; ++i) EXPECT_EQ(s.WriteInteger("k" + std::to_string(i), i), i + 1);
  // Deleting k0 moves every later line up by one: k1 is now at 0 and the remaining K5 at 98.
  EXPECT_EQ(s.WriteString("K0", ""), -1);
  EXPECT_EQ(s.WriteString("k1", "one"), 0);
  EXPECT_EQ(s.WriteString("k5", "five"), 98);
  EXPECT_EQ(s.Lines()[98], "k5=five");
  EXPECT_EQ(s.ReadInteger("K399"), 399);
  EXPECT_EQ(s.ReadString("k7"), "7");
  EXPECT_EQ(s.ReadString("k0"), "");
  EXPECT_TRUE(s.LastReadMissed);
  EXPECT_EQ(s.Lines().size(), 400u);
}

TEST(StoreWrite, ValueWithLineBreaksSurvivesTextRoundTripOnOneLine) {
  Tpq_store s;
  // Stored raw, the three line breaks would split this value over several lines when the text is
  // read back.
  const std::string value = "first\r\nsecond\nthird\r=\\%$";
  s.WriteString("k", value);
  s.WriteString("other", "o");
  Tpq_store back;
  back.SetText(s.GetText());
  EXPECT_EQ(back.Lines().size(), 2u);
  EXPECT_EQ(back.ReadString("k"), value);
}

TEST(StoreWrite, WriteIntegerWritesPlainDecimal) {
  struct Case {
    int32_t value;
    std::string line;
  };
  const Case cases[] = {
      {0, "n=0"}, {7, "n=7"}, {-42, "n=-42"}, {INT32_MIN, "n=-2147483648"}, {INT32_MAX, "n=2147483647"}};
  for (const auto& c : cases) {
    Tpq_store s;
    EXPECT_EQ(s.WriteInteger("n", c.value), 0);
    EXPECT_EQ(s.Lines(), Lines{c.line});
    EXPECT_EQ(s.ReadInteger("n"), c.value);
  }
}

}  // namespace
}  // namespace morvik
