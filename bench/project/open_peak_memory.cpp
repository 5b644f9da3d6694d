// Peak memory of the editor's process after the real window (offscreen) opened a
// full board of 251 components: bench/open_memory.sh runs it once per kind of file
// and reports the figure it prints (getrusage's ru_maxrss).
//   bench_open_memory short|long|megabyte
// short: every quantity "1 db"; long: every quantity 10 KB; megabyte: the selected
// component's quantity 1 MB, the others short.

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Dialogs.h"
#include "app/Unit1.h"
#include "store/ProjectFile.h"

namespace {

using namespace morvik;

class QuietDialogs : public Dialogs {
 public:
  int AskYesNoCancel(const QString&) override { return No; }
  std::optional<QString> SaveDialog() override { return std::nullopt; }
  std::optional<QString> OpenDialog() override { return std::nullopt; }
  void showError(const QString& message) override { std::fprintf(stderr, "%s\n", qPrintable(message)); }
  std::optional<QString> ExportDialog(ExportKind, OutputChoice&) override { return std::nullopt; }
  bool PrintDialog(QPrinter&, OutputChoice&) override { return false; }
};

std::string quantity(size_t length) {
  std::string text;
  while (text.size() < length) text += "12 db 0,25 W ";
  text.resize(length);
  return text;
}

Talkatresz resistor(int i, std::string me) {
  Talkatresz c;
  c.tipus = "ellenallas";
  c.nev = "Ellen\xE1ll\xE1s";
  c.betujel = "R";
  c.me = std::move(me);
  const int col = (i * 7) % 46;
  const int row = (i * 3) % 17;
  c.pont[0] = {col, row};
  c.pont[1] = {col + 1 + i % 4, row + i % 4};
  c.maxpont = 2;
  c.ketpontos = 1;
  return c;
}

double peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string kind = argc > 1 ? argv[1] : "short";
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const std::string file = QDir(dir.path()).filePath(QStringLiteral("board.mrv")).toStdString();
  {
    std::vector<Talkatresz> placed;
    for (int i = 0; i < kMaxPlaced; ++i) {
      std::string me = "1 db";
      if (kind == "long") me = quantity(10 * 1024);
      if (kind == "megabyte" && i == kMaxPlaced - 1) me = quantity(1 << 20);
      placed.push_back(resistor(i, std::move(me)));
    }
    saveProject(file, placed);
  }
  QuietDialogs dialogs;
  const std::string folder = dir.path().toStdString();
  TForm1 form(dialogs, CatalogueLocation{folder, folder});
  form.show();
  QApplication::processEvents();
  const double before = peakMiB();
  form.load(file);
  QApplication::processEvents();
  const double after = peakMiB();
  if (form.state().placedcount() != kMaxPlaced) return 1;
  std::printf("%s: peak %.1f MiB after opening (%.1f MiB before)\n", kind.c_str(), after, before);
  return 0;
}
