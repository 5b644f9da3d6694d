#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Records.h"
#include "board/Editing.h"
#include "board/History.h"
#include "board/Invariants.h"

namespace morvik {
namespace {

// Stands in for the window: the two edits' texts, whose change handlers run (nested)
// when setselected changes them, as the real edits do.
class PanelView : public EditorView {
 public:
  BoardEditor* editor = nullptr;
  std::string nev;
  std::string me;

  void redraw() override {}
  void showSelection(const std::string& nev2, const std::string& meText) override {
    if (nev2 != nev) editor->al_nevChange(nev = nev2);
    if (meText != me) editor->al_meChange(me = meText);
  }
  void setArrowPressed(bool) override {}
};

Talkatresz kind(const std::string& tipus, const std::string& betujel, int32_t ketpontos, int32_t labak = 0) {
  Talkatresz r = test::shelfEntry(tipus, tipus, betujel, ketpontos, labak, labak ? 3 : 0);
  r.forgatas = "korlatlan";
  return r;
}

// Everything a step must give back: the placed list with every field, each hole's
// owner, the selection and the side panel.
struct Snapshot {
  std::vector<Talkatresz> placed;
  std::vector<int32_t> owners;
  SidePanel panel;
  bool operator==(const Snapshot&) const = default;
};

class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest() { view.editor = &editor; }

  SidePanel panel() const { return {state.selected, view.nev, view.me}; }
  Snapshot snapshot() const {
    Snapshot s{{state.placedComponents().begin(), state.placedComponents().end()}, {}, panel()};
    for (int32_t c = 0; c < kGridSize; ++c)
      for (int32_t r = 0; r < kGridSize; ++r) s.owners.push_back(state.owner(c, r));
    return s;
  }
  // One user action, recorded as the window records it.
  template <typename Action>
  bool act(Action action) {
    const SidePanel before = panel();
    action();
    return history.record(state, before, panel());
  }
  // The side panel as undo or redo returns it; the edits are set without their
  // change handlers, as the window sets them while nothing is selected.
  void show(const SidePanel& shown) {
    view.nev = shown.nev;
    view.me = shown.me;
  }
  void clickHole(int32_t col, int32_t row) {
    editor.rajzMouseMove(col * kHolePitch + 3, row * kHolePitch + 3);
    editor.rajzMouseUp(col * kHolePitch + 3, row * kHolePitch + 3);
  }
  void place(const Talkatresz& tool, int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    act([&] {
      state.tool = tool;
      clickHole(c1, r1);
      if (tool.ketpontos == 1) clickHole(c2, r2);
    });
  }

  BoardState state;
  PanelView view;
  BoardEditor editor{state, view};
  History history;
};

// "Új" forgets the file name with the board; undone, both come back. A name changed
// without the board (a save under a new name) is kept by the steps around it.
TEST_F(HistoryTest, TheFileNameComesBackWithTheStepThatChangedIt) {
  state.filename = "/boards/amp.mrv";
  history.reset(state);
  place(kind("ellenallas", "R", 1), 1, 1, 4, 1);
  ASSERT_TRUE(act([&] {
    editor.clearBoard();
    state.filename.clear();
  }));
  EXPECT_FALSE(act([&] { state.filename = "/boards/other.mrv"; }));

  struct Move {
    bool undo;
    std::string filename;
    int32_t placed;
  };
  const Move moves[] = {
      {true, "/boards/amp.mrv", 1},                   // "Új" undone
      {true, "/boards/amp.mrv", 0},                   // the placement undone: its step kept the name
      {false, "/boards/amp.mrv", 1}, {false, "", 0},  // "Új" again
      {true, "/boards/amp.mrv", 1},
  };
  for (const Move& m : moves) {
    m.undo ? history.undo(state) : history.redo(state);
    EXPECT_EQ(state.filename, m.filename);
    EXPECT_EQ(state.placedcount(), m.placed);
  }
}

// Random actions in a small corner of the board, so that legs land on each other's
// holes, integrated circuits take over ends and deletions free shared holes.
TEST_F(HistoryTest, RandomActionsUndoneToTheStartAndRedoneToTheEnd) {
  const Talkatresz tools[] = {kind("ellenallas", "R", 1), kind("vezetek", "Vez", 1), kind("ic", "IC", 0, 8),
                              kind("ic", "IC", 0, 4), kind("rele", "K", 0)};
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    state.uj();
    state.selected = -1;
    state.firstcol = -1;
    view.nev = "start";
    view.me.clear();
    // A start with stacked owners, as a file can bring them.
    std::vector<Talkatresz> opened;
    for (int i = 0; i < 3; ++i) {
      Talkatresz r = kind("ellenallas", "R", 1);
      r.maxpont = 2;
      r.pont[0] = {1, 1};
      r.pont[1] = {2 + i, 1};
      r.me = std::to_string(i) + " db";
      opened.push_back(r);
    }
    editor.replaceBoard(opened);
    history.reset(state);
    const Snapshot start = snapshot();
    struct Step {
      Snapshot before, after;
    };
    std::vector<Step> steps;

    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int32_t>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 300; ++i) {
      const int32_t what = pick(10);
      const Snapshot beforeAction = snapshot();
      const bool stored = act([&] {
        switch (what) {
          case 0:
          case 1:
          case 2:
            state.tool = tools[pick(5)];
            clickHole(pick(8), pick(8));
            break;
          case 3:
            editor.nyilClick();
            clickHole(pick(8), pick(8));
            break;
          case 4: editor.Button1Click(); break;
          case 5:
            view.nev += static_cast<char>('a' + pick(26));
            editor.al_nevChange(view.nev);
            break;
          case 6:
            view.me = pick(2) ? "" : "\xF5" + std::to_string(pick(100));
            editor.al_meChange(view.me);
            break;
          case 7: editor.polcClick(pick(3)); break;
          case 8: editor.escapeKey(); break;
          case 9:
            if (pick(8) == 0) editor.clearBoard();
            break;
        }
      });
      const Snapshot after = snapshot();
      const bool boardChanged = after.placed != beforeAction.placed || after.owners != beforeAction.owners;
      ASSERT_EQ(stored, boardChanged) << "action " << i;
      if (stored) steps.push_back({beforeAction, after});
    }
    ASSERT_GT(steps.size(), 50u);
    const Snapshot end = snapshot();

