// A text asked for by an identifier the catalogue lacks is shown as the identifier
// itself; this finds every such identifier in the sources before a user does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "base/Message.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

TEST(MessageIdsInSources, EveryIdentifierTheCodeAsksForIsInTheCatalogue) {
  const std::regex asked(R"re(\bmsg\(\s*"([A-Za-z0-9_.]+)")re");
  int found = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(MORVIK_SOURCE_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::ifstream in(entry.path());
    const std::string code{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto it = std::sregex_iterator(code.begin(), code.end(), asked); it != std::sregex_iterator(); ++it) {
      ++found;
      EXPECT_TRUE(hasMessage((*it)[1].str())) << (*it)[1].str() << " in " << entry.path().string();
    }
  }
  // The scan itself works: the sources ask for texts in many places.
  EXPECT_GT(found, 20);
}

}  // namespace
}  // namespace morvik
