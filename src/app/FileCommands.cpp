/*
 * Runs the project's life in the window: new, open, save, quit and recovery. The handlers that
 * change or write the project wrap their work in window_.userAction, and those that would drop the
 * board first pass confirmDiscard. Opening ends in load() and writing in save(), which keep the
 * caption, autosave, recent list and netlist link in step with the board. state_.filename ties
 * them together: while it is empty, save() asks for a name. attach() must have supplied the
 * netlist link before either runs.
 */
#include "app/FileCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <optional>
#include <utility>
#include <vector>

#include "app/Autosave.h"
#include "app/CommandErrors.h"
#include "app/DialogFolder.h"
#include "app/Dialogs.h"
#include "app/EditHistory.h"
#include "app/RecentFiles.h"
#include "app/SchematicLink.h"
#include "app/UiText.h"
#include "app/WindowKeys.h"
#include "board/BoardState.h"
#include "board/Editing.h"
#include "store/ProjectFile.h"

namespace morvik {

FileCommands::FileCommands(QMenuBar* menuBar, Window window, BoardState& state, BoardEditor& editor,
                           EditHistory& history, Autosave& autosave, Dialogs& dialogs, QObject* parent)
    : QObject(parent),
      window_(std::move(window)),
      state_(state),
      editor_(editor),
      history_(history),
      autosave_(autosave),
      dialogs_(dialogs),
      startFolder_(QDir::currentPath()) {
  Fjl1 = menuBar->addMenu(QString());
  j1 = Fjl1->addAction(QString(), this, &FileCommands::j1Click);
  Megnyits1 = Fjl1->addAction(QString(), this, &FileCommands::Megnyits1Click);
  Ments1 = Fjl1->addAction(QString(), this, &FileCommands::Ments1Click);
  Mentsmsknt1 = Fjl1->addAction(QString(), this, &FileCommands::Mentsmsknt1Click);
  N1 = Fjl1->addSeparator();
  Kilps1 = Fjl1->addAction(QString(), this, &FileCommands::Kilps1Click);
  // Gives their texts to the items made above with empty ones, so it has to follow the last
  // addAction.
  retranslate();
  j1->setShortcuts(commandKeys(QKeySequence::New, {Qt::CTRL | Qt::Key_N}));
  Megnyits1->setShortcuts(commandKeys(QKeySequence::Open, {Qt::CTRL | Qt::Key_O}));
  Ments1->setShortcuts(commandKeys(QKeySequence::Save, {Qt::CTRL | Qt::Key_S}));
  Mentsmsknt1->setShortcuts(commandKeys(QKeySequence::SaveAs, {Qt::CTRL | Qt::SHIFT | Qt::Key_S}));
  Kilps1->setShortcuts(commandKeys(QKeySequence::Quit, {Qt::CTRL | Qt::Key_Q}));
  Fjl1->setObjectName(QStringLiteral("Fjl1"));
  j1->setObjectName(QStringLiteral("j1"));
  Megnyits1->setObjectName(QStringLiteral("Megnyits1"));
  Ments1->setObjectName(QStringLiteral("Ments1"));
  Mentsmsknt1->setObjectName(QStringLiteral("Mentsmsknt1"));
  N1->setObjectName(QStringLiteral("N1"));
  Kilps1->setObjectName(QStringLiteral("Kilps1"));
}

void FileCommands::retranslate() {
  Fjl1->setTitle(ui("menu.file"));
  j1->setText(ui("menu.file.new"));
  Megnyits1->setText(ui("menu.file.open"));
  Ments1->setText(ui("menu.file.save"));
  Mentsmsknt1->setText(ui("menu.file.saveAs"));
  Kilps1->setText(ui("menu.file.quit"));
}

void FileCommands::attach(RecentFiles* recent, SchematicLink* netlists) {
  recent_ = recent;
  netlists_ = netlists;
}

void FileCommands::offerRecovery() {
  std::optional<Autosave::Recovery> left;
  // If reading the leftover fails, the error is shown and left stays empty, so no question
  // follows.
  runCommand(dialogs_, [&] { left = autosave_.left(); });
  if (!left) return;
  const QString name = left->filename.empty() ? ui("ask.recover.unnamed") : QFile::decodeName(left->filename.c_str());
  const QString question = ui("ask.recover", name, left->written.toString(ui("ask.recover.timeFormat")));
  switch (dialogs_.AskYesNoCancel(question)) {
    case Dialogs::Yes:
      // Restoring is a user action, so undo can take it back. The autosave is not cleaned here;
      // save() does that once the project is written.
      window_.userAction([&] {
        editor_.restoreBoard(left->records);
        state_.filename = left->filename;
        if (state_.filename.empty())
          window_.frame->setWindowTitle(ui("window.caption"));
        else
          setCaption(state_.filename);
        window_.refreshPartsList();
      });
      break;
    case Dialogs::No: runCommand(dialogs_, [this] { autosave_.clean(); }); break;
    default: break;  // kept for the next start
  }
}

void FileCommands::openStartFile() {
  if (startFile_.empty()) return;
  // The path is taken out before load() starts, so a second call does nothing even when this one
  // failed.
  runCommand(dialogs_, [this] { load(std::exchange(startFile_, {})); });
}

QString FileCommands::dialogFolder() const {
  return dialogStartFolder(state_.filename, startFolder_, QDir::homePath());
}

void FileCommands::setCaption(const std::string& path) {
  window_.frame->setWindowTitle(QFile::decodeName(path.c_str()));
}

bool FileCommands::save() {
  if (state_.filename.empty()) {
    dialogs_.setStartFolder(dialogFolder());
    const std::optional<QString> chosen = dialogs_.SaveDialog();
    if (!chosen) return false;
    state_.filename = QFile::encodeName(*chosen).toStdString();
  }
  // Comes before the steps below because it can raise an error: they are then skipped, and the
  // autosave outlives a failed save.
  saveProject(state_.filename, state_.placedComponents());
  setCaption(state_.filename);
  autosave_.clean();
  if (recent_) recent_->add(QFile::decodeName(state_.filename.c_str()));
  netlists_->saved(state_.filename);
  return true;
}

void FileCommands::load(const std::string& path) {
  // Read and checked whole before anything changes: a failed open keeps the board.
  const std::vector<Talkatresz> records = readProject(path);
  state_.filename = path;
  setCaption(path);
  // A project linked to a netlist keeps the designators typed to match it.
  editor_.replaceBoard(records, netlists_->designatorsFor(path));
  netlists_->opened(path);
  window_.refreshPartsList();
  // Has to follow replaceBoard, because the new history starts from the board as it stands; reset
  // earlier, it would start from the previous project's board.
  history_.reset();
  autosave_.clean();
  if (recent_) recent_->add(QFile::decodeName(path.c_str()));
}

bool FileCommands::confirmDiscard(const QString& question) {
  // Counts parts, not changes: an empty board passes without a question, and a board just saved is
  // still asked about.
  if (state_.placedcount() == 0) return true;
  switch (dialogs_.AskYesNoCancel(question)) {
    case Dialogs::Yes: return save();  // not saved: keep the board rather than lose it
    case Dialogs::No: return true;
    default: return false;
  }
}

void FileCommands::j1Click() {
  window_.userAction([this] {
    if (!confirmDiscard(ui("ask.saveBeforeNew"))) return;
    editor_.clearBoard();
    // With no name the next save asks for one instead of writing over the old project.
    state_.filename.clear();
    netlists_->cleared();
    window_.frame->setWindowTitle(QString());
    window_.refreshPartsList();
    autosave_.clean();
  });
}

void FileCommands::Megnyits1Click() {
  window_.userAction([this] {
    // Asked before the file dialog opens; a Yes whose save dialog is cancelled also ends the
    // command here.
    if (!confirmDiscard(ui("ask.saveCurrent"))) return;
    dialogs_.setStartFolder(dialogFolder());
    const std::optional<QString> chosen = dialogs_.OpenDialog();
    if (!chosen) return;
    load(QFile::encodeName(*chosen).toStdString());
  });
}

void FileCommands::openRecent(const QString& path) {
  window_.userAction([&] {
    // Checked before the question, so nobody is asked to save for the sake of a file that is gone;
    // its entry leaves the list and the board stays.
    if (!QFileInfo::exists(path)) {
      recent_->remove(path);
      dialogs_.showError(ui("error.recentGone", path));
      return;
    }
    if (!confirmDiscard(ui("ask.saveCurrent"))) return;
    load(QFile::encodeName(path).toStdString());
  });
}

void FileCommands::Ments1Click() {
  window_.userAction([this] { save(); });
}

void FileCommands::Mentsmsknt1Click() {
  window_.userAction([this] {
    dialogs_.setStartFolder(dialogFolder());
    const std::optional<QString> chosen = dialogs_.SaveDialog();
    if (!chosen) return;
    // Setting the name first makes save() skip its own dialog, which opens only for an empty name.
    state_.filename = QFile::encodeName(*chosen).toStdString();
    save();
  });
}

// Only requests the close; the question about the board is asked in FormCloseQuery.
void FileCommands::Kilps1Click() { window_.frame->close(); }

// After a Yes the window may close only when save() returned true; a cancelled save dialog keeps
// it open.
void FileCommands::FormCloseQuery(bool& CanClose) { CanClose = confirmDiscard(ui("ask.saveCurrent")); }

}  // namespace morvik