    for (size_t k = steps.size(); k-- > 0;) {
      ASSERT_TRUE(history.canUndo());
      show(history.undo(state));
      ASSERT_EQ(snapshot(), steps[k].before) << "undo of step " << k;
      std::string why;
      ASSERT_TRUE(checkInvariants(state, &why)) << why;
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(snapshot().placed, start.placed);
    EXPECT_EQ(snapshot().owners, start.owners);
    for (size_t k = 0; k < steps.size(); ++k) {
      ASSERT_TRUE(history.canRedo());
      show(history.redo(state));
      ASSERT_EQ(snapshot(), steps[k].after) << "redo of step " << k;
    }
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(snapshot().placed, end.placed);
    EXPECT_EQ(snapshot().owners, end.owners);
  }
}

TEST_F(HistoryTest, ASelectionAloneIsNoStep) {
  history.reset(state);
  place(kind("ellenallas", "R", 1), 1, 1, 4, 1);
  ASSERT_EQ(history.undoCount(), 1u);
  EXPECT_FALSE(act([&] {
    editor.nyilClick();
    clickHole(8, 8);
  }));
  EXPECT_EQ(state.selected, -1);
  EXPECT_FALSE(history.changed(state));
  // Typing with nothing selected changes only the edit.
  EXPECT_FALSE(act([&] { editor.al_nevChange(view.nev = "x"); }));
  EXPECT_EQ(history.undoCount(), 1u);
}

TEST_F(HistoryTest, UndoGivesBackTheSelectionAndTextsOfTheMomentBefore) {
  history.reset(state);
  place(kind("ellenallas", "R", 1), 1, 1, 4, 1);  // R1, selected
  act([&] { editor.al_meChange(view.me = "10k"); });
  // Deleting leaves the deleted component's texts in the edits.
  act([&] { editor.Button1Click(); });
  EXPECT_EQ(panel(), (SidePanel{-1, "R1", "10k"}));
  // A click elsewhere is no step, so undo goes back to just before the deletion.
  place(kind("vezetek", "Vez", 1), 9, 9, 9, 12);
  EXPECT_EQ(panel(), (SidePanel{0, "Vez1", ""}));

  show(history.undo(state));
  EXPECT_EQ(panel(), (SidePanel{-1, "R1", "10k"}));
  EXPECT_EQ(state.placedcount(), 0);
  show(history.undo(state));
  EXPECT_EQ(panel(), (SidePanel{0, "R1", "10k"}));
  EXPECT_EQ(state.placedAt(0)->me, "10k");
  EXPECT_EQ(state.owner(4, 1), 0);
  show(history.undo(state));
  EXPECT_EQ(panel(), (SidePanel{0, "R1", ""}));
  show(history.undo(state));
  EXPECT_EQ(panel(), (SidePanel{-1, "", ""}));
  EXPECT_EQ(state.placedcount(), 0);
  EXPECT_EQ(state.owner(1, 1), -1);
}

