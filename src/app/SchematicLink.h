#pragma once
// The board held against a schematic's netlist in the window: "Fájl" →
// "Kapcsolási lista betöltése…", the link kept beside the project, the netlist read
// again when its file changes, the "Ellenőrzés" page, and the worked-out circuit the
// picture shares.

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "base/Message.h"
#include "board/Circuit.h"
#include "board/Editing.h"

class QAction;
class QFileSystemWatcher;
class QMenu;
class QTabWidget;
class QTimer;

namespace morvik {

class CheckPage;
class Dialogs;

class SchematicLink : public QObject {
  Q_OBJECT
 public:
  // Adds the menu item to `fileMenu` before `before`, and the page after the others of `pages`.
  SchematicLink(QMenu* fileMenu, QAction* before, QTabWidget* pages, const BoardState& state, Dialogs& dialogs,
                QObject* parent = nullptr);

  CircuitCache& circuit() { return circuit_; }
  const Netlist* netlist() const { return circuit_.netlist(); }
  const std::string& netlistPath() const { return path_; }
  // The holes the check page's chosen difference shows.
  const std::vector<TPoint>& chosenHoles() const;

  // "Kapcsolási lista betöltése…": the dialog, then the netlist; throws the file's
  // error when it cannot be read or is refused, and nothing changes then.
  void loadCommand();
  // Reads and links the netlist at `path` (FileError, NetlistRefused).
  void load(const std::string& path);
  // Before a project opens: how its designators are to be read (as the file holds
  // them when it is linked to a netlist).
  Designators designatorsFor(const std::string& project) const;
  // After it opened: its netlist is loaded, or none when it has no link. A netlist
  // that cannot be read is reported by the page and leaves the check off.
  void opened(const std::string& project);
  // After a save under `project`: the link is written beside it.
  void saved(const std::string& project);
  // "Új": no netlist.
  void cleared();
  // The page brought up to date with the board, when the circuit changed.
  void refresh();
  // The item's and the page's texts in the language now chosen.
  void retranslate();

  QAction* Kapcsolasilista1;  // "Kapcsolási lista betöltése…"
  CheckPage* page_ellenorzes;

 signals:
  // The picture is to be drawn again (a netlist came or went, a difference was chosen).
  void changed();

 private:
  void use(std::optional<Netlist> netlist, const std::string& path, std::vector<std::string> offBoard);
  void writeLink();
  void reread();

  const BoardState& state_;
  Dialogs& dialogs_;
  QTabWidget* pages_;
  CircuitCache circuit_;
  std::string path_;     // of the netlist; empty when none
  std::string project_;  // the project the link belongs to; empty while unsaved
  Message problem_;      // why the netlist could not be read again; empty when it could
  uint64_t shown_ = 0;   // the circuit version the page shows
  QString shownProblem_;
  QFileSystemWatcher* watcher_;
  QTimer* settle_;  // an editor writes a file in steps: read it once they are done
};

}  // namespace morvik
