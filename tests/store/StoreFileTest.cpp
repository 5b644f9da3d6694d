// Loading and saving a store: exact bytes, the error texts, and that a failed save
// keeps the previous file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "Unprivileged.h"
#include "base/FileError.h"
#include "base/InputFile.h"
#include "base/TemporaryName.h"
#include "store/pq_store.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

// Gives an empty string for a file that can't be opened, so an expected text that isn't empty also
// proves that the file is there.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Each test works in an empty folder of its own, named after the process id, so exact counts and
// sets of names can show a forgotten temporary file.
class StoreFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("morvik-store-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Counts the direct entries, names with a leading dot included, which is how the temporary files
  // are named. What lies in sub-folders isn't counted.
  size_t entriesInDir() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}));
  }
  // The message of the FileError that f throws; empty when it throws none.
  template <class F>
  static std::string errorOf(F f) {
    // Only FileError is turned into text. Another exception leaves the helper and fails the test,
    // so an empty result means that f returned normally.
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
  // The value holds a line break, an equals sign and a percent sign, which must not break up the
  // entry. It has to come back unchanged at the end of the test.
  s.WriteString("0", "pontx0=3\r\nme=10%");
  s.WriteString("k\xE9y", "v\xE1lue");
  // Adds a line without an equals sign, which must survive the round trip as well.
  s.SetText(s.GetText() + "loose line\r\n");
  ASSERT_TRUE(s.Modified);
  s.SaveToFile(p.string());
  EXPECT_FALSE(s.Modified);
  // Saving clears Modified but doesn't make the saved path the loaded file name; loading sets that
  // below.
  EXPECT_TRUE(s.LoadedFileName.empty());
  EXPECT_EQ(readFile(p), s.GetText());
  EXPECT_EQ(entriesInDir(), 1u);  // no temporary file left behind

  Tpq_store back;
  back.LoadFromFile(p.string());
  EXPECT_EQ(back.Lines(), s.Lines());
  EXPECT_EQ(back.LoadedFileName, p.string());
  EXPECT_FALSE(back.Modified);
  // Checked before the first read, so this is the state that loading leaves behind.
  EXPECT_TRUE(back.LastReadMissed);
  EXPECT_EQ(back.ReadString("0"), "pontx0=3\r\nme=10%");
}

TEST_F(StoreFile, EmptyStoreSavesAZeroByteFileAndLoadsBackEmpty) {
  const fs::path p = dir_ / "empty.mrv";
  // The old content shows that an empty store still replaces the file, rather than being skipped
  // as nothing to write.
  writeFile(p, "old content that must go\r\n");
  Tpq_store s;
  s.SaveToFile(p.string());
  EXPECT_TRUE(fs::exists(p));
  EXPECT_EQ(fs::file_size(p), 0u);
  Tpq_store back;
  // Loading must replace what the store held, even when the file has no lines at all.
  back.SetText("stale");
  back.LoadFromFile(p.string());
  EXPECT_TRUE(back.Lines().empty());
}

TEST_F(StoreFile, LoadSplitsTheFileLikeSetText) {
  const fs::path p = dir_ / "mixed.txt";
  // The length is given because a plain C string would end at the NUL. CR and LF each end a line
  // when alone, but LF followed by CR is no pair: LF ends c=3 and CR ends an empty line. What
  // follows the NUL is dropped.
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
  // The save is given the link, but the text and the kept mode belong to the file behind it.
  // Replacing the link itself would leave real.mrv with its old text.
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
  // A relative path to the same missing file. Its expected message equals that of the absolute
  // path, so the error must show the path in full.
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
       "A(z) \"" + dir_.string() + "\" nem nyitható meg: nem közönséges fájl, hanem mappa."},
      {"save into a missing folder", [&](Tpq_store& s) { s.SaveToFile((missingDir / "x.mrv").string()); },
       "Cannot create file \"" + (missingDir / "x.mrv").string() + "\". No such file or directory"},
      {"save over a folder", [&](Tpq_store& s) { s.SaveToFile(dir_.string()); },
       "Cannot create file \"" + dir_.string() + "\". Is a directory"},
  };
  for (const auto& c : cases) {
    Tpq_store s;
    // Lines, file name and Modified get known values before the action, so that a load or save
    // that fails halfway shows up as a change.
    s.SetText("kept=1");
    s.LoadedFileName = "before";
    s.Modified = true;
    EXPECT_EQ(errorOf([&] { c.action(s); }), c.message) << c.what;
    // A failed operation changes nothing.
    EXPECT_EQ(s.Lines(), std::vector<std::string>{"kept=1"}) << c.what;
    EXPECT_EQ(s.LoadedFileName, "before") << c.what;
    EXPECT_TRUE(s.Modified) << c.what;
  }
  // The missing folder wasn't created by the attempt to save into it, and no temporary file was
  // left.
  EXPECT_EQ(entriesInDir(), 0u);
}

