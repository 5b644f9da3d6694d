// Undo history on a full board (251 components: wire, resistor, capacitor, LED and
// an 8-leg "ic" in turn). Each benchmark times what the window adds to one user
// action: History::record() after it (or undo/redo), measured alone around the
// call, the action itself left out. The bytes a step keeps are reported as
// counters. Run with the default options; the median of ten repetitions is reported.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "board/Editing.h"
#include "board/History.h"

namespace {

using namespace morvik;

Talkatresz mixedComponent(int i) {
  static const char* const kKinds[] = {"vezetek", "ellenallas", "kondenzator", "led", "ic"};
  static const char* const kPrefixes[] = {"Vez", "R", "C", "LED", "IC"};
  Talkatresz c;
  c.tipus = kKinds[i % 5];
  c.nev = c.tipus;
  c.betujel = kPrefixes[i % 5];
  c.forgatas = "korlatlan";
  const int col = (i * 7) % 46;
  const int row = (i * 3) % 17;
  if (c.tipus == "ic") {
    c.nev = "NE555";
    c.labak = 8;
    c.szelesseg = 3;
    c.maxpont = 8;
    for (int k = 0; k < 4; ++k) {
      c.pont[k] = {col + k, row};
      c.pont[4 + k] = {col + k, row + 3};
    }
  } else {
    c.pont[0] = {col, row};
    c.pont[1] = {col + 1 + i % 4, row + i % 4};
    c.maxpont = 2;
    c.ketpontos = 1;
  }
  return c;
}

// A board opened from a file of `count` components, with a fresh history.
struct Board {
  explicit Board(int count) {
    std::vector<Talkatresz> records;
    for (int i = 0; i < count; ++i) records.push_back(mixedComponent(i));
    editor.replaceBoard(records);
    history.reset(state);
  }
  SidePanel panel() const { return {state.selected, "", ""}; }
  // record() alone, timed.
  void timedRecord(benchmark::State& bm) {
    const SidePanel before = panel();
    const auto start = std::chrono::steady_clock::now();
    const bool stored = history.record(state, before, panel());
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(stored);
    bm.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  double bytesPerStep() const {
    return history.undoCount() ? static_cast<double>(history.stepBytes()) / static_cast<double>(history.undoCount())
                               : 0.0;
  }

  BoardState state;
  UnwatchedView view;
  BoardEditor editor{state, view};
  History history;
};

// Placing the 251st component and deleting it again, in turn.
void BM_RecordPlacement(benchmark::State& bm) {
  Board board(kMaxPlaced - 1);
  const Talkatresz last = mixedComponent(kMaxPlaced - 1);
  bool placed = false;
  for (auto _ : bm) {
    if (placed) {
      board.editor.Button1Click();
    } else {
      board.editor.addalkatresz(last);
    }
    placed = !placed;
    board.timedRecord(bm);
  }
  bm.counters["bytes_per_step"] = board.bytesPerStep();
  bm.counters["steps_kept"] = static_cast<double>(board.history.undoCount());
}

// A keystroke's worth of typing in "Mennyiség:" on one component.
void BM_RecordTyping(benchmark::State& bm) {
  Board board(kMaxPlaced);
  board.editor.setselected(125);
  int n = 0;
  for (auto _ : bm) {
    board.editor.al_meChange(std::to_string(++n % 1000) + " db");
    board.timedRecord(bm);
  }
  bm.counters["bytes_per_step"] = board.bytesPerStep();
}

// Deleting each component in turn from the full board (the owners above it are
// renumbered, so an early one changes most holes); undone after each, untimed.
void BM_RecordDeletion(benchmark::State& bm) {
  Board board(kMaxPlaced);
  double bytes = 0;
  int steps = 0;
  int32_t index = 0;
  for (auto _ : bm) {
    board.editor.setselected(index);
    board.editor.Button1Click();
    board.timedRecord(bm);
    bytes += static_cast<double>(board.history.stepBytes());
    ++steps;
    board.history.undo(board.state);
    index = (index + 97) % kMaxPlaced;
  }
  bm.counters["bytes_per_step"] = bytes / steps;
}

// "Új" on the full board; undone after each, untimed.
void BM_RecordNew(benchmark::State& bm) {
  Board board(kMaxPlaced);
  double bytes = 0;
  int steps = 0;
  for (auto _ : bm) {
    board.editor.clearBoard();
    board.timedRecord(bm);
    bytes += static_cast<double>(board.history.stepBytes());
    ++steps;
    board.history.undo(board.state);
  }
  bm.counters["bytes_per_step"] = bytes / steps;
}

// A click that changes nothing on the board (a selection): what every action pays.
void BM_RecordNothingChanged(benchmark::State& bm) {
  Board board(kMaxPlaced);
  int32_t index = 0;
  for (auto _ : bm) {
    board.editor.setselected(index);
    index = (index + 1) % kMaxPlaced;
    board.timedRecord(bm);
  }
}

// Undo and redo of a placement on the full board: each writes the whole board back.
void BM_UndoRedo(benchmark::State& bm) {
  Board board(kMaxPlaced - 1);
  board.editor.addalkatresz(mixedComponent(kMaxPlaced - 1));
  board.history.record(board.state, {}, board.panel());
  for (auto _ : bm) {
    const auto start = std::chrono::steady_clock::now();
    board.history.undo(board.state);
    board.history.redo(board.state);
    const auto end = std::chrono::steady_clock::now();
    bm.SetIterationTime(std::chrono::duration<double>(end - start).count() / 2);
  }
}

// A thousand steps of a mix of placements, typing and deletions on a full board:
// what the history holds at its depth.
void BM_ThousandMixedSteps(benchmark::State& bm) {
  for (auto _ : bm) {
    Board board(kMaxPlaced - 1);
    int32_t index = 0;
    for (int i = 0; board.history.undoCount() < History::kDefaultDepth; ++i) {
      switch (i % 4) {
        case 0: board.editor.addalkatresz(mixedComponent(i)); break;
        case 1:
        case 2: board.editor.al_meChange(std::to_string(i)); break;
        case 3:
          index = (index + 97) % board.state.placedcount();
          board.editor.setselected(index);
          board.editor.Button1Click();
          break;
      }
      board.history.record(board.state, {}, board.panel());
    }
    bm.counters["bytes_total"] = static_cast<double>(board.history.stepBytes());
    bm.counters["bytes_per_step"] = board.bytesPerStep();
  }
}

// Rearranging all 251 components as the window does it: the board library's operation
// and the History::record() after it, timed together. The components lie in the
// square of columns 15..35 and rows 0..20 with the first one's first leg at its
// centre, so a quarter turn about that leg keeps every leg on the board.
Talkatresz squareComponent(int i) {
  Talkatresz c = mixedComponent(i);
  const TPoint from = c.pont[0];
  const TPoint to = i == 0 ? TPoint{25, 10} : TPoint{15 + (i * 7) % 17, (i * 3) % 17};
  for (int k = 0; k < c.maxpont; ++k) c.pont[k] = {c.pont[k].x - from.x + to.x, c.pont[k].y - from.y + to.y};
  return c;
}

std::vector<Talkatresz> squareBoard() {
  std::vector<Talkatresz> records;
  for (int i = 0; i < kMaxPlaced; ++i) records.push_back(squareComponent(i));
  return records;
}

template <class Action>
void timedAction(benchmark::State& bm, Board& board, Action action) {
  const SidePanel before = board.panel();
  const auto start = std::chrono::steady_clock::now();
  action();
  const bool stored = board.history.record(board.state, before, board.panel());
  const auto end = std::chrono::steady_clock::now();
  if (!stored) bm.SkipWithError("the action changed nothing");
  bm.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

// The 251 selected components one hole right, then back.
void BM_MoveAll(benchmark::State& bm) {
  Board board(0);
  board.editor.replaceBoard(squareBoard());
  board.editor.selectAll();
  board.history.reset(board.state);
  int32_t dc = 1;
  for (auto _ : bm) {
    timedAction(bm, board, [&] { board.editor.moveSelection(dc, 0); });
    dc = -dc;
  }
  bm.counters["bytes_per_step"] = board.bytesPerStep();
}

// "Forgatás" of the 251 selected components.
void BM_TurnAll(benchmark::State& bm) {
  Board board(0);
  board.editor.replaceBoard(squareBoard());
  board.editor.selectAll();
  board.history.reset(board.state);
  for (auto _ : bm) timedAction(bm, board, [&] { board.editor.turnSelection(); });
  bm.counters["bytes_per_step"] = board.bytesPerStep();
}

// A click placing a paste of 251 components on the empty board; undone after each,
// untimed.
void BM_PasteAll(benchmark::State& bm) {
  Board board(0);
  const std::vector<Talkatresz> records = squareBoard();
  double bytes = 0;
  int steps = 0;
  for (auto _ : bm) {
    board.editor.startPaste(records);
    board.editor.rajzMouseMove(25 * kHolePitch + 5, 10 * kHolePitch + 9);
    timedAction(bm, board, [&] {
      board.editor.rajzMouseDown(25 * kHolePitch + 5, 10 * kHolePitch + 9);
      board.editor.rajzMouseUp(25 * kHolePitch + 5, 10 * kHolePitch + 9);
    });
    if (board.state.placedcount() != kMaxPlaced) bm.SkipWithError("the paste was not placed");
    bytes += static_cast<double>(board.history.stepBytes());
    ++steps;
    board.history.undo(board.state);
  }
  bm.counters["bytes_per_step"] = bytes / steps;
}

#define MORVIK_BENCH(name) \
  BENCHMARK(name)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(10)->ReportAggregatesOnly(true)
MORVIK_BENCH(BM_RecordPlacement);
MORVIK_BENCH(BM_RecordTyping);
MORVIK_BENCH(BM_RecordDeletion);
MORVIK_BENCH(BM_RecordNew);
MORVIK_BENCH(BM_RecordNothingChanged);
MORVIK_BENCH(BM_UndoRedo);
MORVIK_BENCH(BM_MoveAll);
MORVIK_BENCH(BM_TurnAll);
MORVIK_BENCH(BM_PasteAll);
BENCHMARK(BM_ThousandMixedSteps)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
