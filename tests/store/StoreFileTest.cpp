// Loading and saving a store: exact bytes, the error texts, and that a failed save
// keeps the previous file.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "base/FileError.h"
#include "store/pq_store.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class StoreFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("morvik-store-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  size_t entriesInDir() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}));
  }
  // The message of the FileError that f throws; empty when it throws none.
  template <class F>
  static std::string errorOf(F f) {
    try {
      f();
    } catch (const FileError& e) {
      return e.what();
    }
    return {};
  }
  fs::path dir_;
};

TEST_F(StoreFile, SavesExactlyTheTextAndLoadsItBack) {
  const fs::path p = dir_ / "a.mrv";
  Tpq_store s;
  s.WriteString("0", "pontx0=3\r\nme=10%");
  s.WriteString("k\xE9y", "v\xE1lue");
  s.SetText(s.GetText() + "loose line\r\n");
  ASSERT_TRUE(s.Modified);
  s.SaveToFile(p.string());
  EXPECT_FALSE(s.Modified);
  EXPECT_TRUE(s.LoadedFileName.empty());
  EXPECT_EQ(readFile(p), s.GetText());
  EXPECT_EQ(entriesInDir(), 1u);  // no temporary file left behind

  Tpq_store back;
  back.LoadFromFile(p.string());
  EXPECT_EQ(back.Lines(), s.Lines());
  EXPECT_EQ(back.LoadedFileName, p.string());
  EXPECT_FALSE(back.Modified);
  EXPECT_TRUE(back.LastReadMissed);
  EXPECT_EQ(back.ReadString("0"), "pontx0=3\r\nme=10%");
}

TEST_F(StoreFile, EmptyStoreSavesAZeroByteFileAndLoadsBackEmpty) {
  const fs::path p = dir_ / "empty.mrv";
  writeFile(p, "old content that must go\r\n");
  Tpq_store s;
  s.SaveToFile(p.string());
  EXPECT_TRUE(fs::exists(p));
  EXPECT_EQ(fs::file_size(p), 0u);
  Tpq_store back;
  back.SetText("stale");
  back.LoadFromFile(p.string());
  EXPECT_TRUE(back.Lines().empty());
}

TEST_F(StoreFile, LoadSplitsTheFileLikeSetText) {
  const fs::path p = dir_ / "mixed.txt";
  writeFile(p, std::string("a=1\rb=2\nc=3\n\rd=4\0ignored=5", 25));
  Tpq_store s;
  s.LoadFromFile(p.string());
  EXPECT_EQ(s.Lines(), (std::vector<std::string>{"a=1", "b=2", "c=3", "", "d=4"}));
}

TEST_F(StoreFile, ReplacingKeepsPermissionsAndWritesThroughSymbolicLinks) {
  const fs::path real = dir_ / "real.mrv";
  const fs::path link = dir_ / "link.mrv";
  writeFile(real, "old\r\n");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink(real, link);
  Tpq_store s;
  s.SetText("new=1");
  s.SaveToFile(link.string());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(real), "new=1\r\n");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(StoreFile, ErrorsNameTheFullPathAndTheReason) {
  const fs::path missingDir = dir_ / "no-such-folder";
  const std::string cwdRelative = fs::relative(dir_ / "gone.mrv", fs::current_path()).string();
  struct Case {
    const char* what;
    std::function<void(Tpq_store&)> action;
    std::string message;
  };
  const Case cases[] = {
      {"load a missing file", [&](Tpq_store& s) { s.LoadFromFile((dir_ / "gone.mrv").string()); },
       "Cannot open file \"" + (dir_ / "gone.mrv").string() + "\". No such file or directory"},
      {"load by a relative path", [&](Tpq_store& s) { s.LoadFromFile(cwdRelative); },
       "Cannot open file \"" + (dir_ / "gone.mrv").string() + "\". No such file or directory"},
      {"load a folder", [&](Tpq_store& s) { s.LoadFromFile(dir_.string()); },
       "Cannot open file \"" + dir_.string() + "\". Is a directory"},
      {"save into a missing folder", [&](Tpq_store& s) { s.SaveToFile((missingDir / "x.mrv").string()); },
       "Cannot create file \"" + (missingDir / "x.mrv").string() + "\". No such file or directory"},
      {"save over a folder", [&](Tpq_store& s) { s.SaveToFile(dir_.string()); },
       "Cannot create file \"" + dir_.string() + "\". Is a directory"},
  };
  for (const auto& c : cases) {
    Tpq_store s;
    s.SetText("kept=1");
    s.LoadedFileName = "before";
    s.Modified = true;
    EXPECT_EQ(errorOf([&] { c.action(s); }), c.message) << c.what;
    // A failed operation changes nothing.
    EXPECT_EQ(s.Lines(), std::vector<std::string>{"kept=1"}) << c.what;
    EXPECT_EQ(s.LoadedFileName, "before") << c.what;
    EXPECT_TRUE(s.Modified) << c.what;
  }
  EXPECT_EQ(entriesInDir(), 0u);
}

TEST_F(StoreFile, FailedWriteKeepsThePreviousFileAndRemovesTheTemporary) {
  const fs::path p = dir_ / "work.mrv";
  const std::string previous = "0=saved work\r\n";
  writeFile(p, previous);
  Tpq_store s;
  s.WriteString("0", std::string(64 * 1024, 'x'));

  // A file size limit makes the write itself fail, which even root cannot bypass.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = errorOf([&] { s.SaveToFile(p.string()); });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(message, "Stream write error");
  EXPECT_EQ(readFile(p), previous);
  EXPECT_EQ(entriesInDir(), 1u);
  EXPECT_TRUE(s.Modified);
}

TEST_F(StoreFile, DeviceIsWrittenInPlace) {
  if (!fs::exists("/dev/full") || !fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/full";
  Tpq_store s;
  s.SetText("a=1");
  s.SaveToFile("/dev/null");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(errorOf([&] { s.SaveToFile("/dev/full"); }), "Stream write error");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace morvik
