/*
 * Ties a board to the netlist it is checked against and keeps the circuit, the check page and the
 * side file in step. A netlist arrives by command, with an opened project or through a change on
 * disk; it goes into circuit_, changed is emitted for the picture, and refresh updates the page.
 * use replaces the whole link, while reread only renews the contents behind the same path. The
 * link is written once both a project and a netlist path are known.
 */
#include "app/SchematicLink.h"

#include <QAction>
#include <QFile>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include "app/CheckPage.h"
#include "app/Dialogs.h"
#include "app/NetlistLink.h"
#include "app/UiText.h"
#include "base/FileError.h"

namespace morvik {

// state and dialogs are kept by reference, so both must outlive this object.
SchematicLink::SchematicLink(QMenu* fileMenu, QAction* before, QTabWidget* pages, const BoardState& state,
                             Dialogs& dialogs, QObject* parent)
    : QObject(parent), state_(state), dialogs_(dialogs), pages_(pages) {
  Kapcsolasilista1 = new QAction(ui("menu.file.loadNetlist"), this);
  fileMenu->insertAction(before, Kapcsolasilista1);
  page_ellenorzes = new CheckPage;
  pages->addTab(page_ellenorzes, page_ellenorzes->caption());
  watcher_ = new QFileSystemWatcher(this);
  settle_ = new QTimer(this);
  settle_->setSingleShot(true);
  settle_->setInterval(300);
  // Each change starts the 300 ms over: with changes at 0 and 200 ms, the file is read once, at
  // about 500 ms.
  connect(watcher_, &QFileSystemWatcher::fileChanged, settle_, qOverload<>(&QTimer::start));
  connect(settle_, &QTimer::timeout, this, &SchematicLink::reread);
  connect(page_ellenorzes, &CheckPage::chosenChanged, this, &SchematicLink::changed);
  connect(page_ellenorzes, &CheckPage::offBoardChanged, this, [this](const std::vector<std::string>& marked) {
    // The marks take effect even if the side file cannot be written; the error is only shown.
    circuit_.setOffBoard(marked);
    try {
      writeLink();
    } catch (const FileError& e) {
      dialogs_.showError(ui(e.message()));
    }
    emit changed();
  });
  refresh();
}

void SchematicLink::retranslate() {
  Kapcsolasilista1->setText(ui("menu.file.loadNetlist"));
  page_ellenorzes->retranslate();
  // The page's lines are made again in the new language, as for another circuit.
  shown_ = circuit_.version() + 1;
  refresh();
}

const std::vector<TPoint>& SchematicLink::chosenHoles() const { return page_ellenorzes->chosenHoles(); }

void SchematicLink::loadCommand() {
  const std::optional<QString> chosen = dialogs_.NetlistDialog();
  if (!chosen) return;
  load(QFile::encodeName(*chosen).toStdString());
}

void SchematicLink::load(const std::string& path) {
  Netlist netlist = readNetlist(path);  // a refusal leaves everything as it was
  // Off-board marks belong to one netlist: loading the same path again keeps them, another path
  // starts with none.
  use(std::move(netlist), path, path == path_ ? circuit_.offBoard() : std::vector<std::string>{});
  writeLink();
}

Designators SchematicLink::designatorsFor(const std::string& project) const {
  try {
    return readNetlistLink(project) ? Designators::AsInFile : Designators::Renumbered;
  } catch (const FileError&) {
    // An unreadable side file is treated here like a missing one.
    return Designators::Renumbered;
  }
}

void SchematicLink::opened(const std::string& project) {
  project_ = project;
  std::optional<NetlistLink> link;
  try {
    link = readNetlistLink(project);
  } catch (const FileError& e) {
    problem_ = e.message();
  }
  if (!link) {
    use(std::nullopt, {}, {});
    return;
  }
  try {
    use(readNetlist(link->netlist), link->netlist, link->offBoard);
  } catch (const Error& e) {
    // The project opens all the same; the page says why it cannot be checked.
    use(std::nullopt, link->netlist, link->offBoard);
    // Set after use, which clears problem_, and followed by a second refresh to show it.
    problem_ = e.message();
    refresh();
  }
}

void SchematicLink::saved(const std::string& project) {
  project_ = project;
  writeLink();
}

void SchematicLink::cleared() {
  project_.clear();
  use(std::nullopt, {}, {});
}

void SchematicLink::use(std::optional<Netlist> netlist, const std::string& path, std::vector<std::string> offBoard) {
  // The old path must leave the watcher before path_ is overwritten, or its changes would go on
  // triggering reread.
  if (!path_.empty()) watcher_->removePath(QFile::decodeName(path_.c_str()));
  path_ = path;
  if (!path_.empty()) watcher_->addPath(QFile::decodeName(path_.c_str()));
  problem_ = {};
  circuit_.setNetlist(std::move(netlist), std::move(offBoard));
  emit changed();
  refresh();
}

void SchematicLink::writeLink() {
  // An unsaved project has nowhere to keep the link; saved calls this again once there is a path.
  if (project_.empty() || path_.empty()) return;
  writeNetlistLink(project_, {path_, circuit_.offBoard()});
}

void SchematicLink::reread() {
  // The timer may still fire after the link was dropped.
  if (path_.empty()) return;
  // An editor that saves by renaming leaves the watcher on the old file.
  const QString watched = QFile::decodeName(path_.c_str());
  if (!watcher_->files().contains(watched)) watcher_->addPath(watched);
  try {
    Netlist netlist = readNetlist(path_);
    problem_ = {};
    circuit_.setNetlist(std::move(netlist), circuit_.offBoard());
  } catch (const Error& e) {
    // The last netlist read stays in force; the page tells why the new one is not.
    problem_ = e.message();
  }
  emit changed();
  refresh();
}

void SchematicLink::refresh() {
  const CircuitFacts& facts = circuit_.facts(state_);
  const QString problem = ui(problem_);
  // The same circuit version and the same message end the call here, so frequent calls do not fill
  // the page again.
  if (circuit_.version() == shown_ && problem == shownProblem_) return;
  shown_ = circuit_.version();
  shownProblem_ = problem;
  page_ellenorzes->show(circuit_.netlist(), circuit_.offBoard(), facts.check, problem);
  pages_->setTabText(pages_->indexOf(page_ellenorzes), page_ellenorzes->caption());
}

}  // namespace morvik
