// Opening a project of 251 components, as the window's load does: the file read
// and checked, the board emptied, every record placed through addalkatresz (each
// selecting the new component and asking for a redraw, which the window holds
// until the last one is placed) and the board drawn once. Two projects with
// different layouts are opened in turn, so every opening replaces every component
// on the board. The real window's load, which also fills the parts list and shows
// the picture, is timed beside it, also with long quantity texts (10 KB each, or
// one of 1 MB).
// Run with the default options; the median of ten repetitions is reported.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Dialogs.h"
#include "app/FileCommands.h"
#include "app/Unit1.h"
#include "board/BoardState.h"
#include "board/Editing.h"
#include "render/BoardRenderer.h"
#include "render/ReferenceRenderer.h"
#include "store/ProjectFile.h"

namespace {

using namespace morvik;

Talkatresz component(int i, int layout, const std::string& me = "1 db") {
  struct Kind {
    const char* tipus;
    const char* nev;
    const char* betujel;
  };
  static const Kind kKinds[] = {{"vezetek", "Vezet\xE9k", "W"},
                                {"ellenallas", "Ellen\xE1ll\xE1s", "R"},
                                {"kondenzator", "Kondenz\xE1tor", "C"},
                                {"led", "LED", "LED"},
                                {"ic", "NE555", "IC"}};
  const Kind& kind = kKinds[i % 5];
  Talkatresz c;
  c.tipus = kind.tipus;
  c.nev = kind.nev;
  c.betujel = kind.betujel;
  c.me = me;
  const int col = (i * (layout == 0 ? 7 : 5) + 3 * layout) % 46;
  const int row = (i * 3 + layout) % 17;
  if (c.tipus == "ic") {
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

// Quantity texts: "1 db", or `every` bytes long, except component `at`'s, which is
// `one` bytes long when that is not 0.
struct Quantities {
  size_t every = 0;
  size_t one = 0;
  int at = 0;
  std::string of(int i) const {
    const size_t length = i == at && one > 0 ? one : every;
    if (length == 0) return "1 db";
    std::string text;
    while (text.size() < length) text += "12 db 0,25 W ";
    text.resize(length);
    return text;
  }
};

struct Projects {
  QTemporaryDir dir;
  std::string paths[2];
  explicit Projects(Quantities quantities = {}) {
    for (int layout = 0; layout < 2; ++layout) {
      std::vector<Talkatresz> placed;
      for (int i = 0; i < kMaxPlaced; ++i) placed.push_back(component(i, layout, quantities.of(i)));
      paths[layout] = QDir(dir.path()).filePath(QStringLiteral("board%1.mrv").arg(layout)).toStdString();
      saveProject(paths[layout], placed);
    }
  }
};

// The window's side of the editing operations, without widgets: the picture is
// composed as the window composes it, and the selection's texts are kept.
class HeadlessWindow : public EditorView {
 public:
  BoardState state;
  BoardEditor editor{state, *this};
  BoardRenderer renderer;
  QImage picture;
  int held = 0;
  bool holdWhileOpening = true;
  bool stepByStep = false;  // every redraw composed from nothing, as before
  std::string nev2, me;

  void redraw() override {
    if (held > 0) return;
    const HoverCell hover = stepByStep ? referenceDrawit(state, picture) : renderer.draw(state, picture);
    state.hovercol = hover.col;
    state.hoverrow = hover.row;
  }
  void showSelection(const std::string& n, const std::string& m) override {
    nev2 = n;
    me = m;
  }
  void setArrowPressed(bool) override {}

  void load(const std::string& path) {
    const std::vector<Talkatresz> records = readProject(path);
    state.filename = path;
    if (holdWhileOpening) {
      editor.replaceBoard(records);  // draws once, at the end
      return;
    }
    editor.clearBoard();
    for (const Talkatresz& rec : records) editor.addalkatresz(rec);
    redraw();
  }
};

void openInTurn(benchmark::State& bm, bool hold, bool stepByStep = false) {
  Projects projects;
  HeadlessWindow window;
  window.holdWhileOpening = hold;
  window.stepByStep = stepByStep;
  window.redraw();
  int next = 0;
  for (auto _ : bm) {
    window.load(projects.paths[next]);
    next ^= 1;
    benchmark::DoNotOptimize(window.picture.constBits());
  }
  if (window.state.placedcount() != kMaxPlaced) bm.SkipWithError("not every component was placed");
}

void BM_OpenProject(benchmark::State& bm) { openInTurn(bm, true); }
// Every addalkatresz's redraw composed, as without the hold.
void BM_OpenProjectRedrawingEachComponent(benchmark::State& bm) { openInTurn(bm, false); }
// As the window opened a project before: every redraw composed from nothing.
void BM_OpenProjectAsBefore(benchmark::State& bm) { openInTurn(bm, false, true); }

void BM_ReadProjectOnly(benchmark::State& bm) {
  Projects projects;
  int next = 0;
  for (auto _ : bm) {
    benchmark::DoNotOptimize(readProject(projects.paths[next]));
    next ^= 1;
  }
}

// The parts of an opening, apart: placing the records already read, with the
// redraws held, and composing the picture of a board whose components all changed.
void BM_PlaceRecordsOnly(benchmark::State& bm) {
  Projects projects;
  const std::vector<Talkatresz> records[2] = {readProject(projects.paths[0]), readProject(projects.paths[1])};
  HeadlessWindow window;
  int next = 0;
  for (auto _ : bm) {
    ++window.held;
    window.editor.replaceBoard(records[next]);
    --window.held;
    next ^= 1;
  }
}

void BM_DrawOpenedBoardOnly(benchmark::State& bm) {
  Projects projects;
  HeadlessWindow opened[2];
  for (int i = 0; i < 2; ++i) opened[i].load(projects.paths[i]);
  BoardRenderer renderer;
  QImage picture;
  int next = 0;
  for (auto _ : bm) {
    benchmark::DoNotOptimize(renderer.draw(opened[next].state, picture));
    next ^= 1;
  }
}

class QuietDialogs : public Dialogs {
 public:
  int AskYesNoCancel(const QString&) override { return No; }
  std::optional<QString> SaveDialog() override { return std::nullopt; }
  std::optional<QString> OpenDialog() override { return std::nullopt; }
  void showError(const QString&) override {}
  std::optional<QString> ExportDialog(ExportKind, OutputChoice&) override { return std::nullopt; }
  bool PrintDialog(QPrinter&, OutputChoice&) override { return false; }
};

// The real window, shown, with the parts list and the picture's way to the screen.
void windowLoad(benchmark::State& bm, Quantities quantities) {
  Projects projects(quantities);
  QuietDialogs dialogs;
  const std::string folder = projects.dir.path().toStdString();
  TForm1 form(dialogs, CatalogueLocation{folder, folder});
  form.show();
  QApplication::processEvents();
  FileCommands& files = *form.findChild<FileCommands*>(QStringLiteral("files"));
  int next = 0;
  for (auto _ : bm) {
    files.load(projects.paths[next]);
    next ^= 1;
  }
  QApplication::processEvents();
  if (form.state().placedcount() != kMaxPlaced) bm.SkipWithError("not every component was placed");
}

void BM_WindowLoad(benchmark::State& bm) { windowLoad(bm, {}); }
// Every quantity 10 KB long; the same board as BM_WindowLoad.
void BM_WindowLoadLongQuantities(benchmark::State& bm) { windowLoad(bm, {10 * 1024, 0, 0}); }
// The first component's quantity 1 MB long (in the parts list only).
void BM_WindowLoadMegabyteQuantity(benchmark::State& bm) { windowLoad(bm, {0, 1 << 20, 0}); }
// The last one's, which the window selects and shows in the side panel as well.
void BM_WindowLoadMegabyteQuantitySelected(benchmark::State& bm) { windowLoad(bm, {0, 1 << 20, kMaxPlaced - 1}); }

#define MORVIK_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true)
MORVIK_BENCH(BM_OpenProject);
MORVIK_BENCH(BM_OpenProjectRedrawingEachComponent);
BENCHMARK(BM_OpenProjectAsBefore)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
MORVIK_BENCH(BM_ReadProjectOnly);
MORVIK_BENCH(BM_PlaceRecordsOnly);
MORVIK_BENCH(BM_DrawOpenedBoardOnly);
MORVIK_BENCH(BM_WindowLoad);
MORVIK_BENCH(BM_WindowLoadLongQuantities);
MORVIK_BENCH(BM_WindowLoadMegabyteQuantity);
MORVIK_BENCH(BM_WindowLoadMegabyteQuantitySelected);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
