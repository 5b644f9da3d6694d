#pragma once
// The "Fájl" menu's own commands: "Új", "Megnyitás", "Mentés", "Mentés másként" and
// "Kilépés", with the question asked before a board with parts on it is discarded;
// and the other ways a project comes in: "Legutóbbi fájlok", the file named on the
// command line, and the offer to restore what an editor that did not end cleanly
// left. Each command is one step of the window's undo history, its errors shown in
// the error box.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace morvik {

class Autosave;
class BoardEditor;
class BoardState;
class Dialogs;
class EditHistory;
class RecentFiles;
class SchematicLink;

class FileCommands : public QObject {
  Q_OBJECT
 public:
  // What the commands ask of the window that shows the board.
  struct Window {
    QMainWindow* frame = nullptr;  // captioned with the file's name, closed by "Kilépés"
    // Runs a user's action: one step of the undo history, its errors shown.
    std::function<void(const std::function<void()>&)> userAction;
    std::function<void()> refreshPartsList;
  };

  // The "Fájl" menu goes first into `menuBar`.
  FileCommands(QMenuBar* menuBar, Window window, BoardState& state, BoardEditor& editor, EditHistory& history,
               Autosave& autosave, Dialogs& dialogs, QObject* parent = nullptr);

  // Made after the menu, into which they put their own items; needed from the first
  // command on.
  void attach(RecentFiles* recent, SchematicLink* netlists);
  // The menu's texts in the language now chosen.
  void retranslate();

  void j1Click();
  void Megnyits1Click();
  void Ments1Click();
  void Mentsmsknt1Click();
  void Kilps1Click();
  void FormCloseQuery(bool& CanClose);
  // Writes the project; false when nothing was written because the dialog was cancelled.
  bool save();
  // Reads the whole file first; the board changes only when it opened and was accepted.
  void load(const std::string& path);
  // A project chosen in "Legutóbbi fájlok" opens as "Megnyitás" opens it.
  void openRecent(const QString& path);
  // Asked once the window has drawn the board, so the question stands over it.
  void offerRecovery();

  // Where the editor was started: the current directory when the window was made,
  // before the catalogue's loading changed it.
  void setStartFolder(const QString& folder) { startFolder_ = folder; }
  // Opened as "Megnyitás" opens it by openStartFile, right after the first activation
  // drew the board.
  void setStartFile(const std::string& path) { startFile_ = path; }
  void openStartFile();
  // Where the next file dialog starts.
  QString dialogFolder() const;
  void setCaption(const std::string& path);

  QMenu* Fjl1;           // "Fájl"
  QAction* j1;           // "Új"
  QAction* Megnyits1;    // "Megnyitás"
  QAction* Ments1;       // "Mentés"
  QAction* Mentsmsknt1;  // "Mentés másként"
  QAction* N1;           // the separator above "Kilépés"
  QAction* Kilps1;       // "Kilépés"

 private:
  // The question asked before the board is discarded, when anything is placed; true
  // when the command may go on (No, or Yes and the board was saved).
  bool confirmDiscard(const QString& question);

  Window window_;
  BoardState& state_;
  BoardEditor& editor_;
  EditHistory& history_;
  Autosave& autosave_;
  Dialogs& dialogs_;
  RecentFiles* recent_ = nullptr;
  SchematicLink* netlists_ = nullptr;
  QString startFolder_;
  std::string startFile_;
};

}  // namespace morvik
