// Peak memory of the editor's process after the real window (offscreen) opened a
// full board of 251 components: bench/open_memory.sh runs it once per kind of file
// and reports the figure it prints (getrusage's ru_maxrss).
//   bench_open_memory short|long|megabyte
//   bench_open_memory project|catalogue FILE
// short: every quantity "1 db"; long: every quantity 10 KB; megabyte: the selected
// component's quantity 1 MB, the others short. project: FILE opened as a project;
// catalogue: FILE as polc.dat, read when the window starts. These two also print
// the process's CPU time from its start (bench/worst_inputs.sh).

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Dialogs.h"
#include "app/FileCommands.h"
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

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A file opened as the user would: a project by "Megnyitás", a catalogue at start.
int openGiven(int argc, char** argv) {
  const std::string kind = argv[1];
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString();
  if (kind == "catalogue" && !QFile::copy(QString::fromLocal8Bit(argv[2]), dir.filePath(QStringLiteral("polc.dat"))))
    return 1;
  QuietDialogs dialogs;
  TForm1 form(dialogs, CatalogueLocation{folder, folder});
  form.show();
  QApplication::processEvents();
  if (kind == "project") {
    form.findChild<FileCommands*>(QStringLiteral("files"))->load(argv[2]);
    QApplication::processEvents();
  }
  std::printf("%s: peak %.1f MiB, %.2f s CPU\n", argv[2], peakMiB(), cpuSeconds());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc == 3) return openGiven(argc, argv);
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
  form.findChild<FileCommands*>(QStringLiteral("files"))->load(file);
  QApplication::processEvents();
  const double after = peakMiB();
  if (form.state().placedcount() != kMaxPlaced) return 1;
  std::printf("%s: peak %.1f MiB after opening (%.1f MiB before)\n", kind.c_str(), after, before);
  return 0;
}
