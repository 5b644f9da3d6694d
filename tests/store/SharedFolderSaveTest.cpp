// Saving where others may plant names: links and files another user put in a shared
// sticky folder, and pipes and devices, which a save must refuse without opening them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Unprivileged.h"
#include "base/FileError.h"
#include "base/WholeFile.h"
#include "catalogue/Stream.h"
#include "store/pq_store.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, with no error of its own. Comparing the
// result with non-empty text therefore also proves that the file exists and may be read.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream is closed at the end of the statement, so the bytes are written before the
// next line changes the mode or reads the file. A failed write isn't reported here.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Gives the error text of a save, or an empty string when it succeeded. An exception that isn't a
// FileError passes through and fails the test that called it.
std::string saveError(const fs::path& p) {
  try {
    writeFileWhole(p.string(), "pwned; touch /tmp/x #\r\n");
  } catch (const FileError& e) {
    return e.what();
  }
  return {};
}

// Begins with the quote that closes the name of the refused link. The cases put the link's own
// name before it, for example a(z) "to-file.mrv, so one text serves for each refused link.
const std::string kLinkRefused =
    "\" szimbolikus link egy mindenki által írható, védett (sticky) mappában áll, és más felhasználóé; ilyen "
    "linket a rendszer sem követ, ezért semmi sem íródott ki.";

// Each test gets a folder named after the process id. It is given mode 0755 explicitly, whatever
// the umask, so that the second user can pass through it to the folders inside.
class SharedFolderSave : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("morvik-shared-" + std::to_string(::getpid()));
    // An earlier run with the same process id may have ended before TearDown, and its files would
    // upset the count of names.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ::chmod(dir_.c_str(), 0755);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SharedFolderSave, LinksAndFilesOfAnotherUserInAStickyFolderAreRefused) {
  if (!test::runningAsRoot()) GTEST_SKIP() << "needs a second user to plant the links";
  // /tmp as it stands: root's, sticky, anyone may add names.
  const fs::path shared = dir_ / "shared";
  // The mode is set by a separate chmod, because the umask would take the write bits for others
  // away from a mode given at creation.
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  // A folder of the other user's own that is sticky too: the kernel follows the
  // owner's links there.
  const fs::path theirs = dir_ / "theirs";
  fs::create_directory(theirs);
  ::chmod(theirs.c_str(), 01777);
  ASSERT_EQ(::chown(theirs.c_str(), test::kNobody, test::kNobody), 0);
  const fs::path secret = dir_ / "secret";
  // With mode 0700 the other user can't look inside, but making a symbolic link doesn't check what
  // it names. The links can therefore be planted all the same, and only the saver has the rights
  // to follow them.
  fs::create_directory(secret);
  ::chmod(secret.c_str(), 0700);
  writeFile(secret / ".profile", "root's own\n");
  ::chmod((secret / ".profile").c_str(), 0600);

  // The links and the file have to be made under the other user's id, since it is their owner that
  // decides whether a save is refused.
  ASSERT_EQ(test::asUnprivilegedUser([&] {
              std::error_code ec;
              fs::create_symlink(secret / ".profile", shared / "to-file.mrv", ec);
              fs::create_symlink(secret / "new.mrv", shared / "to-missing.mrv", ec);
              fs::create_directory_symlink(secret, shared / "to-folder", ec);
              fs::create_symlink(dir_ / "followed.mrv", theirs / "owner-link.mrv", ec);
              writeFile(shared / "planted.mrv", "theirs\n");
              return ec ? ec.message() : std::string();
            }),
            "");
  // Made by the test process itself, which also does the saving, so the link in the sticky folder
  // belongs to the saver and is followed.
  fs::create_symlink(dir_ / "mine.mrv", shared / "my-link.mrv");

  struct Case {
    fs::path saved;
    std::string message;  // empty: saved
    fs::path written;     // where the bytes land when saved
  };
  const std::string shown = "A(z) \"";
  // The message shows the whole path as the caller gave it, then the single name that was refused.
  // For to-folder/new.mrv that is to-folder, a link in the middle of the path, and not the last
  // name.
  const Case cases[] = {
      {shared / "to-file.mrv",
       shown + (shared / "to-file.mrv").string() + "\" nem menthető: a(z) \"to-file.mrv" + kLinkRefused,
       {}},
      {shared / "to-missing.mrv",
       shown + (shared / "to-missing.mrv").string() + "\" nem menthető: a(z) \"to-missing.mrv" + kLinkRefused,
       {}},
      {shared / "to-folder" / "new.mrv",
       shown + (shared / "to-folder" / "new.mrv").string() + "\" nem menthető: a(z) \"to-folder" + kLinkRefused,
       {}},
      {shared / "planted.mrv",
       shown + (shared / "planted.mrv").string() +
           "\" nem menthető: más felhasználó fájlja egy mindenki által írható, védett (sticky) mappában; ilyen "
           "fájlt a rendszer sem enged felülírni, ezért semmi sem íródott ki.",
       {}},
      // The saver's own link, and a link of the folder's owner, are followed as the kernel would.
      {shared / "my-link.mrv", "", dir_ / "mine.mrv"},
      {theirs / "owner-link.mrv", "", dir_ / "followed.mrv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved.string());
    EXPECT_EQ(saveError(c.saved), c.message);
    if (c.message.empty()) {
      EXPECT_EQ(readFile(c.written), "pwned; touch /tmp/x #\r\n");
    }
  }
  // The message alone doesn't prove that nothing was written. The links led to these two paths, so
  // the old text and the absent file show that no link was followed.
  EXPECT_EQ(readFile(secret / ".profile"), "root's own\n");
  EXPECT_FALSE(fs::exists(secret / "new.mrv"));
  EXPECT_EQ(readFile(shared / "planted.mrv"), "theirs\n");
  // A save that renames a new file over the given path would leave an ordinary file in place of
  // the link.
  for (const char* link : {"to-file.mrv", "to-missing.mrv", "to-folder", "my-link.mrv"})
    EXPECT_TRUE(fs::is_symlink(shared / link)) << link;
  // Nothing was left behind in the shared folder, no temporary file either.
  size_t names = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(shared)) ++names;
  // The five are to-file.mrv, to-missing.mrv, to-folder, planted.mrv and my-link.mrv.
  EXPECT_EQ(names, 5u);

  // The catalogue is written the same way.
  try {
    // The refusal has to come from the constructor. If it returns, the next line reports the
    // failure.
    TFileStream catalogue((shared / "to-missing.mrv").string());
    ADD_FAILURE() << "the catalogue followed another user's link";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              shown + (shared / "to-missing.mrv").string() + "\" nem menthető: a(z) \"to-missing.mrv" + kLinkRefused);
  }
  EXPECT_FALSE(fs::exists(secret / "new.mrv"));
}

