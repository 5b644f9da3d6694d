// Composing the board picture, which happens at every pointer movement over the
// board. Each iteration moves the pointer to another hole, as the pointer does
// when it crosses the board, so the highlight, the coordinates, the preview and the
// designator really change from one picture to the next. The step-by-step
// composition (the reference, what every call did before) is timed beside it.
// Run with the default options; the median of ten repetitions is reported.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/BoardState.h"
#include "board/Editing.h"
#include "render/BoardPicture.h"
#include "render/BoardRenderer.h"
#include "render/ReferenceRenderer.h"
#include "render/ViewTransform.h"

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

// Every taken hole on the board, in the order of the components that took them:
// consecutive ones lie far apart.
std::vector<TPoint> takenHoles(const BoardState& state) {
  std::vector<TPoint> holes;
  for (const Talkatresz& c : state.placedComponents())
    for (int k = 0; k < c.maxpont; ++k)
      if (c.pont[k].x < kBoardColumns && c.pont[k].y < kBoardRows) holes.push_back(c.pont[k]);
  return holes;
}

std::vector<TPoint> everyHole() {
  std::vector<TPoint> holes;
  for (int r = 0; r < kBoardRows; ++r)
    for (int c = 0; c < 50; ++c) holes.push_back({c, r});
  return holes;
}

// The pointer over the next hole; a two-point tool's preview runs from the
// pending end to it, as the editor lays it out.
void pointAt(BoardState& state, TPoint hole) {
  state.mousex = hole.x * 16 + 5;
  state.mousey = hole.y * 16 + 9;
  if (state.tool.ketpontos == 1) {
    state.tool.pont[0] = state.firstcol >= 0 ? TPoint{state.firstcol, state.firstrow} : hole;
    state.tool.pont[1] = hole;
  }
}

BoardState withResistorPreview(BoardState state) {
  state.tool = mixedComponent(1);
  state.firstcol = 20;
  state.firstrow = 10;
  return state;
}

template <class Draw>
void movePointer(benchmark::State& bm, BoardState state, const std::vector<TPoint>& holes, Draw draw) {
  QImage image;
  size_t next = 0;
  for (auto _ : bm) {
    pointAt(state, holes[next]);
    next = (next + 1) % holes.size();
    const HoverCell hover = draw(state, image);
    benchmark::DoNotOptimize(hover);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void fast(benchmark::State& bm, const BoardState& state, const std::vector<TPoint>& holes) {
  BoardRenderer renderer;
  movePointer(bm, state, holes, [&](const BoardState& s, QImage& image) { return renderer.draw(s, image); });
}

void reference(benchmark::State& bm, const BoardState& state, const std::vector<TPoint>& holes) {
  movePointer(bm, state, holes, [](const BoardState& s, QImage& image) { return referenceDrawit(s, image); });
}

void BM_EmptyBoard(benchmark::State& bm) { fast(bm, BoardState{}, everyHole()); }
void BM_FullBoardWithPreviewOverTakenHoles(benchmark::State& bm) {
  const BoardState state = withResistorPreview(fullBoard());
  fast(bm, state, takenHoles(state));
}
void BM_FullBoardSelectToolOverLegs(benchmark::State& bm) {
  const BoardState state = fullBoard();
  fast(bm, state, takenHoles(state));
}
// A picture composed whole by a renderer of its own, as a one-off drawit does.
void BM_FullBoardWhole(benchmark::State& bm) {
  const BoardState state = withResistorPreview(fullBoard());
  movePointer(bm, state, takenHoles(state), [](const BoardState& s, QImage& image) { return drawit(s, image); });
}

// With the view options: composition with the net under the pointer highlighted and
// the shorts marked, then the view's image worked out at zoom 4 from the solder side,
// as the window does at every movement (the copy to the screen is the window's).
void BM_FullBoardViewOptionsZoom(benchmark::State& bm, int zoom, bool mirrored, RenderOptions options) {
  BoardState state = fullBoard();
  const std::vector<TPoint> holes = everyHole();
  BoardRenderer renderer;
  ViewPicture view;
  QImage image;
  size_t next = 0;
  for (auto _ : bm) {
    pointAt(state, holes[next]);
    next = (next + 7) % holes.size();
    const HoverCell hover = renderer.draw(state, image, options);
    const QRegion shown = view.update(image, renderer.changed(), renderer.textArea(), ViewTransform{zoom, mirrored});
    benchmark::DoNotOptimize(hover);
    benchmark::DoNotOptimize(shown.rectCount());
  }
}
BENCHMARK_CAPTURE(BM_FullBoardViewOptionsZoom, plain_zoom1, 1, false, RenderOptions{})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_FullBoardViewOptionsZoom, highlight_shorts_mirror_zoom4, 4, true, RenderOptions{true, true})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_FullBoardViewOptionsZoom, highlight_shorts_zoom4, 4, false, RenderOptions{true, true})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Rearranging on the full board at zoom 4, one movement per iteration: the editor's
// handling of it (as the window calls it), the composition and the view's image, as
// BM_FullBoardViewOptionsZoom times a pointer movement. The pointer or cursor goes to
// the neighbouring hole each time, across the board and back, as a drag does.
enum class Gesture { DragLeg, RubberBand, HoleCursor };

