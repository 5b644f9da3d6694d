/*
 * Tests the plain board data beneath the editor: start values, range checks of the accessors, the
 * order of the placed list, and the two version numbers that tell whether the list or the hole
 * owners changed. BoardState does no linking of its own between components and holes, so the tests
 * append and set owners separately. The parts list text, built from the same state, is checked at
 * the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "board/BoardState.h"
#include "board/PartsList.h"

namespace morvik {
namespace {

Talkatresz named(const std::string& nev2, const std::string& me) {
  Talkatresz r;
  r.nev2 = nev2;
  r.me = me;
  return r;
}

TEST(BoardState, StartsEmptyWithSelectTool) {
  BoardState s;
  EXPECT_TRUE(s.firstactivate);
  EXPECT_EQ(s.placedcount(), 0);
  EXPECT_TRUE(s.tool.tipus.empty());
  EXPECT_EQ(s.firstcol, -1);
  EXPECT_EQ(s.selected, -1);
  EXPECT_TRUE(s.filename.empty());
  EXPECT_EQ(s.mousex, 0);
  EXPECT_EQ(s.mousey, 0);
  for (int c = 0; c < kGridSize; ++c)
    for (int r = 0; r < kGridSize; ++r) {
      const THole* h = s.hole(c, r);
      ASSERT_NE(h, nullptr);
      // A hole carries its own coordinates, and an owner of -1 means free.
      EXPECT_EQ(h->x, c);
      EXPECT_EQ(h->y, r);
      EXPECT_EQ(h->owner, -1);
    }
}

TEST(BoardState, UjFreesHolesAndKeepsEverythingElse) {
  BoardState s;
  s.tool.tipus = "ellenallas";
  s.firstcol = 4;
  s.firstrow = 7;
  s.filename = "a.mrv";
  s.mousex = 33;
  ASSERT_TRUE(s.appendPlaced(named("R1", "")));
  ASSERT_TRUE(s.setOwner(3, 3, 0));
  s.selected = 0;

  // Empties the list and frees the holes but leaves the tool, the pending end at (4, 7), the file
  // name and the pointer as they were.
  s.uj();

  EXPECT_EQ(s.placedcount(), 0);
  EXPECT_EQ(s.owner(3, 3), -1);
  EXPECT_EQ(s.hole(3, 3)->x, 3);
  EXPECT_EQ(s.tool.tipus, "ellenallas");
  EXPECT_EQ(s.firstcol, 4);
  EXPECT_EQ(s.firstrow, 7);
  EXPECT_EQ(s.filename, "a.mrv");
  EXPECT_EQ(s.mousex, 33);
  EXPECT_EQ(s.selected, 0);  // the callers clear it
}

TEST(BoardState, AccessorsRefuseEverythingOutsideTheCapacities) {
  BoardState s;
  struct Cell {
    int c, r;
  };
  // 60 is the last valid column and row, so 61 is the first one refused. The extreme values would
  // show an index computed before the range check.
  for (Cell cell : {Cell{-1, 0}, Cell{0, -1}, Cell{61, 0}, Cell{0, 61}, Cell{INT32_MIN, INT32_MAX}}) {
    EXPECT_EQ(s.hole(cell.c, cell.r), nullptr);
    EXPECT_EQ(s.owner(cell.c, cell.r), -1);
    EXPECT_FALSE(s.setOwner(cell.c, cell.r, 0));
  }
  // Only the position is checked: 5 names no component in this empty list and is stored all the
  // same. Keeping owners meaningful is up to the caller.
  EXPECT_TRUE(s.setOwner(60, 60, 5));
  EXPECT_EQ(s.owner(60, 60), 5);

  for (int i = 0; i < kMaxPlaced; ++i) ASSERT_TRUE(s.appendPlaced(named("X", "")));
  EXPECT_TRUE(s.placedFull());
  EXPECT_FALSE(s.appendPlaced(named("Y", "")));
  EXPECT_EQ(s.placedcount(), kMaxPlaced);
  // The full list ends at kMaxPlaced - 1, so the count itself is already no valid index.
  EXPECT_EQ(s.placedAt(kMaxPlaced), nullptr);
  EXPECT_EQ(s.placedAt(-1), nullptr);

  EXPECT_FALSE(s.setShelfitem(251, Talkatresz{}));
  EXPECT_FALSE(s.setShelfitem(-1, Talkatresz{}));
  // Reading outside the shelf gives an entry with empty tipus instead of failing.
  EXPECT_TRUE(s.shelfitem(251).tipus.empty());
}

TEST(BoardState, RemovePlacedKeepsOrder) {
  BoardState s;
  for (const char* n : {"A", "B", "C"}) s.appendPlaced(named(n, ""));
  EXPECT_TRUE(s.removePlaced(1));
  ASSERT_EQ(s.placedcount(), 2);
  EXPECT_EQ(s.placedAt(0)->nev2, "A");
  EXPECT_EQ(s.placedAt(1)->nev2, "C");
  // Two components are left, so index 2, valid before the removal, is refused.
  EXPECT_FALSE(s.removePlaced(2));
}

TEST(BoardState, EveryWayToChangeThePlacedListGivesANewVersion) {
  struct Case {
    const char* name;
    std::function<void(BoardState&)> change;
  };
  // The non-const placedAt hands out a writable record, so a write through it has to show in the
  // version as well. That is why the reading check below goes through a const reference.
  const Case cases[] = {
      {"append", [](BoardState& s) { s.appendPlaced(named("D", "")); }},
      {"remove", [](BoardState& s) { s.removePlaced(0); }},
      {"write through placedAt", [](BoardState& s) { s.placedAt(1)->nev2 = "Q"; }},
      {"uj", [](BoardState& s) { s.uj(); }},
      {"formCreate", [](BoardState& s) { s.formCreate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardState s;
    for (const char* n : {"A", "B", "C"}) s.appendPlaced(named(n, ""));
    const BoardState copy = s;
    EXPECT_EQ(copy.placedVersion(), s.placedVersion()) << "a copy holds the same list";
    const uint64_t before = s.placedVersion();
    // Reading, the holes and the pointer leave it.
    static_cast<const BoardState&>(s).placedAt(0);
    s.setOwner(3, 4, 0);
    s.mousex = 100;
    EXPECT_EQ(s.placedVersion(), before);
    c.change(s);
    EXPECT_NE(s.placedVersion(), before);
    // Versions can't be compared by value across boards if two different lists share one, so a
    // changed board must also differ from a fresh one.
    EXPECT_NE(s.placedVersion(), BoardState().placedVersion()) << "unique among boards";
  }
}

TEST(BoardState, EveryWayToChangeTheOwnersGivesANewVersion) {
  struct Case {
    const char* name;
    std::function<bool(BoardState&)> change;  // false when it changed nothing
  };
  // uj and formCreate return nothing, so the comma operator supplies the true that says they
  // changed the owners.
  const Case cases[] = {
      {"setOwner", [](BoardState& s) { return s.setOwner(3, 4, 0); }},
      {"setOwner outside the grid", [](BoardState& s) { return s.setOwner(kGridSize, 0, 0); }},
      {"uj", [](BoardState& s) { return (s.uj(), true); }},
      {"formCreate", [](BoardState& s) { return (s.formCreate(), true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardState s;
    const uint64_t before = s.holesVersion();
    s.appendPlaced(named("A", ""));
    s.mousex = 100;
    // Appending a component does not claim its holes, so the owners' version stays.
    EXPECT_EQ(s.holesVersion(), before);
    const BoardState copy = s;
    EXPECT_EQ(copy.holesVersion(), before);
    const bool changed = c.change(s);
    // Works both ways: a change must give a new version, and the refused setOwner at column
    // kGridSize must not.
    EXPECT_EQ(s.holesVersion() != before, changed);
  }
}

TEST(PartsList, HeadingThenOneLinePerComponent) {
  BoardState s;
  EXPECT_EQ(partsListLines(s), std::vector<std::string>{"Alkatr\xE9szlista:"});
  s.appendPlaced(named("R1", "10k"));
  s.appendPlaced(named("C1", ""));
  // The brackets are written even when there is no value to put in them.
  EXPECT_EQ(partsListLines(s), (std::vector<std::string>{"Alkatr\xE9szlista:", "R1 (10k)", "C1 ()"}));
}

}  // namespace
}  // namespace morvik
