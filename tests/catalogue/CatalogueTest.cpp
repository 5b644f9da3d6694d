/*
 * Checks how the parts catalogue, an INI text called polc.dat, gets from disk onto the shelf of a
 * BoardState. The first tests read texts directly; the CatalogueLoad fixture then runs
 * loadCatalogue over temporary program and user folders, where an absent file is written from the
 * built-in store before it is read. Which folder is used depends on whether the program folder can
 * be written and whether the program is installed. Loading from the program folder also makes it
 * the current folder of the process, so several tests compare that before and after. Expected
 * shelves are lists of Entry values, checked over the complete shelf.
 */
#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "TestSupport.h"
#include "Unprivileged.h"
#include "base/FileError.h"
#include "catalogue/BuiltinStorage.h"

namespace fs = std::filesystem;

namespace morvik {
namespace {

// One expected shelf entry; n is the section number. The tables fill it by position, so the order
// of the fields must not change.
struct Entry {
  int n;
  std::string nev, betujel, tipus, forgatas;
  int32_t labak, szelesseg, maxhossz, ketpontos;
};

// Sets just the fields a catalogue section can fill and leaves the others at their defaults.
// Comparing whole records then also shows when the reader touches anything else.
Talkatresz record(const Entry& e) {
  Talkatresz r;
  r.nev = e.nev;
  r.betujel = e.betujel;
  r.tipus = e.tipus;
  r.forgatas = e.forgatas;
  r.labak = e.labak;
  r.szelesseg = e.szelesseg;
  r.maxhossz = e.maxhossz;
  r.ketpontos = e.ketpontos;
  return r;
}

// The default catalogue as it has to look after reading. The names are code page 1250 bytes, as on
// the shelf.
const std::vector<Entry> kDefaultEntries = {
    {1, "Vezet\xE9k", "Vez", "vezetek", "korlatlan", 0, 0, 0, 1},
    {2, "Ellen\xE1ll\xE1s", "R", "ellenallas", "korlatlan", 0, 0, 4, 1},
    {3, "Kondenz\xE1tor", "C", "kondenzator", "korlatlan", 0, 0, 4, 1},
    {4, "LED", "LED", "led", "korlatlan", 0, 0, 4, 1},
    {5, "NE555", "IC", "ic", "90", 8, 3, 0, 0},
};

// Every entry 0..250 is empty except the listed ones, which hold exactly their fields.
void expectShelf(const BoardState& state, const std::vector<Entry>& filled) {
  for (int n = 0; n < kShelfEntries; ++n) {
    Talkatresz expected;
    // A number that is not listed keeps the default record, so an entry filled by mistake is found
    // as well.
    for (const auto& e : filled)
      if (e.n == n) expected = record(e);
    EXPECT_EQ(state.shelfitem(n), expected) << "entry " << n;
  }
}

TEST(Catalogue, DefaultDataFileIsTheDefaultCatalogue) {
  // Guards the data file against editors and line-end conversion.
  EXPECT_EQ(test::readFile(MORVIK_POLC_DAT), test::defaultCatalogueText());
  // The length with its CR LF line ends. The built-in store and the file created from it are held
  // to the same number.
  EXPECT_EQ(test::defaultCatalogueText().size(), 496u);
}

// Looks at the packed item first and then unpacks it, so a wrong header and wrong content fail
// separately.
TEST(Catalogue, BuiltinStoreHoldsTheDefaultCatalogue) {
  auto zip = makeBuiltinStorage();
  ASSERT_EQ(zip->StoredItems().Count(), 1);
  TkzStoredItem* polc = zip->FindStoredItem("polc");
  ASSERT_NE(polc, nullptr);
  EXPECT_EQ(polc->FileName(), "polc.dat");
  EXPECT_EQ(polc->FileSize(), 496);
  EXPECT_EQ(polc->Tag(), 0);
  EXPECT_EQ(polc->Compression(), TCompressionLevel::clDefault);
  // Must hold before the two bytes below are indexed.
  ASSERT_GE(polc->Size(), 2);
  // 78 9C is the usual start of a zlib stream packed at the default level, matching the
  // compression checked above.
  EXPECT_EQ(polc->StoredBytes()[0], 0x78);
  EXPECT_EQ(polc->StoredBytes()[1], 0x9C);
  TMemoryStream out;
  polc->SaveToStream(out);
  EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), test::defaultCatalogueText());
}

