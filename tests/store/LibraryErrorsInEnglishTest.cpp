// The errors the libraries throw, said in English: each keeps its Hungarian what()
// and gives the whole text, file name and values included, in the other language.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Records.h"
#include "base/Error.h"
#include "base/InputFile.h"
#include "board/Netlist.h"
#include "store/ProjectFile.h"

namespace morvik {
namespace {

namespace fs = std::filesystem;

std::string projectWith(const std::vector<Talkatresz>& records) { return projectText(records); }

TEST(LibraryErrorsInEnglish, EachErrorHasItsWholeTextInBothLanguages) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("morvik-english-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Columns end at 60, so 61 is the first one outside. The second point sits in slot 1, which is
  // why the message names pontx1/ponty1.
  Talkatresz outside = test::twoPoint("ellenallas", {1, 1}, {61, 3}, "R1");
  Talkatresz tooManyPoints = test::twoPoint("ellenallas", {1, 1}, {2, 1}, "R2");
  // Both points lie on the grid, so the count alone can cause the refusal.
  tooManyPoints.maxpont = 99;

  struct Case {
    const char* name;
    std::function<void()> fault;
    std::string hungarian;
    std::string english;
  };
  const Case cases[] = {
      {"a point outside the grid", [&] { parseProject(projectWith({outside}), "/p/a.mrv"); },
       "A(z) \"/p/a.mrv\" fájl nem nyitható meg: a(z) 0. bejegyzés pontx1/ponty1 pontja (61, 3) kívül esik a "
       "61 × 61-es lyukrácson.",
       "The file \"/p/a.mrv\" cannot be opened: entry 0: its point pontx1/ponty1 (61, 3) lies outside the 61 × 61 "
       "hole grid."},
      {"too many points", [&] { parseProject(projectWith({tooManyPoints}), "/p/a.mrv"); },
       "A(z) \"/p/a.mrv\" fájl nem nyitható meg: a(z) 0. bejegyzés pontjainak száma (maxpont) 99, de 0 és 11 között "
       "kell lennie.",
       "The file \"/p/a.mrv\" cannot be opened: entry 0: its number of points (maxpont) is 99, but it must be between "
       "0 and 11."},
      {"a netlist line without its colon", [] { parseNetlist("GND: R1.1\nVCC R1.2\n", "/x/a.net"); },
       "A(z) \"/x/a.net\" kapcsolási lista nem olvasható be: a(z) 2. sorban \"HÁLÓZAT: ALKATRÉSZ.LÁB ...\" alakú sor "
       "kellene, de \"VCC R1.2\" áll ott.",
       "The netlist \"/x/a.net\" cannot be read: on line 2, a line of the form \"NET: PART.PIN ...\" was expected, "
       "but \"VCC R1.2\" stands there."},
      {"a netlist cut short", [] { parseNetlist("[\nR1\nAXIAL\n", "/x/a.net"); },
       "A(z) \"/x/a.net\" kapcsolási lista nem olvasható be: a(z) 3. sorban a(z) 1. sorban kezdett alkatrészt lezáró "
       "\"]\" kellene, de a fájl véget ér.",
       "The netlist \"/x/a.net\" cannot be read: on line 3, the \"]\" closing the part begun on line 1 was expected, "
       "but the file ends."},
      {"a folder opened as a file", [&] { readInputFile(dir.string()); },
       "A(z) \"" + dir.string() + "\" nem nyitható meg: nem közönséges fájl, hanem mappa.",
       "\"" + dir.string() + "\" cannot be opened: it is not an ordinary file but a folder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.fault();
      // This records a failure without leaving the test, so the remaining cases and the removal of
      // the folder still run.
      ADD_FAILURE() << "nothing was thrown";
    } catch (const Error& e) {
      // what() has one fixed text, in Hungarian, while message() can be put into either language;
      // the two are checked apart so that they cannot drift from each other.
      EXPECT_EQ(std::string(e.what()), c.hungarian);
      EXPECT_EQ(text(e.message(), Language::Hungarian), c.hungarian);
      EXPECT_EQ(text(e.message(), Language::English), c.english);
    }
  }
  // The folder has to stand until the loop is over, since the last case opens its path as a file.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace morvik
