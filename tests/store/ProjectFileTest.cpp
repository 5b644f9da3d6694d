// The project file: record text, the whole file's bytes, which entries are read,
// and the files that are refused.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Records.h"
#include "base/FileError.h"
#include "base/InputFile.h"
#include "store/ProjectFile.h"
#include "store/pq_store.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

// Turns the shared two-point record into the wire of the worked example, whose bytes depend on
// each of these texts; change one and the sizes and literals there no longer fit.
Talkatresz wire(int x1, int y1, int x2, int y2) {
  Talkatresz r = test::twoPoint("vezetek", {x1, y1}, {x2, y2}, "Vez1");
  r.nev = "Vezet\xE9k";
  r.betujel = "Vez";
  r.forgatas = "korlatlan";
  return r;
}

// A record text holding only the given lines.
std::string recordOf(std::initializer_list<const char*> lines) {
  std::string t;
  for (const char* l : lines) t += std::string(l) + "\r\n";
  return t;
}

// A file line: key, then the record text escaped.
std::string entry(const std::string& key, const std::string& recordText) {
  // Escaping the record turns its line ends and equals signs into backslash pairs, so the whole
  // record fits on one file line. With key 0, "nev=a" and its line end become 0=nev\ea\r\n,
  // followed by a real line end.
  return Tpq_store::Escape(key) + "=" + Tpq_store::Escape(recordText) + "\r\n";
}

// With maxpont left at 0 no point slot is in use, so such a record passes the grid check and can
// be told apart by its name alone.
std::string named(const std::string& nev, int maxpont = 0) {
  return "nev=" + nev + "\r\nmaxpont=" + std::to_string(maxpont) + "\r\n";
}

std::vector<std::string> namesOf(const std::vector<Talkatresz>& recs) {
  std::vector<std::string> n;
  n.reserve(recs.size());
  for (const auto& r : recs) n.push_back(r.nev);
  return n;
}

TEST(ProjectFile, WorkedExampleGivesTheExactBytes) {
  std::string record;
  // Only two rows are given; the other nine are zero, which yields the lines pontx2=0 to
  // ponty10=0.
  const int pts[11][2] = {{3, 4}, {7, 4}};
  for (int i = 0; i < 11; ++i) {
    record += "pontx" + std::to_string(i) + "=" + std::to_string(pts[i][0]) + "\r\n";
    record += "ponty" + std::to_string(i) + "=" + std::to_string(pts[i][1]) + "\r\n";
  }
  record +=
      "nev=Vezet\xE9k\r\nmaxpont=2\r\ntipus=vezetek\r\nlabak=0\r\nszelesseg=0\r\nketpontos=1\r\n"
      "maxhossz=0\r\nbetujel=Vez\r\nme=\r\nnev2=Vez1\r\nforgatas=korlatlan\r\nirany=0\r\n";
  const std::string file =
      "0=pontx0\\e3\\r\\nponty0\\e4\\r\\npontx1\\e7\\r\\nponty1\\e4\\r\\npontx2\\e0\\r\\nponty2\\e0\\r\\n"
      "pontx3\\e0\\r\\nponty3\\e0\\r\\npontx4\\e0\\r\\nponty4\\e0\\r\\npontx5\\e0\\r\\nponty5\\e0\\r\\n"
      "pontx6\\e0\\r\\nponty6\\e0\\r\\npontx7\\e0\\r\\nponty7\\e0\\r\\npontx8\\e0\\r\\nponty8\\e0\\r\\n"
      "pontx9\\e0\\r\\nponty9\\e0\\r\\npontx10\\e0\\r\\nponty10\\e0\\r\\nnev\\eVezet\xE9k\\r\\n"
      "maxpont\\e2\\r\\ntipus\\evezetek\\r\\nlabak\\e0\\r\\nszelesseg\\e0\\r\\nketpontos\\e1\\r\\n"
      "maxhossz\\e0\\r\\nbetujel\\eVez\\r\\nme\\e\\r\\nnev2\\eVez1\\r\\nforgatas\\ekorlatlan\\r\\nirany\\e0\\r\\n"
      "\r\n";
  // The sizes bear each other out: the record has 34 lines, and in each the equals sign, CR and LF
  // grow from one byte to two, adding 102. 366 + 102 = 468, and "0=" in front with the line end
  // behind makes 472.
  ASSERT_EQ(record.size(), 366u);
  ASSERT_EQ(file.size(), 472u);

  // Writing and reading are each held against the literal bytes, so a mistake made alike in both
  // directions cannot cancel itself out.
  const Talkatresz w = wire(3, 4, 7, 4);
  EXPECT_EQ(alkatresztostr(w), record);
  const Talkatresz one[] = {w};
  EXPECT_EQ(projectText(one), file);
  EXPECT_EQ(strtoalkatreszto(record), w);
  EXPECT_EQ(parseProject(file, "x.mrv"), std::vector<Talkatresz>{w});
}

