// What opening the worst inputs allocates: a project or catalogue just within the
// size bound opens (or is refused) holding at most a small multiple of its bytes,
// whatever its lines are made of.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CountedAllocations.h"
#include "WorstInputs.h"
#include "base/FileError.h"
#include "board/BoardState.h"
#include "catalogue/BuiltinStorage.h"
#include "catalogue/Catalogue.h"
#include "catalogue/IniFile.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

// Beside the file's own bytes (read whole, then let go), at most this much more.
constexpr size_t kMostBeyondTheBytes = size_t{2} * kMaxInputFileBytes;

class OpeningMemory : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("morvik-memory-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(OpeningMemory, TheWorstInputsWithinTheBoundOpenHoldingAFewTimesTheirSize) {
  const std::unique_ptr<TkzStorage> zip = makeBuiltinStorage();
  for (const test::WorstInput& input : test::worstInputs()) {
    SCOPED_TRACE(input.name);
    const bool catalogue = std::string_view(input.name).ends_with(".dat");
    const fs::path file = dir_ / (catalogue ? "polc.dat" : input.name);
    {
      const std::string bytes = input.make();
      ASSERT_LE(bytes.size(), kMaxInputFileBytes);
      std::ofstream(file, std::ios::binary) << bytes;
    }
    const size_t before = test::bytesHeld();
    test::resetMostBytesHeld();
    if (catalogue) {
      BoardState state;
      loadCatalogue(state, CatalogueLocation{dir_.string(), dir_.string()}, *zip);
    } else {
      EXPECT_LE(readProject(file.string()).size(), 1u);
    }
    const size_t used = test::mostBytesHeld() - before;
    EXPECT_LE(used, kMaxInputFileBytes + kMostBeyondTheBytes) << used / 1024 << " KiB";
    fs::remove(file);
  }
}

TEST_F(OpeningMemory, AFileOverTheBoundIsRefusedWithoutReadingIt) {
  const fs::path file = dir_ / "over.mrv";
  std::ofstream(file, std::ios::binary) << std::string(kMaxInputFileBytes + 1, '\n');
  test::resetMostBytesHeld();
  const size_t before = test::bytesHeld();
  EXPECT_THROW(readProject(file.string()), FileError);
  EXPECT_LE(test::mostBytesHeld() - before, size_t{64} * 1024);
}

}  // namespace
}  // namespace morvik
