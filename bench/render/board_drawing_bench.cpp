// Composing the board picture, which happens at every pointer movement over the
// board: an empty board, and a full one (251 components of every kind) with a
// component type picked and with the select tool over a leg.
// Run with the default options; the median of ten repetitions is reported.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "BoardRenderer.h"
#include "BoardState.h"

namespace {

using namespace morvik;

Talkatresz mixedComponent(int i) {
  static const char* const kKinds[] = {"vezetek", "ellenallas", "kondenzator", "led", "ic"};
  Talkatresz c;
  c.tipus = kKinds[i % 5];
  c.nev2 = "X" + std::to_string(i + 1);
  const int col = (i * 7) % 46;
  const int row = (i * 3) % 17;
  if (c.tipus == "ic") {
    c.nev = "NE555";
    c.labak = 8;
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

BoardState fullBoard() {
  BoardState state;
  for (int i = 0; i < kMaxPlaced; ++i) {
    const Talkatresz c = mixedComponent(i);
    state.appendPlaced(c);
    for (int k = 0; k < c.maxpont; ++k) state.setOwner(c.pont[k].x, c.pont[k].y, i);
  }
  return state;
}

void runDrawit(benchmark::State& bm, const BoardState& state) {
  QImage image;
  for (auto _ : bm) {
    const HoverCell hover = drawit(state, image);
    benchmark::DoNotOptimize(hover);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_DrawitEmptyBoard(benchmark::State& bm) {
  BoardState state;
  state.mousex = 400;
  state.mousey = 160;
  runDrawit(bm, state);
}
BENCHMARK(BM_DrawitEmptyBoard)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_DrawitFullBoardWithPreview(benchmark::State& bm) {
  BoardState state = fullBoard();
  state.tool = mixedComponent(1);
  state.tool.pont[0] = {20, 10};
  state.tool.pont[1] = {26, 12};
  state.mousex = 26 * 16 + 8;
  state.mousey = 12 * 16 + 8;
  state.firstcol = 20;
  state.firstrow = 10;
  runDrawit(bm, state);
}
BENCHMARK(BM_DrawitFullBoardWithPreview)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_DrawitFullBoardSelectToolOverLeg(benchmark::State& bm) {
  BoardState state = fullBoard();
  const Talkatresz& last = *state.placedAt(kMaxPlaced - 1);
  state.mousex = last.pont[0].x * 16 + 8;
  state.mousey = last.pont[0].y * 16 + 8;
  runDrawit(bm, state);
}
BENCHMARK(BM_DrawitFullBoardSelectToolOverLeg)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // Text needs a GUI application; the offscreen platform needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