TEST(ProjectFile, QuantityIsEscapedOnBothLevels) {
  Talkatresz r = wire(0, 0, 1, 0);
  r.me = "10%";
  EXPECT_NE(alkatresztostr(r).find("\r\nme=10\\f\r\n"), std::string::npos);
  const Talkatresz one[] = {r};
  // In the record the percent sign becomes \f. The file level then doubles that backslash and
  // turns the equals sign into \e, so the file holds me\e10\\f.
  EXPECT_NE(projectText(one).find("\\r\\nme\\e10\\\\f\\r\\n"), std::string::npos);
}

TEST(ProjectFile, EveryFieldSurvivesTheRoundTrip) {
  // Gives a fresh record each time, so a case can alter its copy freely. Each point slot holds
  // different numbers, such as (5, 59) in slot 1, so a swapped or shifted slot would show, and all
  // of them lie on the grid because maxpont 11 puts them in use.
  auto full = [] {
    Talkatresz r;
    for (int i = 0; i < kPointSlots; ++i) r.pont[i] = {i * 5, 60 - i};
    r.maxpont = 11;
    r.labak = 10;
    r.szelesseg = 3;
    r.ketpontos = 0;
    r.maxhossz = 12;
    r.irany = 90;
    r.nev = "74HC00";
    r.tipus = "ic";
    r.betujel = "IC";
    r.me = "1 db";
    r.nev2 = "IC1";
    r.forgatas = "90";
    return r;
  };
  struct Case {
    const char* what;
    Talkatresz rec;
  };
  std::vector<Case> cases;
  cases.push_back({"all fields set", full()});
  cases.push_back({"empty record", Talkatresz{}});
  {
    Talkatresz r = full();
    r.nev = "a=b\\c%d$e<f>g@h&i";
    r.me = "10% @ 5$ & <1> \\\\";
    r.nev2 = "line1\r\nline2\rline3\nline4";
    r.betujel = "\\";
    // These six characters must come back as six; unescaping once too often would turn them into
    // an equals sign and a line end.
    r.forgatas = "\\e\\r\\n";  // already escape-like text
    cases.push_back({"escaped characters", r});
  }
  {
    Talkatresz r = full();
    r.nev = "Ellen\xE1ll\xE1s \xC1\xC9\xCD\xD3\xD6\xD5\xDA\xDC\xDB \xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB";
    r.me = "\x8A\x9A\x8E\x9E\xA3\xB3 \xD7";
    r.tipus = "t\tab";
    cases.push_back({"accented letters and tab", r});
  }
  {
    Talkatresz r = full();
    r.maxpont = 1;  // slots past maxpont keep what they hold
    // Slot 5 is not in use with maxpont 1, so parseProject must let these coordinates through and
    // keep them.
    r.pont[5] = {INT32_MIN, INT32_MAX};
    r.pont[10] = {-1, 1000};
    // The numbers from here on have no range check on reading, unlike maxpont and the points in
    // use.
    r.labak = INT32_MIN;
    r.szelesseg = INT32_MAX;
    r.ketpontos = -3;
    r.maxhossz = -1;
    r.irany = INT32_MIN;
    cases.push_back({"extreme numbers", r});
  }
  {
    Talkatresz r = full();
    r.nev = " padded ";
    r.me = "=";
    r.nev2 = " ";
    cases.push_back({"blanks kept", r});
  }
  std::vector<Talkatresz> all;
  for (const auto& c : cases) {
    // Each record first goes through the record text alone, so a failure names its case; the check
    // after the loop sends all of them through one file and also proves their order.
    EXPECT_EQ(strtoalkatreszto(alkatresztostr(c.rec)), c.rec) << c.what;
    all.push_back(c.rec);
  }
  EXPECT_EQ(parseProject(projectText(all), "p.mrv"), all);
}