TEST_F(HistoryTest, StackedOwnersComeBackAsTheyWere) {
  // Two resistors from a file on hole (5, 5): the later one owns it. Deleting the
  // later one frees the hole although the earlier still has an end there.
  Talkatresz a = kind("ellenallas", "R", 1);
  a.maxpont = 2;
  a.pont[0] = {5, 5};
  a.pont[1] = {5, 8};
  Talkatresz b = a;
  b.pont[1] = {9, 5};
  editor.replaceBoard(std::vector<Talkatresz>{a, b});
  history.reset(state);
  ASSERT_EQ(state.owner(5, 5), 1);
  act([&] { editor.Button1Click(); });
  ASSERT_EQ(state.owner(5, 5), -1);
  ASSERT_EQ(state.owner(5, 8), 0);

  history.undo(state);
  EXPECT_EQ(state.owner(5, 5), 1);
  EXPECT_EQ(state.owner(9, 5), 1);
  EXPECT_EQ(state.owner(5, 8), 0);
  EXPECT_EQ(state.selected, 1);
  history.redo(state);
  EXPECT_EQ(state.owner(5, 5), -1);
  EXPECT_EQ(state.placedcount(), 1);
}

TEST_F(HistoryTest, ANewStepDropsWhatWasUndone) {
  history.reset(state);
  place(kind("ellenallas", "R", 1), 1, 1, 4, 1);
  place(kind("ellenallas", "R", 1), 1, 3, 4, 3);
  history.undo(state);
  EXPECT_TRUE(history.canRedo());
  place(kind("vezetek", "Vez", 1), 1, 5, 4, 5);
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.undoCount(), 2u);
  history.undo(state);
  history.undo(state);
  EXPECT_EQ(state.placedcount(), 0);
}

TEST_F(HistoryTest, TheOldestStepGoesAtTheDepth) {
  History shallow(3);
  history = shallow;
  history.reset(state);
  for (int32_t row = 0; row < 5; ++row) place(kind("vezetek", "Vez", 1), 1, row, 4, row);
  EXPECT_EQ(history.undoCount(), 3u);
  while (history.canUndo()) history.undo(state);
  EXPECT_EQ(state.placedcount(), 2);  // the first two steps are gone
  EXPECT_EQ(state.owner(4, 1), 1);
}

TEST_F(HistoryTest, ThousandStepsAreKept) {
  history.reset(state);
  for (int i = 0; i < 1000; ++i) act([&] { editor.al_nevChange(view.nev = std::to_string(i)); });
  EXPECT_EQ(history.undoCount(), 0u);  // nothing selected: no step
  place(kind("vezetek", "Vez", 1), 1, 1, 4, 1);
  for (int i = 0; i < 1000; ++i) act([&] { editor.al_meChange(view.me = std::to_string(i)); });
  // 1,001 steps: the placement was the oldest and is gone.
  EXPECT_EQ(history.undoCount(), 1000u);
  while (history.canUndo()) show(history.undo(state));
  EXPECT_EQ(state.placedcount(), 1);
  EXPECT_EQ(state.placedAt(0)->me, "");
}

// A full board: a step stores the records that changed, not the whole list.
TEST_F(HistoryTest, AStepOnAFullBoardStoresOnlyWhatChanged) {
  std::vector<Talkatresz> full;
  for (int32_t i = 0; i < kMaxPlaced; ++i) {
    Talkatresz r = kind("ellenallas", "R", 1);
    r.maxpont = 2;
    r.pont[0] = {i % 50, (i / 50) * 4};
    r.pont[1] = {i % 50, (i / 50) * 4 + 2};
    full.push_back(r);
  }
  full.pop_back();
  editor.replaceBoard(full);
  history.reset(state);
  place(kind("vezetek", "Vez", 1), 0, 22, 5, 22);  // the 251st
  act([&] { editor.al_meChange(view.me = "2 db"); });
  act([&] {
    editor.nyilClick();
    clickHole(10, 0);
    editor.Button1Click();
  });
  ASSERT_EQ(history.undoCount(), 3u);
  // Four records in all (one placed, one edited twice over, one deleted) plus the
  // owners renumbered by the deletion; the whole list would be 251 records a step.
  EXPECT_LT(history.stepBytes(), 5 * sizeof(Talkatresz) + 2000 * sizeof(int16_t) * 3 + size_t{3} * 512);
  EXPECT_LT(history.stepBytes(), static_cast<size_t>(kMaxPlaced) * sizeof(Talkatresz));
  while (history.canUndo()) history.undo(state);
  EXPECT_TRUE(std::equal(full.begin(), full.end(), state.placedComponents().begin(), state.placedComponents().end(),
                         [](const Talkatresz& x, const Talkatresz& y) { return x.pont == y.pont && x.me == y.me; }));
}

}  // namespace
}  // namespace morvik
