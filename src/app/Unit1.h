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
class FileCommands;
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
  EditHistory& history() { return *history_; }
  // Whether the texts a pointer movement may bring up are still being made while
  // the window is idle (after the first picture and after each change), and the
  // holes' areas in the pointer's and the net's colours after them.
  bool textsPending() const { return renderer_.textsPending(); }
  bool holesPending() const { return renderer_.holesPending(); }

  // Handlers and operations, named as the rest of the program knows them.
  void FormCreate();
  void FormActivate();
  void PageControl1Change();
  void showalkatreszlista();
  void drawit();
  void polcSelectCell(int ACol);
  void polcClick();

  // Where the editor was started: the current directory when the window was made,
  // before the catalogue's loading changed it.
  void setStartFolder(const QString& folder);
  // Opened as "Megnyitás" opens it, right after the first activation drew the board.
  void setStartFile(const std::string& path);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void buildMenu();
  void buildEditingKeys();
  // The widgets and the window's parts get the names the rest of the program knows
  // them by, the names they are found by.
  void nameParts();
  // A user's action on the board: one step of the undo history, its errors shown in
  // the error box.
  void userAction(const std::function<void()>& body);
  // Seeing the circuit: the menus, and a changed view option shown; a new zoom keeps
  // the board's point at `anchor` (in the scroll area's viewport) where it was.
  void buildViews();
  void applyViewOptions(std::optional<QPoint> anchor = std::nullopt);
  // showalkatreszlista when the parts list's page is the one shown.
  void refreshPartsList();
  void showGroupCount();
  // Every text of the window in the language now chosen: menus, panel, pages, tooltips.
  void retranslate();
  // "Nyelv / Language": kept for the next start, and the window speaks it at once.
  void chooseLanguage(Language language);
  void showShelfToolTips();

  // EditorView
  void redraw() override { drawit(); }
  void showSelection(const std::string& nev2, const std::string& me) override;
  void setArrowPressed(bool pressed) override;
  void tell(const Message& message) override;

  Dialogs& dialogs_;
  CatalogueLocation catalogue_;
  std::unique_ptr<TkzStorage> zip;  // the built-in default catalogue
  BoardState state_;
  BoardEditor editor_;
  QImage offscreen_;              // reused by every redraw
  BoardRenderer renderer_;        // composes again only what changed in offscreen_
  QTimer* textsAhead_ = nullptr;  // makes the pointer's texts and holes while the window is idle
  bool fittedFrame_ = false;
  qsizetype shownGroup_ = 0;
  bool statusConnected_ = false;
  std::unique_ptr<EditHistory> history_;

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
  QLabel* groupCount;  // the side panel's count of a selection of several
  QWidget* rajzpanel;
  BoardView* rajz;
  QWidget* page_alkatreszlista;
  BevelPanel* Panel4;
  QPlainTextEdit* lista;

  // "Új", "Megnyitás", "Mentés", "Mentés másként", "Kilépés" and the projects that
  // come in otherwise: "Legutóbbi fájlok", the command line, the recovery file.
  FileCommands* files = nullptr;
  Autosave* autosave = nullptr;
  RecentFiles* recent = nullptr;
  // Undo and redo.
  QMenu* Szerkeszts1;
  QAction* Visszavons1;
  QAction* Mgis1;
  // Rearranging: the "Szerkesztés" menu's new items and the board's keys.
  ArrangeCommands* arrange;
  // Seeing the circuit: the board's scroll area, the "Nézet" menu, the exports and
  // printing in the "Fájl" menu.
  BoardScroller* rajzscroll;
  StatusStrip* rajzstatus;  // the status line under the scroll area, from zoom 2 on
  ViewOptions* nezet;
  ExportCommands* exports;
  // The board held against a schematic's netlist: the menu item, the check page.
  SchematicLink* netlists = nullptr;
  HelpMenu* sugo = nullptr;  // "Súgó", the last menu
};

}  // namespace morvik