TEST(ProjectFile, EmptyBoardSavesAsZeroBytesAndReadsBackEmpty) {
  // No records means no bytes at all, not even a line end.
  EXPECT_EQ(projectText({}), "");
  EXPECT_TRUE(parseProject("", "e.mrv").empty());
  const fs::path p = fs::temp_directory_path() / ("morvik-empty-" + std::to_string(::getpid()) + ".mrv");
  saveProject(p.string(), {});
  EXPECT_EQ(fs::file_size(p), 0u);
  EXPECT_TRUE(readProject(p.string()).empty());
  fs::remove(p);
}

TEST(ProjectFile, SaveAndReadFileRoundTrip) {
  const fs::path p = fs::temp_directory_path() / ("morvik-rt-" + std::to_string(::getpid()) + ".mrv");
  std::vector<Talkatresz> placed = {wire(3, 4, 7, 4), wire(0, 0, 60, 60)};
  placed[1].me = "2 m\r\n\xE9";
  saveProject(p.string(), placed);
  // Binary mode keeps CR and LF as they were written, which the comparison with projectText needs.
  std::ifstream in(p, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), projectText(placed));
  EXPECT_EQ(readProject(p.string()), placed);
  // A text editor that adds a byte-order mark loses nothing.
  std::ofstream(p, std::ios::binary) << "\xEF\xBB\xBF" + projectText(placed);
  EXPECT_EQ(readProject(p.string()), placed);
  fs::remove(p);
}

TEST(ProjectFile, ASaveThatCouldNotBeOpenedAgainIsRefusedUnwritten) {
  const fs::path p = fs::temp_directory_path() / ("morvik-big-" + std::to_string(::getpid()) + ".mrv");
  // Something must already stand under this name, so that the check after the refusal can show it
  // was left untouched.
  std::ofstream(p, std::ios::binary) << "0=kept\r\n";
  // A backslash is written as four: once for the record, once more for the file.
  std::vector<Talkatresz> placed = {wire(3, 4, 7, 4), wire(0, 0, 5, 0)};
  // An eighth of the 16 MiB limit is 2097152 backslashes, which take 8388608 bytes once written as
  // four each. This text and the next one together reach exactly 16777216, and the rest of the
  // project pushes the file over the limit.
  placed[0].me = std::string(kMaxInputFileBytes / 8, '\\');
  placed[1].nev2 = std::string(kMaxInputFileBytes / 8, '\\');
  // The message quotes the exact size, so it is worked out here from the same text that would be
  // saved.
  const size_t size = projectText(placed).size();
  ASSERT_GT(size, kMaxInputFileBytes);
  try {
    saveProject(p.string(), placed);
    ADD_FAILURE() << "saved a project that cannot be opened again";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "A(z) \"" + p.string() + "\" nem menthető: a projekt " + std::to_string(size) +
                                         " bájt lenne, de legfeljebb 16 MiB (16777216 bájt) nyitható meg újra. "
                                         "Rövidítse a leghosszabb neveket vagy mennyiségeket; semmi sem íródott ki, "
                                         "a próbapanel változatlan.");
  }
  std::ifstream in(p, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "0=kept\r\n");
  // One text less, and the same project saves and opens again whole.
  placed[1].nev2 = "Vez2";
  // With only one of the long texts left the file is a little over 8 MiB, well under the limit.
  saveProject(p.string(), placed);
  EXPECT_EQ(readProject(p.string()), placed);
  fs::remove(p);
}