TEST_F(StoreFile, FailedWriteKeepsThePreviousFileAndRemovesTheTemporary) {
  const fs::path p = dir_ / "work.mrv";
  const std::string previous = "0=saved work\r\n";
  writeFile(p, previous);
  Tpq_store s;
  // 65536 characters, well above the limit of 4096 bytes set below, so the write fails partway.
  s.WriteString("0", std::string(size_t{64} * 1024, 'x'));

  // A file size limit makes the write itself fail, which even root cannot bypass.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Only the soft limit is lowered. The hard limit stays, so the old value can be put back without
  // special rights.
  struct rlimit small = old;
  small.rlim_cur = 4096;
  // Exceeding the limit sends SIGXFSZ, which by default ends the process. When it is ignored, the
  // write fails with EFBIG and the save can report it.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The message is kept and checked after the limit and the handler are restored, so that the
  // test's own output isn't written under the limit.
  const std::string message = errorOf([&] { s.SaveToFile(p.string()); });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(message, "Stream write error: a(z) \"" + p.string() +
                         "\" fájl írása nem sikerült: a fájl nagyobb lenne, mint amekkorát a rendszer megenged.");
  EXPECT_EQ(readFile(p), previous);
  EXPECT_EQ(entriesInDir(), 1u);
  // The text is still unsaved, so the store must go on saying so.
  EXPECT_TRUE(s.Modified);
}