TEST_F(SharedFolderSave, APipeIsRefusedWithoutWaitingForAReader) {
  const fs::path fifo = dir_ / "pipe.mrv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // A link of the saver's own, so it is the pipe behind the link that is refused, while the
  // message still names the path that was given.
  fs::create_symlink(fifo, dir_ / "to-pipe.mrv");
  const std::string refusal = "\" nem menthető: nem közönséges fájl, hanem csővezeték (FIFO); semmi sem íródott ki.";
  for (const fs::path& saved : {fifo, dir_ / "to-pipe.mrv"}) {
    SCOPED_TRACE(saved.string());
    const std::string message = "A(z) \"" + saved.string() + refusal;
    // Run apart, so a save that waits on the pipe is ended by the watchdog and fails
    // the test instead of hanging it.
    EXPECT_EQ(test::inChildProcess(
                  [&] {
                    // Both ways of writing are tried in one child. The text stays equal to the
                    // expected message only if the save gave it and the catalogue gave the same,
                    // as anything different is added behind it.
                    std::string got = saveError(saved);
                    try {
                      TFileStream catalogue(saved.string());
                      got += " | the catalogue opened the pipe";
                    } catch (const FileError& e) {
                      if (e.what() != message) got += std::string(" | catalogue: ") + e.what();
                    }
                    return test::unlessEqual("error", got, message);
                  },
                  false, 10),
              "");
    // The pipe must not have been replaced by an ordinary file either.
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
}

// The two devices show different mistakes. A write to /dev/null succeeds, so the save would seem
// to have worked, and one to /dev/full fails for lack of space, so the error would be another one.
TEST_F(SharedFolderSave, ADeviceIsRefusedUnopened) {
  if (!fs::exists("/dev/full") || !fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/full";
  fs::create_symlink("/dev/full", dir_ / "to-full.mrv");
  const std::string refusal = "\" nem menthető: nem közönséges fájl, hanem eszköz; semmi sem íródott ki.";
  for (const fs::path& saved : {fs::path("/dev/null"), fs::path("/dev/full"), dir_ / "to-full.mrv"}) {
    SCOPED_TRACE(saved.string());
    const std::string message = "A(z) \"" + saved.string() + refusal;
    EXPECT_EQ(saveError(saved), message);
    try {
      TFileStream catalogue(saved.string());
      ADD_FAILURE() << "the catalogue opened the device";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // Root could rename a new file over a device, so the test also checks that the device and the
  // link are still what they were.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "to-full.mrv"));
}

}  // namespace
}  // namespace morvik