TEST(ProjectFile, ReadsKeysZeroTo400InOrderAndSkipsTheRest) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> names;
  };
  // Order comes from the keys, not from the file: 7, 0, 2 are read as 0, 2, 7, giving a, b, c. A
  // key must match exactly, so "00" or "+1" is passed over. A value of blanks and control
  // characters is no entry, but "garbage text" is one and gives a record with an empty name. A
  // byte-order mark is dropped only at the very start; further on it becomes part of the key, and
  // entry 1 is no longer found.
  const Case cases[] = {
      {"gaps in the keys", entry("7", named("c")) + entry("0", named("a")) + entry("2", named("b")), {"a", "b", "c"}},
      {"keys that are not plain decimals or above 400",
       entry("00", named("zero-zero")) + entry(" 1", named("space-one")) + entry("1 ", named("one-space")) +
           entry("+1", named("plus")) + entry("401", named("too-high")) + entry("400", named("last")) +
           entry("-0", named("minus")),
       {"last"}},
      {"blank values", entry("0", "") + entry("1", " \t\r\n\x01 ") + "2=\r\n" + entry("3", named("kept")), {"kept"}},
      {"value with blanks around is passed untrimmed", entry("5", " \r\nnev= x \r\n "), {" x "}},
      {"only the first of two entries with one key",
       entry("1", named("first")) + entry("1", named("second")),
       {"first"}},
      {"lines that are not entries", "junk\r\n\r\n" + entry("3", named("x")) + "=\r\n", {"x"}},
      {"a file of another kind", "[section]\r\nkey=value\r\n0\r\n", {}},
      {"a value without record lines", "0=garbage text\r\n", {""}},
      // As some text editors save it.
      {"a UTF-8 byte-order mark before the first entry",
       "\xEF\xBB\xBF" + entry("0", named("first")) + entry("1", named("second")),
       {"first", "second"}},
      {"a byte-order mark elsewhere is part of the text",
       entry("0", named("first")) + "\xEF\xBB\xBF" + entry("1", named("second")),
       {"first"}},
  };
  for (const auto& c : cases) EXPECT_EQ(namesOf(parseProject(c.file, "f.mrv")), c.names) << c.what;
}

TEST(ProjectFile, RecordLinesInAnyOrderAndLetterCase) {
  // Names match in either letter case, lines with unknown names are passed over, and of the two
  // nev lines the first one wins.
  const std::string rec = recordOf({"IRANY=5", "Me=3 db", "PONTY0=8", "pontX0=9", "noise", "NEV=R\xC9", "extra=1",
                                    "MaxPont=1", "Tipus=ellenallas", "nev=ignored duplicate"});
  const auto recs = parseProject(entry("0", rec), "f.mrv");
  ASSERT_EQ(recs.size(), 1u);
  // Fields the record text lacks keep the values of a default record, so only those given above
  // are set.
  Talkatresz want;
  want.pont[0] = {9, 8};
  want.maxpont = 1;
  want.nev = "R\xC9";
  want.tipus = "ellenallas";
  want.me = "3 db";
  want.irany = 5;
  EXPECT_EQ(recs[0], want);
}

TEST(ProjectFile, RecordWithoutMaxpontClaimsNoHole) {
  // Points out of the grid do not matter when no slot is in use.
  const auto recs = parseProject(entry("0", recordOf({"pontx0=99", "ponty0=-5", "tipus=vezetek"})), "f.mrv");
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].maxpont, 0);
  // The point is kept as read, neither cleared nor moved onto the grid.
  EXPECT_EQ(recs[0].pont[0], (TPoint{99, -5}));
}

// Gives the text of the refusal, or an empty string when the file is accepted. Other kinds of
// exception are not caught here and fail the calling test.
std::string refusalOf(const std::string& file, const std::string& path) {
  try {
    parseProject(file, path);
  } catch (const ProjectRefused& e) {
    return e.what();
  }
  return {};
}