TEST_F(StoreFile, ADeviceIsRefusedUnwritten) {
  if (!fs::exists("/dev/full") || !fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/full";
  Tpq_store s;
  s.WriteString("a", "1");
  for (const char* device : {"/dev/null", "/dev/full"}) {
    EXPECT_EQ(
        errorOf([&] { s.SaveToFile(device); }),
        "A(z) \"" + std::string(device) + "\" nem menthető: nem közönséges fájl, hanem eszköz; semmi sem íródott ki.");
    // Neither a refused save nor a rename over the path may turn the device into an ordinary file.
    EXPECT_TRUE(fs::is_character_file(device));
  }
  EXPECT_TRUE(s.Modified);
}

TEST_F(StoreFile, AFullDiskNamesTheFileAndKeepsThePreviousOne) {
  // A disk of four pages, mounted where only a child process sees it.
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  const fs::path p = disk / "work.mrv";
  // The child answers with text: empty for success, "skip: " and a reason when the disk can't be
  // mounted, otherwise a description of what was wrong.
  const std::string failure = test::inChildProcess(
      [&]() -> std::string {
        // A mount namespace of its own isn't enough where mounts are shared. Making the whole tree
        // private first keeps the new disk from spreading to the parent's namespace.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("morvik-test", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
          return "skip: " + std::string(std::strerror(errno));
        // The previous file is small enough for the 16 KiB disk, while the 64 KiB text below
        // isn't. The space runs out while the new text is being written.
        writeFile(p, "0=saved work\r\n");
        Tpq_store s;
        s.WriteString("0", std::string(size_t{64} * 1024, 'x'));
        std::string got = test::unlessEqual("error", errorOf([&] { s.SaveToFile(p.string()); }),
                                            "Stream write error: a(z) \"" + p.string() +
                                                "\" fájl írása nem sikerült: nincs több szabad hely a lemezen.");
        got += test::unlessEqual("previous file", readFile(p), "0=saved work\r\n");
        const auto entries = std::distance(fs::directory_iterator(disk), fs::directory_iterator{});
        if (entries != 1) got += "a temporary file was left\n";
        return got;
      },
      false, 10);
  // The prefix has six characters, so substr(6) leaves the reason alone.
  if (failure.starts_with("skip: ")) GTEST_SKIP() << "cannot mount a small disk: " << failure.substr(6);
  EXPECT_EQ(failure, "");
}

// A file of the given size that takes no room: the bytes are a hole of zeros.
void makeSparse(const fs::path& p, off_t size) {
  // ASSERT_GE needs a function that returns void, and it leaves only this helper. The calling test
  // goes on even if the file couldn't be made.
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

TEST_F(StoreFile, RefusesUnreadWhatIsNoOrdinaryFileOrLargerThanTheBound) {
  const fs::path fifo = dir_ / "pipe.mrv";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_symlink(fifo, dir_ / "to-pipe.mrv");
  // The cast comes before the shift, because 100 << 30 doesn't fit an int. The result is
  // 107374182400, the size in the expected message.
  makeSparse(dir_ / "huge.mrv", off_t{100} << 30);
  // One byte above the bound, 16777217, so that an off-by-one in the comparison is noticed.
  makeSparse(dir_ / "over.mrv", static_cast<off_t>(kMaxInputFileBytes + 1));
  const std::string bound = ", de legfeljebb 16 MiB (16777216 bájt) lehet.";
  struct Case {
    fs::path path;
    std::string message;  // empty: read
  };
  // A folder, a device and a pipe are named by what they are; a file that is too large is named by
  // its size. For the link to the pipe the message shows the link's path.
  const Case cases[] = {
      {dir_, "A(z) \"" + dir_.string() + "\" nem nyitható meg: nem közönséges fájl, hanem mappa."},
      {"/dev/zero", "A(z) \"/dev/zero\" nem nyitható meg: nem közönséges fájl, hanem eszköz."},
      // Opening a pipe would wait for a writer that never comes.
      {fifo, "A(z) \"" + fifo.string() + "\" nem nyitható meg: nem közönséges fájl, hanem csővezeték (FIFO)."},
      {dir_ / "to-pipe.mrv", "A(z) \"" + (dir_ / "to-pipe.mrv").string() +
                                 "\" nem nyitható meg: nem közönséges fájl, hanem csővezeték (FIFO)."},
      {dir_ / "huge.mrv", "A(z) \"" + (dir_ / "huge.mrv").string() +
                              "\" fájl nem nyitható meg: túl nagy, mérete 107374182400 bájt" + bound},
      {dir_ / "over.mrv",
       "A(z) \"" + (dir_ / "over.mrv").string() + "\" fájl nem nyitható meg: túl nagy, mérete 16777217 bájt" + bound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    Tpq_store s;
    s.SetText("kept=1");
    s.LoadedFileName = "before";
    EXPECT_EQ(errorOf([&] { s.LoadFromFile(c.path.string()); }), c.message);
    EXPECT_EQ(s.Lines(), std::vector<std::string>{"kept=1"});
    EXPECT_EQ(s.LoadedFileName, "before");
  }
}

TEST_F(StoreFile, ReadsAFileOfExactlyTheBound) {
  const fs::path p = dir_ / "full.mrv";
  std::string bytes = "a=1\r\n";
  // The first line takes 5 bytes with its line break and the rest is filled with x up to 16777216
  // bytes. The second line is thus 5 shorter than the bound, and it counts as a line although no
  // line break ends it.
  bytes.resize(kMaxInputFileBytes, 'x');
  writeFile(p, bytes);
  Tpq_store s;
  s.LoadFromFile(p.string());
  ASSERT_EQ(s.Lines().size(), 2u);
  EXPECT_EQ(s.Lines()[0], "a=1");
  EXPECT_EQ(s.Lines()[1].size(), kMaxInputFileBytes - 5);
}

TEST_F(StoreFile, StopsReadingAFileThatOutgrowsItsSize) {
  // The system reports no size for this file, which gives eight bytes for every page
  // of the address space: far more than the bound.
  const char* const endless = "/proc/self/pagemap";
  // Opened once beforehand, so a system without this file, or one that doesn't let it be opened,
  // skips the test instead of failing it.
  const int fd = ::open(endless, O_RDONLY);
  if (fd < 0) GTEST_SKIP() << "no " << endless;
  ::close(fd);
  Tpq_store s;
  // With no size to refuse beforehand, the bound has to be applied while reading. The message can
  // therefore say only that there are more than 16777216 bytes, not how many.
  EXPECT_EQ(errorOf([&] { s.LoadFromFile(endless); }),
            "A(z) \"/proc/self/pagemap\" fájl nem nyitható meg: túl nagy, mérete több mint 16777216 bájt, de "
            "legfeljebb 16 MiB (16777216 bájt) lehet.");
  EXPECT_TRUE(s.Lines().empty());
}

TEST_F(StoreFile, AFailingReadNamesTheFileAndTheCause) {
  // An ordinary file whose every read fails: the process's memory at address 0.
  const char* const unreadable = "/proc/self/mem";
  const int fd = ::open(unreadable, O_RDONLY);
  if (fd < 0) GTEST_SKIP() << "no " << unreadable;
  ::close(fd);
  Tpq_store s;
  s.SetText("kept=1");
  // Opening succeeds and the read fails, so this is a read error and not one about opening. The
  // lines held before must stay.
  EXPECT_EQ(errorOf([&] { s.LoadFromFile(unreadable); }),
            "Stream read error: a(z) \"/proc/self/mem\" fájl olvasása nem sikerült: az eszköz bemeneti/kimeneti "
            "hibát jelzett.");
  EXPECT_EQ(s.Lines(), std::vector<std::string>{"kept=1"});
}

TEST_F(StoreFile, LoadSkipsALeadingByteOrderMark) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // Only one complete mark at the very start is dropped; a second, a later or an incomplete one is
  // part of the text. The incomplete one is written as two literals because \xBB followed directly
  // by 0 would be read as one longer hexadecimal escape.
  const Case cases[] = {
      {"before the first entry", bom + "0=a\r\n1=b\r\n", {"0=a", "1=b"}},
      {"alone", bom, {}},
      {"before a line break", bom + "\r\n0=a", {"", "0=a"}},
      {"only the first of two", bom + bom + "0=a", {bom + "0=a"}},
      {"not at the start", "0=a\r\n" + bom + "1=b", {"0=a", bom + "1=b"}},
      {"an incomplete one",
       "\xEF\xBB"
       "0=a",
       {"\xEF\xBB"
        "0=a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path p = dir_ / "bom.mrv";
    writeFile(p, c.bytes);
    Tpq_store s;
    s.LoadFromFile(p.string());
    EXPECT_EQ(s.Lines(), c.lines);
  }
}

// The names in the folder other than the given ones.
std::set<std::string> namesBesides(const fs::path& dir, const std::set<std::string>& known) {
  // Compares bare names, not paths. With an empty set of known names it gives everything in the
  // folder.
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (!known.contains(e.path().filename().string())) names.insert(e.path().filename().string());
  return names;
}

TEST_F(StoreFile, NamesPreparedInTheFolderCannotStopASave) {
  // Every name the temporary file could once get from the process id and a counter.
  std::set<std::string> prepared;
  // Folders are used because a file can be neither opened for writing nor renamed over them. A
  // save that depended on one of these names would fail.
  for (int i = 0; i <= 100; ++i) {
    const std::string name = ".a.mrv." + std::to_string(::getpid()) + "." + std::to_string(i) + ".tmp";
    fs::create_directory(dir_ / name);
    prepared.insert(name);
  }
  Tpq_store s;
  s.SetText("new=1");
  EXPECT_EQ(errorOf([&] { s.SaveToFile((dir_ / "a.mrv").string()); }), "");
  EXPECT_EQ(readFile(dir_ / "a.mrv"), "new=1\r\n");
  // Beyond the prepared folders there is just the saved file, so the temporary file got another
  // name and is gone.
  EXPECT_EQ(namesBesides(dir_, prepared), std::set<std::string>{"a.mrv"});
}

TEST_F(StoreFile, SaveRemovesOnlyPlainlyStaleTemporariesOfTheSameFile) {
  enum Kind { File, Folder, Link };
  struct Case {
    const char* name;
    Kind kind;
    int ageMinutes;
    bool otherUser;  // owned by nobody (needs root)
    bool removed;
  };
  // A leftover has twelve letters or digits, or two numbers, between the target's name and .tmp.
  // Those of 120 minutes go, while those of 0 and 50 stay. The folder, the link and the other
  // user's file have fitting names and ages, so only their kind or owner keeps them.
  const Case cases[] = {
      {".a.mrv.Ab3dEf9hIjKl.tmp", File, 120, false, true},
      {".a.mrv.4242.17.tmp", File, 120, false, true},      // named as earlier versions did
      {".a.mrv.Zz9yXx8wVv7u.tmp", File, 0, false, false},  // perhaps a save at work now
      {".a.mrv.Qq1wEe2rTt3y.tmp", File, 50, false, false},
      {".b.mrv.Ab3dEf9hIjKl.tmp", File, 120, false, false},  // another file's
      {".a.mrv.Ab3dEf9hIjK.tmp", File, 120, false, false},
      {".a.mrv.Ab3dEf9hIj_l.tmp", File, 120, false, false},
      {".a.mrv.12.x.tmp", File, 120, false, false},
      {"a.mrv.Ab3dEf9hIjKl.tmp", File, 120, false, false},
      {".a.mrv.Ab3dEf9hIjKl.tmp~", File, 120, false, false},
      {".a.mrv.Folder9hIjKl.tmp", Folder, 120, false, false},
      {".a.mrv.Link3dEf9hIj.tmp", Link, 120, false, false},
      {".a.mrv.Other3dEf9hI.tmp", File, 120, true, false},
  };
  writeFile(dir_ / "target-of-link", "kept");
  std::set<std::string> kept{"a.mrv", "target-of-link"};
  for (const auto& c : cases) {
    // Without root the file can't be given away. The case is then left out altogether and its name
    // isn't added to the expected ones.
    if (c.otherUser && !test::runningAsRoot()) continue;
    const fs::path p = dir_ / c.name;
    if (c.kind == File) writeFile(p, "leftover");
    if (c.kind == Folder) fs::create_directory(p);
    if (c.kind == Link) fs::create_symlink(dir_ / "target-of-link", p);
    if (c.otherUser) {
      ASSERT_EQ(::lchown(p.c_str(), test::kNobody, test::kNobody), 0);
    }
    // The age is counted back from now in seconds: 50 minutes are 3000 seconds.
    const timespec then{::time(nullptr) - static_cast<time_t>(c.ageMinutes) * 60, 0};
    const timespec times[2] = {then, then};
    // Set after the entry is written, since writing would renew the time. The flag gives the time
    // to a link itself and not to the file it names.
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << c.name;
    if (!c.removed) kept.insert(c.name);
  }
  Tpq_store s;
  s.SetText("new=1");
  s.SaveToFile((dir_ / "a.mrv").string());
  EXPECT_EQ(readFile(dir_ / "a.mrv"), "new=1\r\n");
  // The whole set is compared, so this fails for a leftover that stayed, a file wrongly removed
  // and a temporary file of this very save.
  EXPECT_EQ(namesBesides(dir_, {}), kept);
}

TEST_F(StoreFile, SaveRemovesAtOnceTheLeftoversWhoseWriterIsGone) {
  // thisWriter() is "<process id>.<start time>.<system mark>".
  const std::string me = thisWriter();
  // Cuts the text at its first two dots. In 4242.17.ab the dots are at 4 and 7, so the start time
  // is the 7 - 4 - 1 = 2 characters from position 5, and the mark is everything from position 8.
  const size_t dot1 = me.find('.');
  const size_t dot2 = me.find('.', dot1 + 1);
  const std::string start = me.substr(dot1 + 1, dot2 - dot1 - 1);
  const std::string mark = me.substr(dot2 + 1);
  ASSERT_FALSE(start.empty());
  // A process that has ended.
  const pid_t child = ::fork();
  // _exit ends the child without running the exit handlers or flushing the output buffers it
  // copied from the test process.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  // The child has been waited for by now. Before that it would still hold its process id as a
  // zombie and could pass for a living writer.
  const std::string gone = std::to_string(child) + "." + start + "." + mark;
  // This process is alive, but the added digit makes another start time, for example 171 instead
  // of 17. A check of the process id alone would take the writer for living.
  const std::string reused = std::to_string(::getpid()) + "." + start + "1." + mark;
  const std::string elsewhere = std::to_string(child) + "." + start + ".0badf00d";
  enum Kind { File, Link };
  struct Case {
    std::string name;
    Kind kind;
    int ageMinutes;
    bool otherUser;  // owned by nobody (needs root)
    bool removed;
  };
  // An age of 0 shows that a writer known to be gone is enough for removal. With a foreign mark
  // age decides again: 10 minutes stay and 120 go. A wrong target name, eleven characters instead
  // of twelve, a tail after .tmp, a link or another owner still protects the entry.
  const Case cases[] = {
      {".a.mrv.Ab3dEf9hIjKl." + gone + ".tmp", File, 0, false, true},
      // The same process id, now another process.
      {".a.mrv.Bb3dEf9hIjKl." + reused + ".tmp", File, 0, false, true},
      // This very process may still be saving.
      {".a.mrv.Cb3dEf9hIjKl." + me + ".tmp", File, 0, false, false},
      // Written under another boot or machine: its writer cannot be asked, so an hour.
      {".a.mrv.Db3dEf9hIjKl." + elsewhere + ".tmp", File, 10, false, false},
      {".a.mrv.Eb3dEf9hIjKl." + elsewhere + ".tmp", File, 120, false, true},
      {".b.mrv.Fb3dEf9hIjKl." + gone + ".tmp", File, 0, false, false},
      {".a.mrv.Gb3dEf9hIjK." + gone + ".tmp", File, 0, false, false},
      {".a.mrv.Hb3dEf9hIjKl." + gone + ".tmp~", File, 0, false, false},
      {".a.mrv.Ib3dEf9hIjKl." + gone + ".tmp", Link, 0, false, false},
      {".a.mrv.Jb3dEf9hIjKl." + gone + ".tmp", File, 0, true, false},
  };
  writeFile(dir_ / "target-of-link", "kept");
  std::set<std::string> kept{"a.mrv", "target-of-link"};
  for (const auto& c : cases) {
    if (c.otherUser && !test::runningAsRoot()) continue;
    const fs::path p = dir_ / c.name;
    if (c.kind == File) writeFile(p, "leftover");
    if (c.kind == Link) fs::create_symlink(dir_ / "target-of-link", p);
    if (c.otherUser) {
      ASSERT_EQ(::lchown(p.c_str(), test::kNobody, test::kNobody), 0);
    }
    const timespec then{::time(nullptr) - static_cast<time_t>(c.ageMinutes) * 60, 0};
    const timespec times[2] = {then, then};
    // The link's own time is set, not that of its target, and only after the entry has been made
    // and given away.
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << c.name;
    if (!c.removed) kept.insert(c.name);
  }
  Tpq_store s;
  s.SetText("new=1");
  s.SaveToFile((dir_ / "a.mrv").string());
  EXPECT_EQ(readFile(dir_ / "a.mrv"), "new=1\r\n");
  // An exact comparison, so both a removal too many and one too few are caught.
  EXPECT_EQ(namesBesides(dir_, {}), kept);
}

TEST_F(StoreFile, SymbolicLinksAreWrittenThroughEvenWhenTheirFileIsMissing) {
  fs::create_directory(dir_ / "sub");
  struct Case {
    const char* what;
    // A relative target counts from the folder of the link that holds it, not from the current
    // folder of the process.
    std::vector<std::pair<std::string, std::string>> links;  // name -> what it names, the first is saved
    std::string written;                                     // the file that gets the text, relative to the folder
    std::string message;                                     // or the error
  };
  // In the chain l4 names l5, and l5 names sub/../new4.mrv, which is new4.mrv in the test's
  // folder. The last two cases can't be resolved to a file that could be created, so they expect
  // the system's reason.
  const Case cases[] = {
      {"to a missing file", {{"l1", "new1.mrv"}}, "new1.mrv", ""},
      {"to a missing file in a sub-folder", {{"l2", "sub/new2.mrv"}}, "sub/new2.mrv", ""},
      {"by an absolute path", {{"l3", (dir_ / "sub" / "new3.mrv").string()}}, "sub/new3.mrv", ""},
      {"through a chain", {{"l4", "l5"}, {"l5", "sub/../new4.mrv"}}, "new4.mrv", ""},
      {"into a missing folder", {{"l6", "none/new5.mrv"}}, "", "No such file or directory"},
      {"in a loop", {{"l7", "l8"}, {"l8", "l7"}}, "", "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, to] : c.links) fs::create_symlink(to, dir_ / name);
    const fs::path saved = dir_ / c.links.front().first;
    Tpq_store s;
    s.SetText("new=1");
    const std::string message = errorOf([&] { s.SaveToFile(saved.string()); });
    if (c.message.empty()) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(readFile(dir_ / c.written), "new=1\r\n");
    } else {
      // The error names the link that was given to the save, not the file or the other link it
      // leads to.
      EXPECT_EQ(message, "Cannot create file \"" + saved.string() + "\". " + c.message);
    }
    // Each link of a chain must remain a link; the text belongs at its end.
    for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(dir_ / link.first)) << link.first;
  }
  // Only the two files written through links are in the sub-folder, with no temporary file beside
  // them.
  EXPECT_EQ(namesBesides(dir_ / "sub", {}), (std::set<std::string>{"new2.mrv", "new3.mrv"}));
}

TEST_F(StoreFile, WritableFileInAFolderThatTakesNoNewFilesIsWrittenInPlace) {
  const fs::path locked = dir_ / "locked";
  fs::create_directory(locked);
  writeFile(locked / "mine.mrv", "old\r\n");
  writeFile(locked / "readonly.mrv", "old\r\n");
  ::chmod((locked / "readonly.mrv").c_str(), 0444);
  // Done before the folder is closed to new names. The saves below run as the unprivileged user,
  // because root isn't held back by these modes.
  ASSERT_TRUE(test::handOver(locked));
  ::chmod(dir_.c_str(), 0755);
  ::chmod(locked.c_str(), 0555);
  struct Case {
    const char* name;
    size_t bytes;         // of the new text
    std::string message;  // empty: saved
  };
  // The folder has mode 0555, so no temporary file can be made in it. That leaves writing into the
  // file itself, which needs an existing file with write permission: read-only and new ones are
  // refused.
  const Case cases[] = {
      {"mine.mrv", 10, ""},
      // Writing in place still reports a failing write.
      {"mine.mrv", size_t{64} * 1024,
       "Stream write error: a(z) \"" + (locked / "mine.mrv").string() +
           "\" fájl írása nem sikerült: a fájl nagyobb lenne, mint amekkorát a rendszer megenged."},
      {"readonly.mrv", 10, "Cannot create file \"" + (locked / "readonly.mrv").string() + "\". Permission denied"},
      {"new.mrv", 10, "Cannot create file \"" + (locked / "new.mrv").string() + "\". Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes));
    const fs::path p = locked / c.name;
    struct stat before {};
    ::stat(p.c_str(), &before);
    const std::string failure = test::asUnprivilegedUser([&] {
      // A file size limit makes a long write fail (the child's own limit).
      struct rlimit small {};
      // Both limits may be lowered for good, since the child ends after this one save. The text of
      // 10 bytes fits within 4096 and that of 65536 doesn't.
      small.rlim_cur = small.rlim_max = 4096;
      std::signal(SIGXFSZ, SIG_IGN);
      if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return std::string("no file size limit");
      Tpq_store s;
      // The two bytes left out are the CR LF that ends the line in the file: 8 letters and the
      // line break make the 10 bytes of the case.
      s.SetText(std::string(c.bytes - 2, 'n'));
      return test::unlessEqual("error", errorOf([&] { s.SaveToFile(p.string()); }), c.message);
    });
    EXPECT_EQ(failure, "");
    if (c.message.empty()) {
      EXPECT_EQ(readFile(p), std::string(c.bytes - 2, 'n') + "\r\n");
      struct stat after {};
      ::stat(p.c_str(), &after);
      // The same inode number proves that the existing file was written, not replaced by a new one
      // under its name.
      EXPECT_EQ(after.st_ino, before.st_ino);
    }
  }
  EXPECT_EQ(readFile(locked / "readonly.mrv"), "old\r\n");
  // The refused save of new.mrv left no file behind, not even an empty one.
  EXPECT_EQ(namesBesides(locked, {}), (std::set<std::string>{"mine.mrv", "readonly.mrv"}));
  ::chmod(locked.c_str(), 0755);
}

TEST_F(StoreFile, AnotherUsersWritableFileInAStickyFolderIsWrittenInPlace) {
  if (!test::runningAsRoot()) GTEST_SKIP() << "needs a file of another user";
  // As in /tmp: anyone may add files, but only a file's owner may replace it.
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  // Root owns the file and mode 0666 lets the other user write it. The sticky folder still forbids
  // that user to rename another file over it, so writing in place is the way left.
  writeFile(shared / "common.mrv", "old\r\n");
  ::chmod((shared / "common.mrv").c_str(), 0666);
  ::chmod(dir_.c_str(), 0755);
  ::chmod(shared.c_str(), 01777);
  EXPECT_EQ(test::asUnprivilegedUser([&] {
              Tpq_store s;
              s.SetText("new=1");
              return test::unlessEqual("error", errorOf([&] { s.SaveToFile((shared / "common.mrv").string()); }), "");
            }),
            "");
  EXPECT_EQ(readFile(shared / "common.mrv"), "new=1\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((shared / "common.mrv").c_str(), &st), 0);
  // A replacement made by the unprivileged user would belong to that user, so an owner of 0 shows
  // that the file itself was kept.
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(namesBesides(shared, {}), std::set<std::string>{"common.mrv"});
}

TEST_F(StoreFile, RootKeepsTheOwnerAndGroupOfAnotherUsersFile) {
  if (!test::runningAsRoot()) GTEST_SKIP() << "only root may give a file to another user";
  struct Case {
    uid_t uid;
    gid_t gid;
    mode_t mode;
  };
  // User and group differ from root's together and one at a time, so a save that restores just one
  // of them fails. The last mode has the set-group-id bit, which must be kept too.
  const Case cases[] = {
      {test::kNobody, test::kNobody, 0640},
      {test::kNobody, 0, 0600},
      {0, test::kNobody, 02664},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.uid) + ":" + std::to_string(c.gid));
    const fs::path p = dir_ / "theirs.mrv";
    writeFile(p, "old\r\n");
    ASSERT_EQ(::chown(p.c_str(), c.uid, c.gid), 0);
    // The mode is set after the owner, because chown can clear the set-user-id and set-group-id
    // bits.
    ASSERT_EQ(::chmod(p.c_str(), c.mode), 0);
    Tpq_store s;
    s.SetText("new=1");
    s.SaveToFile(p.string());
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.uid);
    EXPECT_EQ(st.st_gid, c.gid);
    // The mask 07777 compares the set-id and sticky bits along with the permissions and leaves out
    // the file type.
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_EQ(readFile(p), "new=1\r\n");
    // The next case begins with a newly made file, not with the owner and mode this one left.
    fs::remove(p);
  }
}

}  // namespace
}  // namespace morvik
