// The netlist check of a full board after a change: 251 components (120 resistors
// whose nets are chained by 119 wires, and 12 transistors the netlist does not name),
// and what a pointer movement costs once it has been made.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/Circuit.h"

namespace {

using namespace morvik;

Talkatresz twoEnds(const char* tipus, std::string nev2, TPoint a, TPoint b) {
  Talkatresz r;
  r.tipus = tipus;
  r.nev2 = std::move(nev2);
  r.maxpont = 2;
  r.pont[0] = a;
  r.pont[1] = b;
  return r;
}

struct FullBoard {
  std::vector<Talkatresz> placed;
  Netlist netlist;
};

FullBoard fullBoard() {
  FullBoard b;
  std::string text;
  for (int k = 0; k < 120; ++k) {
    const int32_t col = (k % 24) * 2, row = (k / 24) * 3 + 3;
    b.placed.push_back(twoEnds("ellenallas", "R" + std::to_string(k + 1), {col, row}, {col + 1, row}));
    text += "N" + std::to_string(k) + ": R" + std::to_string(k + 1) + ".2";
    if (k > 0) text += " R" + std::to_string(k) + ".1";
    text += "\n";
  }
  for (int k = 1; k < 120; ++k) {
    const int32_t col = (k % 24) * 2, row = (k / 24) * 3 + 3;
    const int32_t pcol = ((k - 1) % 24) * 2 + 1, prow = ((k - 1) / 24) * 3 + 3;
    if (b.placed.size() < 251)
      b.placed.push_back(twoEnds("vezetek", "Vez" + std::to_string(k), {pcol, prow + 1}, {col, row + 1}));
  }
  // Twelve transistors the netlist does not name fill the board to 251.
  for (int k = 0; b.placed.size() < 251; ++k) {
    Talkatresz t;
    t.tipus = "sor";
    t.nev2 = "T" + std::to_string(k + 1);
    t.labak = 3;
    t.maxpont = 3;
    for (int32_t leg = 0; leg < 3; ++leg) t.pont[leg] = {k * 4 + leg, 19};
    b.placed.push_back(t);
  }
  b.netlist = parseNetlist(text, "bench.txt");
  return b;
}

void BM_CheckAfterAChange(benchmark::State& bm) {
  const FullBoard b = fullBoard();
  BoardState state;
  for (const Talkatresz& r : b.placed) state.appendPlaced(r);
  CircuitCache cache;
  cache.setNetlist(b.netlist, {});
  size_t differences = 0;
  for (auto _ : bm) {
    state.placedAt(0);  // a change: the facts are worked out again
    differences = cache.facts(state).check.differences.size();
    benchmark::DoNotOptimize(differences);
  }
  bm.counters["components"] = static_cast<double>(state.placedcount());
  bm.counters["differences"] = static_cast<double>(differences);
}

void BM_PointerMovementFindsThemMade(benchmark::State& bm) {
  const FullBoard b = fullBoard();
  BoardState state;
  for (const Talkatresz& r : b.placed) state.appendPlaced(r);
  CircuitCache cache;
  cache.setNetlist(b.netlist, {});
  for (auto _ : bm) {
    state.mousex += 1;
    benchmark::DoNotOptimize(&cache.facts(state));
  }
}

}  // namespace

BENCHMARK(BM_CheckAfterAChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointerMovementFindsThemMade)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