// Sections 1 to 250 are read. The name must be the plain number, though blanks around it are
// dropped: [ 2 ] counts and [01] does not. A section whose tipus is absent or empty is skipped
// altogether, and of two sections with one number the first wins. For tipus "ic" the legs must be
// even and from 2 to 10, so 7, 12, -2, 16 and an absent value drop the entry; "IC" in capitals is
// not held to this.
TEST(Catalogue, SectionsAreReadByTheirExactNumber) {
  struct Case {
    const char* what;
    // The last case gives its length, 11, explicitly: it begins with a zero byte, at which a plain
    // literal would end and leave an empty text.
    std::string text;
    // Integers appear here as read: " 8 " is 8, both 0x10 and $10 are 16, and a word such as abc
    // is 0.
    std::vector<Entry> filled;
  } cases[] = {
      {"default catalogue", test::defaultCatalogueText(), kDefaultEntries},
      {"names in other letter cases",
       "[1]\r\nNEV=Vez\r\nTipus=vezetek\r\nKetPontos=1\r\n",
       {{1, "Vez", "", "vezetek", "", 0, 0, 0, 1}}},
      {"sections 01, 0 and 251 are never read",
       "[01]\r\ntipus=a\r\n[0]\r\ntipus=b\r\n[251]\r\ntipus=c\r\n[ 2 ]\r\ntipus=d\r\n",
       {{2, "", "", "d", "", 0, 0, 0, 0}}},
      {"section without tipus or with an empty one",
       "[6]\r\ntipus=x\r\n[7]\r\nnev=Hidden\r\n[8]\r\ntipus=y\r\n[9]\r\ntipus=\r\nnev=Hidden\r\n",
       {{6, "", "", "x", "", 0, 0, 0, 0}, {8, "", "", "y", "", 0, 0, 0, 0}}},
      {"nothing passes from one section to the next",
       "[1]\r\ntipus=x\r\nnev=A\r\nlabak=4\r\n[2]\r\ntipus=y\r\n",
       {{1, "A", "", "x", "", 4, 0, 0, 0}, {2, "", "", "y", "", 0, 0, 0, 0}}},
      {"integer values",
       "[3]\r\ntipus=x\r\nlabak= 8 \r\nszelesseg=0x10\r\nmaxhossz=$10\r\nketpontos=abc\r\n",
       {{3, "", "", "x", "", 8, 16, 16, 0}}},
      {"section 150 and the order of sections",
       "[150]\r\ntipus=far\r\n[1]\r\ntipus=near\r\n",
       {{1, "", "", "near", "", 0, 0, 0, 0}, {150, "", "", "far", "", 0, 0, 0, 0}}},
      {"first of two sections wins",
       "[4]\r\ntipus=first\r\n[4]\r\ntipus=second\r\nnev=N\r\n",
       {{4, "", "", "first", "", 0, 0, 0, 0}}},
      {"quotes and the unread keys",
       "[5]\r\ntipus=\"led\"\r\nme=nF\r\nikon=x.bmp\r\n",
       {{5, "", "", "led", "", 0, 0, 0, 0}}},
      {"ic legs that fit the point slots",
       "[1]\r\ntipus=ic\r\nlabak=2\r\n[2]\r\ntipus=ic\r\nlabak=10\r\n[3]\r\ntipus=IC\r\nlabak=7\r\n",
       {{1, "", "", "ic", "", 2, 0, 0, 0}, {2, "", "", "ic", "", 10, 0, 0, 0}, {3, "", "", "IC", "", 7, 0, 0, 0}}},
      {"ic legs that do not fit are skipped",
       "[1]\r\ntipus=ic\r\nlabak=7\r\n[2]\r\ntipus=ic\r\nlabak=12\r\n[3]\r\ntipus=ic\r\n[4]\r\ntipus=ic\r\nlabak=-2\r\n"
       "[5]\r\ntipus=ic\r\nlabak=0x10\r\n",
       {}},
      {"not an INI file at all", std::string("\x00\xFF[\x01=\n=]\r\r[", 11), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new board for each case, so nothing from the one before can fill an entry.
    BoardState state;
    readShelfItems(state, IniFile(c.text));
    expectShelf(state, c.filled);
  }
}

// Gives each test its own folders. The program folder exists from the start, while the user's
// folder and its parent do not, so a fallback has to create both.
class CatalogueLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(program());
    zip = makeBuiltinStorage();
  }
  fs::path program() const { return dir / "program"; }
  fs::path user() const { return dir / "config" / "morvik"; }
  // Replaces the test for writability with a fixed answer, whatever folder is asked about. A
  // read-only program folder can so be played through without changing permissions, even when the
  // tests run as root.
  CatalogueLocation location(bool programWritable) const {
    return {program().string(), user().string(), [programWritable](const std::string&) { return programWritable; }};
  }

  test::TempDir dir;
  std::unique_ptr<TkzStorage> zip;
  BoardState state;
};

