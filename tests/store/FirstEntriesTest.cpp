// Finding a few keys in a store's text without holding its lines gives what the
// store itself reads, line ends, case, first entries and a NUL included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/FirstEntries.h"
#include "store/pq_store.h"

namespace morvik {
namespace {

TEST(FirstEntries, FindsWhatTheStoreReads) {
  const std::vector<std::string> keys = {"0", "1", "nev", "me", "a=b", "\xC9v"};
  const std::string texts[] = {
      "",
      "0=a\r\n1=b\r\n",
      "0=first\n0=second\r1=x\n\r1=y",
      "NEV=upper\r\nnev=lower\r\n",
      "\xE9v=folded\r\n",  // é is the lower case of É in code page 1250
      "nev =with a blank\r\n nev=after one\r\nnev=plain",
      "me\r\nme=\r\nme=late",
      "a\\eb=escaped key\r\na=b=not the key",
      std::string("0=before\0"
                  "1=after the NUL",
                  24),
      "1=x\\r\\ny\r\n0=\\e\\\\\\q",
      "\r\n\n\r\r\n0=after empty lines",
  };
  const FirstEntries finder(keys);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Tpq_store store;
    store.SetText(text);
    const auto found = finder.find(text);
    ASSERT_EQ(found.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string read = store.ReadString(keys[i]);
      EXPECT_EQ(found[i].has_value(), !store.LastReadMissed) << keys[i];
      EXPECT_EQ(found[i] ? Tpq_store::Unescape(*found[i]) : std::string(), read) << keys[i];
    }
  }
}

}  // namespace
}  // namespace morvik
