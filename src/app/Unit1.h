#pragma once
// The main window. It owns the whole board state and wires the window's events to
// the board operations, the drawing, the catalogue and the project files.

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/PanelEdit.h"
#include "board/BoardState.h"
#include "board/Editing.h"
#include "catalogue/Catalogue.h"
#include "render/BoardRenderer.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace morvik {

class ArrangeCommands;
class Autosave;
class RecentFiles;
class BevelPanel;
class BoardScroller;
class BoardView;
class Dialogs;
class EditHistory;
class ExportCommands;
class HelpMenu;
class SchematicLink;
class ShelfGrid;
class StatusStrip;
class ViewOptions;

class TForm1 : public QMainWindow, private EditorView {
  Q_OBJECT
 public:
  // where: the folders the catalogue may live in (the program's, then the user's).
  TForm1(Dialogs& dialogs, CatalogueLocation where, QWidget* parent = nullptr);
  ~TForm1() override;

  BoardState& state() { return state_; }
  BoardEditor& editor() { return editor_; }

  // Handlers and operations, named as the rest of the program knows them.
  void FormCreate();
  void FormActivate();
  void PageControl1Change();
  void showalkatreszlista();
  void drawit();
  void polcSelectCell(int ACol);
  void polcClick();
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

  // Controls, by the names the rest of the program uses.
  BevelPanel* Panel1;
  BevelPanel* nyilpanel;
  QLabel* nyil;
  BevelPanel* Panel2;
  ShelfGrid* polc;
  QTabWidget* PageControl1;
  QWidget* page_panel;
  QWidget* Panel3;
  QLabel* Label1;
  PanelEdit* al_nev;
  QLabel* al_nevLabel;
  PanelEdit* al_me;
  QLabel* al_meLabel;
  QPushButton* Button1;
  QWidget* rajzpanel;
  BoardView* rajz;
  QWidget* page_alkatreszlista;
  BevelPanel* Panel4;
  QPlainTextEdit* lista;
  QMenu* Fjl1;
  QAction* j1;
  QAction* Megnyits1;
  QAction* Ments1;
  QAction* Mentsmsknt1;
  QAction* N1;
  QAction* Kilps1;

  // Seeing the circuit: the board's scroll area, the "Nézet" menu, the exports and
  // printing in the "Fájl" menu.
  BoardScroller* rajzscroll;
  StatusStrip* rajzstatus;  // the status line under the scroll area, from zoom 2 on
  ViewOptions* nezet;
  ExportCommands* exports;
  // The board held against a schematic's netlist: the menu item, the check page.
  SchematicLink* netlists = nullptr;
  HelpMenu* sugo = nullptr;  // "Súgó", the last menu

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildMenu();
  void setCaption(const std::string& path);
  // The question asked before the board is discarded, when anything is placed; true
  // when the command may go on (No, or Yes and the board was saved).
  bool confirmDiscard(const QString& question);
  // A user's action on the board: one step of the undo history, its errors shown in
  // the error box.
  void userAction(const std::function<void()>& body);
  // Seeing the circuit: the menus, and a changed view option shown; a new zoom keeps
  // the board's point at `anchor` (in the scroll area's viewport) where it was.
  void buildViews();
  void applyViewOptions(std::optional<QPoint> anchor = std::nullopt);
  // showalkatreszlista when the parts list's page is the one shown.
  void refreshPartsList();

  // EditorView
  void redraw() override { drawit(); }
  void showSelection(const std::string& nev2, const std::string& me) override;
  void setArrowPressed(bool pressed) override;
  void tell(const std::string& message) override;

  Dialogs& dialogs_;
  CatalogueLocation catalogue_;
  std::unique_ptr<TkzStorage> zip;  // the built-in default catalogue
  BoardState state_;
  BoardEditor editor_;
  QImage offscreen_;              // reused by every redraw
  BoardRenderer renderer_;        // composes again only what changed in offscreen_
  QTimer* textsAhead_ = nullptr;  // makes the pointer's texts while the window is idle
  bool fittedFrame_ = false;

  // --- Everyday editing: undo and redo, the keyboard, the file named on the command
  // line and the folder the file dialogs start in.
 public:
  EditHistory& history() { return *history_; }
  // Where the editor was started: the current directory when the window was made,
  // before the catalogue's loading changed it.
  void setStartFolder(const QString& folder) { startFolder_ = folder; }
  // Opened as "Megnyitás" opens it, right after the first activation drew the board.
  void setStartFile(const std::string& path) { startFile_ = path; }
  // Where the next file dialog starts.
  QString dialogFolder() const;
  QMenu* Szerkeszts1;
  QAction* Visszavons1;
  QAction* Mgis1;

  // --- Rearranging: the "Szerkesztés" menu's new items and the board's keys; the
  // side panel's count of a selection of several.
  ArrangeCommands* arrange;
  QLabel* groupCount;
  // The recovery file, and the offer at the first activation to restore what an
  // editor that did not end cleanly left.
  Autosave* autosave = nullptr;
  void offerRecovery();
  // "Legutóbbi fájlok": a project chosen there opens as "Megnyitás" opens it.
  RecentFiles* recent = nullptr;
  void openRecent(const QString& path);

 private:
  void showGroupCount();
  qsizetype shownGroup_ = 0;
  bool statusConnected_ = false;

  void buildEditingKeys();
  void openStartFile();
  std::unique_ptr<EditHistory> history_;
  QString startFolder_;
  std::string startFile_;
};

}  // namespace morvik
