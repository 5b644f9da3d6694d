/*
 * Builds messages from an identifier and values, turns them into Hungarian and English text, and
 * compares the results with whole sentences. A message may be a value of another one and then
 * follows the outer one's language. Where no language is passed, text() uses the current language,
 * which is shared state, so a test that changes it must put it back. The catalogue itself is also
 * checked, entry by entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Error.h"
#include "base/FileError.h"
#include "base/Message.h"

namespace morvik {
namespace {

// Remembers the current language when made and sets it again when destroyed, so the tests that
// follow are unaffected even if FAIL() leaves the test early.
struct LanguageGuard {
  Language saved = currentLanguage();
  ~LanguageGuard() { setCurrentLanguage(saved); }
};

TEST(Message, FillsValuesAndNestedMessagesInTheSameLanguage) {
  const Message m = msg("file.writeFailed", "/tmp/a.mrv", msg("cause.noSpace"));
  EXPECT_EQ(text(m, Language::Hungarian),
            "Stream write error: a(z) \"/tmp/a.mrv\" fájl írása nem sikerült: nincs több szabad hely a lemezen.");
  EXPECT_EQ(
      text(m, Language::English),
      "Stream write error: the file \"/tmp/a.mrv\" could not be written: there is no free space left on the disk.");
}

TEST(Message, AValueIsNeverReadAsAPattern) {
  // A file name with a percent sign or a catalogue key in it is shown as it stands.
  const Message m = msg("file.readFailed", "/tmp/%1%2 cause.noSpace", msg("cause.unknown"));
  EXPECT_EQ(text(m, Language::English),
            "Stream read error: the file \"/tmp/%1%2 cause.noSpace\" could not be read: unknown error.");
}

TEST(Message, AMissingIdentifierShowsItself) {
  EXPECT_FALSE(hasMessage("no.such.text"));
  EXPECT_EQ(text(msg("no.such.text", "x"), Language::English), "no.such.text");
}

TEST(Message, ErrorsKeepTheirMessageAndSayItInHungarian) {
  LanguageGuard guard;
  // With English current, the Hungarian what() below shows that it does not follow this setting,
  // while text() without a language does.
  setCurrentLanguage(Language::English);
  try {
    throwReadError("/no/such", ENOSPC);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Stream read error: a(z) \"/no/such\" fájl olvasása nem sikerült: nincs több szabad hely a lemezen.");
    EXPECT_EQ(text(e.message()),
              "Stream read error: the file \"/no/such\" could not be read: there is no free space left on the disk.");
  }
}

TEST(Message, EveryEntryHasBothLanguagesWithTheSamePlaceholders) {
  const std::vector<std::string_view> ids = messageIds();
  // adjacent_find compares neighbours only, so this relies on messageIds() putting equal
  // identifiers side by side.
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an identifier is in the catalogue twice";
  for (std::string_view id : ids) {
    SCOPED_TRACE(std::string(id));
    Message probe{std::string(id),
                  {},
                  {Message::value("<1>"), Message::value("<2>"), Message::value("<3>"), Message::value("<4>"),
                   Message::value("<5>")}};
    const std::string hu = text(probe, Language::Hungarian);
    const std::string en = text(probe, Language::English);
    EXPECT_FALSE(hu.empty());
    EXPECT_FALSE(en.empty());
    for (const char* placeholder : {"<1>", "<2>", "<3>", "<4>", "<5>"}) {
      // Only presence is compared: a language may place the values in another order, but may not
      // drop one that the other shows.
      EXPECT_EQ(hu.find(placeholder) == std::string::npos, en.find(placeholder) == std::string::npos) << placeholder;
    }
  }
}

TEST(Message, LanguageCodes) {
  Language l = Language::Hungarian;
  EXPECT_TRUE(languageFromCode("en", l));
  EXPECT_EQ(l, Language::English);
  EXPECT_TRUE(languageFromCode("hu", l));
  EXPECT_EQ(l, Language::Hungarian);
  EXPECT_FALSE(languageFromCode("de", l));
  EXPECT_EQ(languageCode(Language::English), "en");
}

}  // namespace
}  // namespace morvik
