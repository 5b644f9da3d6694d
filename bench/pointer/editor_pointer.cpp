// The editor's own main window under the same pointer movements as the bare window
// (bare_pointer.cpp): the select tool over a board of 251 components (--board full,
// the default) or an empty one (--board empty), at zoom --zoom N. --options all turns
// on "Hálózat kiemelése", "Rövidzár jelzése" and "Hiányzó kapcsolatok" with a netlist
// loaded (--options solder: the solder side too).
//   bench_pointer_editor [--zoom N] [--moves N] [--wait MS] [--board full|empty] [--options all|solder]

#include <QAction>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "PointerDriver.h"
#include "app/BoardView.h"
#include "app/MorvikApplication.h"
#include "app/QtDialogs.h"
#include "app/SchematicLink.h"
#include "app/Unit1.h"
#include "app/ViewOptions.h"
#include "base/WholeFile.h"
#include "board/Nets.h"
#include "board/Pins.h"

namespace {

using namespace morvik;

// Wire, resistor, capacitor, LED and "ic" in turn, as bench_render's full board.
Talkatresz mixedComponent(int i) {
  static const char* const kKinds[] = {"vezetek", "ellenallas", "kondenzator", "led", "ic"};
  Talkatresz c;
  c.tipus = kKinds[i % 5];
  c.betujel = "X";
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

bool wants(int argc, char** argv, const char* name, const char* value) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::strcmp(argv[i + 1], value) == 0;
  return false;
}

// A netlist in the plain text form whose nets are the board's own, two at a time:
// half of what it joins is open on the board, so the check finds differences and
// air wires show.
std::string netlistOfPairedNets(std::span<const Talkatresz> placed) {
  const Connectivity board(placed);
  std::map<int32_t, std::vector<std::string>> pins;
  for (const Talkatresz& rec : placed) {
    if (isWire(rec)) continue;
    for (int32_t slot = 0; slot < legCount(rec); ++slot)
      if (const int32_t net = board.netAt(rec.pont[static_cast<size_t>(slot)]); net >= 0)
        pins[net / 2].push_back(rec.nev2 + "." + std::to_string(pinOfSlot(rec, slot)));
  }
  std::string text;
  for (const auto& [net, names] : pins) {
    text += "N" + std::to_string(net) + ":";
    for (const std::string& pin : names) text += " " + pin;
    text += "\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  MorvikApplication app(argc, argv);
  QTemporaryDir folder;
  QtDialogs dialogs;
  TForm1 form(dialogs, CatalogueLocation{folder.path().toStdString(), folder.path().toStdString()});
  dialogs.setParent(&form);
  if (!wants(argc, argv, "--board", "empty")) {
    std::vector<Talkatresz> records;
    for (int i = 0; i < kMaxPlaced; ++i) records.push_back(mixedComponent(i));
    form.editor().replaceBoard(records);
  }
  auto* nezet = form.findChild<ViewOptions*>(QStringLiteral("nezet"));
  const bool solder = wants(argc, argv, "--options", "solder");
  if (solder || wants(argc, argv, "--options", "all")) {
    const std::string path = folder.filePath(QStringLiteral("board.txt")).toStdString();
    writeFileWhole(path, netlistOfPairedNets(form.state().placedComponents()));
    form.findChild<SchematicLink*>(QStringLiteral("netlists"))->load(path);
    for (QAction* option : {nezet->Hlzatkiemelse1, nezet->Rvidzrjelzse1, nezet->Hinyzkapcsolatok1})
      option->setChecked(true);
    nezet->Forrasztsioldal1->setChecked(solder);
  }
  const int zoom = bench::argument(argc, argv, "--zoom", 1);
  nezet->setZoom(zoom);
  bench::PointerDriver driver(form.findChild<BoardView*>(QStringLiteral("rajz")), 16 * zoom,
                              bench::argument(argc, argv, "--moves", 400));
  form.show();
  // The movements begin once the texts and the holes' areas made ahead after the
  // first picture are all made: otherwise how much of that work falls among the
  // movements depends on the machine's speed, and a count of 100 movements against
  // one of 400 says nothing.
  const int wait = bench::argument(argc, argv, "--wait", 400);
  bool pending = false;
  QTimer ready;
  ready.setInterval(20);
  QObject::connect(&ready, &QTimer::timeout, [&] {
    const bool now = form.textsPending() || form.holesPending();
    pending = pending || now;
    if (!pending || now) return;
    ready.stop();
    driver.start(wait);
  });
  ready.start();
  return app.exec();
}