// With a writable program folder the file is written there, the user's folder is not even created,
// and the shelf is filled in the same call.
TEST_F(CatalogueLoad, MissingFileIsCreatedFromTheBuiltinDefaultAndRead) {
  loadCatalogue(state, location(true), *zip);
  EXPECT_EQ(test::readFile(program() / "polc.dat"), test::defaultCatalogueText());
  EXPECT_EQ(fs::file_size(program() / "polc.dat"), 496u);
  EXPECT_FALSE(fs::exists(user()));
  // The temporary folder may be reached through a symbolic link, while the current path is
  // reported resolved; canonical() brings both to one form.
  EXPECT_EQ(fs::current_path(), fs::canonical(program()));
  expectShelf(state, kDefaultEntries);
}

// Covers an empty file too: it is a catalogue without entries and must not be taken for an absent
// one and filled with the default.
TEST_F(CatalogueLoad, ExistingFileIsNeverTouched) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<Entry> filled;
  } cases[] = {
      {"empty file", "", {}},
      {"own catalogue", "[9]\r\ntipus=led\r\nnev=Mine\r\n", {{9, "Mine", "", "led", "", 0, 0, 0, 0}}},
      {"own catalogue saved with a byte-order mark",
       "\xEF\xBB\xBF[9]\r\ntipus=led\r\nnev=Mine\r\n",
       {{9, "Mine", "", "led", "", 0, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::writeFile(program() / "polc.dat", c.content);
    // Sets the time an hour back, so that a rewrite with the very same content would still show.
    fs::last_write_time(program() / "polc.dat", fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Read back from the disk and not computed, because a file system may round the time it
    // stores.
    const auto stamp = fs::last_write_time(program() / "polc.dat");
    BoardState fresh;
    loadCatalogue(fresh, location(false), *zip);  // present files count even in a read-only folder
    EXPECT_EQ(test::readFile(program() / "polc.dat"), c.content);
    EXPECT_EQ(fs::last_write_time(program() / "polc.dat"), stamp);
    EXPECT_FALSE(fs::exists(user() / "polc.dat"));
    expectShelf(fresh, c.filled);
  }
}

TEST_F(CatalogueLoad, ReadOnlyProgramFolderFallsBackToTheUsersFolder) {
  // Taken before the load, which changes the current folder only when the catalogue is in the
  // program folder.
  const auto cwd = fs::current_path();
  loadCatalogue(state, location(false), *zip);
  EXPECT_FALSE(fs::exists(program() / "polc.dat"));
  EXPECT_EQ(test::readFile(user() / "polc.dat"), test::defaultCatalogueText());
  // The user's folder is never made the current one: dialogs would offer it.
  EXPECT_EQ(fs::current_path(), cwd);
  expectShelf(state, kDefaultEntries);

  // The next start finds the user's copy and leaves it as the user edited it.
  test::writeFile(user() / "polc.dat", "[1]\r\ntipus=x\r\n");
  BoardState next;
  loadCatalogue(next, location(false), *zip);
  expectShelf(next, {{1, "", "", "x", "", 0, 0, 0, 0}});
}

// Checks the choice of path alone, with no file created or read. A program folder that is absent
// or not a folder at all leads to the user's folder, the same as a read-only one.
TEST_F(CatalogueLoad, PathFollowsWhereTheFileCanLive) {
  test::writeFile(dir / "a-file", "");
  struct Case {
    const char* what;
    std::string programDir;
    bool useUser;
  } cases[] = {
      {"writable program folder", program().string(), false},
      {"program folder that does not exist", (dir / "missing").string(), true},
      {"program folder that is a file", (dir / "a-file").string(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CatalogueLocation where{c.programDir, user().string()};  // the real writability test
    const fs::path expected = (c.useUser ? user() : fs::path(c.programDir)) / "polc.dat";
    EXPECT_EQ(cataloguePath(where), expected.string());
  }
}

// Once installed is set, the user's folder is used whatever the program folder allows, and even a
// polc.dat already lying there is passed over.
TEST_F(CatalogueLoad, InstalledProgramNeverKeepsItBesideItself) {
  struct Case {
    const char* what;
    bool programWritable;
    bool leftBeside;  // a polc.dat beside the program, as a root run used to leave it
  } cases[] = {
      {"writable program folder (root)", true, false},
      {"file already beside the program", true, true},
      {"read-only program folder", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both places are emptied first, so each case starts without a catalogue from the one before.
    fs::remove_all(user());
    fs::remove(program() / "polc.dat");
    if (c.leftBeside) test::writeFile(program() / "polc.dat", "[9]\r\ntipus=led\r\n");
    CatalogueLocation where = location(c.programWritable);
    where.installed = true;
    EXPECT_EQ(cataloguePath(where), (user() / "polc.dat").string());

    BoardState fresh;
    loadCatalogue(fresh, where, *zip);
    EXPECT_EQ(test::readFile(user() / "polc.dat"), test::defaultCatalogueText());
    // A file left beside the program is neither removed nor read, and none is created. Had it been
    // read, the shelf would hold an led in entry 9 instead of the default entries compared below.
    EXPECT_EQ(fs::exists(program() / "polc.dat"), c.leftBeside);
    expectShelf(fresh, kDefaultEntries);
  }
}

// Walks one folder through the states in turn: no marker, a folder with the marker's name, an
// ordinary file. Only the last counts as installed.
TEST(Catalogue, InstalledProgramIsKnownByTheMetadataOfItsInstallation) {
  test::TempDir prefix;
  fs::create_directories(prefix / "bin");
  const fs::path marker = (prefix / "bin") / kInstalledMarker;
  EXPECT_FALSE(isInstalledProgramFolder((prefix / "bin").string()));  // programs alone
  fs::create_directories(marker);
  EXPECT_FALSE(isInstalledProgramFolder((prefix / "bin").string()));  // a folder of that name
  // Removes just the last folder of the path, so any parents created with it remain for the file
  // written next.
  fs::remove(marker);
  test::writeFile(marker, "");
  EXPECT_TRUE(isInstalledProgramFolder((prefix / "bin").string()));
  // The marker is looked for relative to the folder given, so the level above bin is not
  // recognised by it.
  EXPECT_FALSE(isInstalledProgramFolder(prefix.path().string()));

  // The build tree keeps the catalogue beside its programs (and so beside this test).
  EXPECT_FALSE(defaultCatalogueLocation().installed) << kInstalledMarker << " from " << programFolder();
}

// The counterpart of location(false) with real permissions and the real writability test. It has
// to run as an ordinary user, because permission bits do not stop root.
TEST_F(CatalogueLoad, FolderWithoutWritePermissionFallsBack) {
  ASSERT_TRUE(test::handOver(dir.path()));
  // Read and execute let the folder be listed and entered, but no file can be created in it.
  fs::permissions(program(), fs::perms::owner_read | fs::perms::owner_exec);
  // The callback reports mismatches as text, so an empty string means that the shelf was filled as
  // expected.
  EXPECT_EQ(test::asUnprivilegedUser([&] {
              loadCatalogue(state, CatalogueLocation{program().string(), user().string()}, *zip);
              return test::unlessEqual("shelf entry 2", state.shelfitem(2).nev, "Ellen\xE1ll\xE1s");
            }),
            "");
  EXPECT_FALSE(fs::exists(program() / "polc.dat"));
  EXPECT_EQ(test::readFile(user() / "polc.dat"), test::defaultCatalogueText());
}

// With the program folder missing, the user's folder is the last resort, and two obstacles keep it
// from being created: a plain file in the middle of its path and a parent without write
// permission. The system's own cause has to end the message.
TEST_F(CatalogueLoad, FailureToCreateTheFolderNamesItsCause) {
  test::writeFile(dir / "blocker", "");
  fs::create_directory(dir / "locked");
  ASSERT_TRUE(test::handOver(dir.path()));
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    fs::path userDir;
    const char* cause;
  } cases[] = {
      {dir / "blocker" / "morvik", "Not a directory"},
      {dir / "locked" / "config" / "morvik", "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userDir.string());
    const CatalogueLocation where{(dir / "missing").string(), c.userDir.string()};
    const auto cwd = fs::current_path();
    EXPECT_EQ(test::asUnprivilegedUser([&] {
                // Stays as it is when nothing is thrown, so an absent error shows up as a mismatch
                // of the message.
                std::string message = "no error";
                try {
                  loadCatalogue(state, where, *zip);
                } catch (const FileError& e) {
                  message = e.what();
                }
                // Joins three checks into one answer: the message, the unchanged current folder
                // and the empty shelf. Their texts are appended, so several mismatches are
                // reported together.
                return test::unlessEqual("error", message,
                                         "A(z) \"" + c.userDir.string() +
                                             "\" mappa nem hozható létre a katalógus (polc.dat) számára. " + c.cause) +
                       test::unlessEqual("current folder", fs::current_path().string(), cwd.string()) +
                       test::unlessEqual("shelf entry 1", state.shelfitem(1).tipus, "");
              }),
              "");
  }
}

TEST_F(CatalogueLoad, FailureToCreateTheFileEndsTheLoad) {
  // A folder stands where the file should go. Its parent is created along with it, so making the
  // user's folder succeeds and the failure comes from creating the file.
  fs::create_directories(user() / "polc.dat");
  const auto cwd = fs::current_path();
  try {
    loadCatalogue(state, location(false), *zip);
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + (user() / "polc.dat").string() + "\". Is a directory");
  }
  EXPECT_EQ(fs::current_path(), cwd);
  // An error on the way must leave the shelf empty and not filled from the built-in copy.
  expectShelf(state, {});
}

// Three things that must be refused before any reading: opening a pipe without a writer would
// block, /dev/zero has no end, and the third file is one byte over the bound of 16 * 1024 * 1024 =
// 16777216.
TEST_F(CatalogueLoad, CatalogueIsRefusedUnreadWhenNoOrdinaryFileOrTooLarge) {
  const fs::path polc = program() / "polc.dat";
  const std::string bound = ", de legfeljebb 16 MiB (16777216 bájt) lehet.";
  struct Case {
    const char* what;
    // Puts the obstacle in the catalogue's place. It runs inside the loop, after the one before
    // was removed, since all of them use the same path.
    std::function<void()> make;
    std::string message;
  };
  const Case cases[] = {
      {"a pipe", [&] { ::mkfifo(polc.c_str(), 0644); },
       "A(z) \"" + polc.string() + "\" nem nyitható meg: nem közönséges fájl, hanem csővezeték (FIFO)."},
      {"a device", [&] { fs::create_symlink("/dev/zero", polc); },
       "A(z) \"" + polc.string() + "\" nem nyitható meg: nem közönséges fájl, hanem eszköz."},
      {"a file over the bound",
       [&] {
         test::writeFile(polc, "[1]\r\ntipus=x\r\n");
         // Lengthens the file with zero bytes behind a valid section, so reading merely the
         // beginning would fill entry 1 and be caught by the check of the empty shelf.
         fs::resize_file(polc, 16 * 1024 * 1024 + 1);
       },
       "A(z) \"" + polc.string() + "\" fájl nem nyitható meg: túl nagy, mérete 16777217 bájt" + bound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // For the device this removes the symbolic link itself, not what it points to.
    fs::remove(polc);
    c.make();
    BoardState fresh;
    try {
      loadCatalogue(fresh, location(true), *zip);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    expectShelf(fresh, {});
  }
  fs::remove(polc);
}

// An absent target gives "File not found". A target that is a file, and a path that leads through
// one, both give "Invalid filename".
TEST(Catalogue, ChangingTheCurrentDirectoryReportsTheCause) {
  test::TempDir dir;
  test::writeFile(dir / "file", "");
  struct Case {
    fs::path target;
    const char* error;
  } cases[] = {
      {dir / "missing", "File not found"},
      {dir / "file", "Invalid filename"},
      {dir / "file" / "below", "Invalid filename"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    try {
      changeCurrentDirectory(c.target.string());
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

// Sets or unsets an environment variable for the test's lifetime.
class EnvVar {
 public:
  // Keeps the pointer to the name and not a copy, so the name must outlive the object; the tests
  // pass literals. The old value is copied before set() runs, because changing the variable can
  // invalidate what getenv returned.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    set(value);
  }
  // Restores the old value, or unsets the variable if it did not exist before.
  ~EnvVar() { set(saved_ ? saved_->c_str() : nullptr); }

 private:
  // A null pointer unsets the variable, whereas an empty string sets it to an empty value; the
  // test below needs both.
  void set(const char* value) {
    if (value)
      ::setenv(name_, value, 1);
    else
      ::unsetenv(name_);
  }
  const char* name_;
  // Empty when the variable was not set, which differs from set to an empty string.
  std::optional<std::string> saved_;
};

// XDG_CONFIG_HOME counts only as an absolute path. When it is unset, empty or relative, the folder
// is .config below HOME, and morvik is appended either way.
TEST(Catalogue, UserFolderFollowsXdg) {
  const EnvVar home("HOME", "/home/tester");
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* expected;
  } cases[] = {
      {"/tmp/xdg", "/tmp/xdg/morvik"},
      {nullptr, "/home/tester/.config/morvik"},
      {"", "/home/tester/.config/morvik"},
      {"relative/path", "/home/tester/.config/morvik"},
  };
  for (const auto& c : cases) {
    // Lives for one turn of the loop, so the variable is back at its outside value before the next
    // case sets it.
    const EnvVar xdg("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(userConfigFolder(), c.expected);
  }
}

}  // namespace
}  // namespace morvik