void BM_FullBoardRearrangeZoom4(benchmark::State& bm, Gesture gesture) {
  BoardState state = fullBoard();
  UnwatchedView unwatched;
  BoardEditor editor(state, unwatched);
  BoardRenderer renderer;
  ViewPicture view;
  QImage image;
  auto pixel = [](int32_t hole) { return hole * kHolePitch + 5; };
  const int32_t row = 10;
  int32_t startCol = 0;
  if (gesture == Gesture::DragLeg) {
    startCol = state.placedComponents()[0].pont[0].x;
    editor.rajzMouseDown(pixel(startCol), pixel(state.placedComponents()[0].pont[0].y));
  } else if (gesture == Gesture::RubberBand) {
    while (state.owner(startCol, 0) >= 0) ++startCol;
    editor.rajzMouseDown(pixel(startCol), pixel(0));
  } else {
    state.mousey = pixel(row);
    editor.arrowKey(1, 0, true);
  }
  int32_t col = 0;
  int32_t step = 1;
  for (auto _ : bm) {
    if (col + step < 0 || col + step >= kBoardColumns) step = -step;
    col += step;
    if (gesture == Gesture::HoleCursor)
      editor.arrowKey(step, 0, true);
    else
      editor.rajzMouseMove(pixel(col), pixel(row));
    const HoverCell hover = renderer.draw(state, image);
    const QRegion shown = view.update(image, renderer.changed(), renderer.textArea(), ViewTransform{4, false});
    benchmark::DoNotOptimize(hover);
    benchmark::DoNotOptimize(shown.rectCount());
  }
  if (gesture == Gesture::DragLeg && state.floating.empty()) bm.SkipWithError("nothing was dragged");
  if (gesture == Gesture::RubberBand && state.bandcol < 0) bm.SkipWithError("no rubber band");
  if (gesture == Gesture::HoleCursor && state.cursorcol < 0) bm.SkipWithError("no hole cursor");
}
BENCHMARK_CAPTURE(BM_FullBoardRearrangeZoom4, drag_leg, Gesture::DragLeg)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_FullBoardRearrangeZoom4, rubber_band, Gesture::RubberBand)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_FullBoardRearrangeZoom4, hole_cursor, Gesture::HoleCursor)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_ReferenceEmptyBoard(benchmark::State& bm) { reference(bm, BoardState{}, everyHole()); }
void BM_ReferenceFullBoardWithPreviewOverTakenHoles(benchmark::State& bm) {
  const BoardState state = withResistorPreview(fullBoard());
  reference(bm, state, takenHoles(state));
}

// The picture for files, as `mrvtool render` makes it, of one "ic" whose name is
// `length` bytes long (0: "NE555"); nothing else is on the board.
void BM_RenderIcNamed(benchmark::State& bm, size_t length) {
  Talkatresz ic = mixedComponent(4);
  if (length > 0) {
    ic.nev.clear();
    while (ic.nev.size() < length) ic.nev += "NE555 timer ";
    ic.nev.resize(length);
  }
  BoardState state;
  state.appendPlaced(ic);
  for (int k = 0; k < ic.maxpont; ++k) state.setOwner(ic.pont[k].x, ic.pont[k].y, 0);
  {
    // A large block freed first in both cases, as reading any file does: glibc then
    // serves the picture's large blocks from the heap instead of fresh pages, which
    // otherwise only the long name's case would enjoy.
    std::string block(size_t{4} << 20, 'x');
    benchmark::DoNotOptimize(block.data());
  }
  for (auto _ : bm) benchmark::DoNotOptimize(boardPicture(state, 1, false).constBits());
}
BENCHMARK_CAPTURE(BM_RenderIcNamed, short_name, size_t{0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RenderIcNamed, megabyte_name, size_t{1} << 20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The full board as a PNG file's bytes: what "Exportálás képként…" at zoom 4 and
// `mrvtool render --scale 8` spend once the board is open. `qtWriter`: as both made
// it before, the enlarged picture through Qt's PNG writer with its default
// compression and filters.
void BM_PngExport(benchmark::State& bm, int scale, bool qtWriter) {
  const BoardState state = fullBoard();
  for (auto _ : bm) {
    if (!qtWriter) {
      benchmark::DoNotOptimize(boardPng(state, scale, false).size());
      continue;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(boardPicture(state, scale, false));
    benchmark::DoNotOptimize(buffer.data().size());
  }
}
BENCHMARK_CAPTURE(BM_PngExport, zoom4_qt_writer, 4, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PngExport, zoom4, 4, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PngExport, scale8_qt_writer, 8, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PngExport, scale8, 8, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

#define MORVIK_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true)
MORVIK_BENCH(BM_EmptyBoard);
MORVIK_BENCH(BM_FullBoardWithPreviewOverTakenHoles);
MORVIK_BENCH(BM_FullBoardSelectToolOverLegs);
MORVIK_BENCH(BM_FullBoardWhole);
MORVIK_BENCH(BM_ReferenceEmptyBoard);
MORVIK_BENCH(BM_ReferenceFullBoardWithPreviewOverTakenHoles);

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