TEST(ProjectFile, RefusesAWholeFileThatDoesNotFitTheBoard) {
  std::string full;
  // Whole-number division spreads 251 keys over 0 to 400 without a repeat: k = 1, 2, 5 give 1, 3,
  // 8, and k = 250 gives 400. This is the fullest board that is still accepted.
  for (int k = 0; k < 251; ++k) full += entry(std::to_string(k * 400 / 250), named("n"));
  ASSERT_EQ(parseProject(full, "f.mrv").size(), 251u);  // keys 0..400, all taken

  std::string overFull;
  // Keys 0 to 251 are already one component too many. The further entry 300 must not change the
  // message, which names 251, the first that does not fit.
  for (int k = 0; k < 252; ++k) overFull += entry(std::to_string(k), named("n"));
  overFull += entry("300", named("n"));

  const std::string prefix = "A(z) \"/home/u/pályá.mrv\" fájl nem nyitható meg: a(z) ";
  struct Case {
    const char* what;
    std::string file;
    std::string message;
  };
  // Coordinates not given read as 0, hence (61, 0) and (0, -1) in the messages. In the last case
  // entries 8 and 3 are both wrong and 8 stands first in the file, but entries are checked in key
  // order, so 3 is named.
  const Case cases[] = {
      {"252 components", overFull,
       prefix + "251. bejegyzés már a(z) 252. alkatrész lenne, de egy próbapanelen legfeljebb 251 fér el."},
      {"maxpont above 11", entry("4", named("a", 12)),
       prefix + "4. bejegyzés pontjainak száma (maxpont) 12, de 0 és 11 között kell lennie."},
      {"maxpont negative", entry("0", named("a", -1)),
       prefix + "0. bejegyzés pontjainak száma (maxpont) -1, de 0 és 11 között kell lennie."},
      {"column 61", entry("9", recordOf({"maxpont=2", "pontx1=61"})),
       prefix + "9. bejegyzés pontx1/ponty1 pontja (61, 0) kívül esik a 61 × 61-es lyukrácson."},
      {"negative row", entry("2", recordOf({"maxpont=11", "ponty10=-1"})),
       prefix + "2. bejegyzés pontx10/ponty10 pontja (0, -1) kívül esik a 61 × 61-es lyukrácson."},
      {"the first offending key is named",
       entry("8", named("a", 99)) + entry("0", named("ok", 0)) + entry("3", recordOf({"maxpont=1", "ponty0=70"})),
       prefix + "3. bejegyzés pontx0/ponty0 pontja (0, 70) kívül esik a 61 × 61-es lyukrácson."},
  };
  for (const auto& c : cases) EXPECT_EQ(refusalOf(c.file, "/home/u/pályá.mrv"), c.message) << c.what;

  // Corner holes and the full eleven slots are accepted.
  const auto ok =
      parseProject(entry("0", recordOf({"maxpont=11", "pontx0=60", "ponty0=60", "pontx10=60", "ponty10=0"})), "f.mrv");
  // Slots 1 to 9 are in use too and all read as (0, 0), so points of one record may share a hole.
  EXPECT_EQ(ok.size(), 1u);
}

TEST(ProjectFile, ReadProjectNamesTheFileInItsErrors) {
  const fs::path dir = fs::temp_directory_path() / ("morvik-read-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path missing = dir / "missing.mrv";
  try {
    readProject(missing.string());
    ADD_FAILURE() << "no error";
  } catch (const FileError& e) {
    // A file that cannot be opened gives a FileError, while one that is read but does not fit the
    // board gives ProjectRefused.
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + missing.string() + "\". No such file or directory");
  }
  const fs::path bad = dir / "bad.mrv";
  // Twelve points is one more than a record may have.
  std::ofstream(bad, std::ios::binary) << entry("1", named("x", 12));
  EXPECT_THROW(readProject(bad.string()), ProjectRefused);
  try {
    // Read a second time only to look at the text; if nothing were thrown, the check above would
    // already have failed.
    readProject(bad.string());
  } catch (const ProjectRefused& e) {
    EXPECT_NE(std::string(e.what()).find("\"" + bad.string() + "\""), std::string::npos);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace morvik
