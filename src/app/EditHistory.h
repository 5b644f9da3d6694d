#pragma once
// Undo and redo in the window. Every user action that may change the board runs
// inside an Action, which stores what it changed as one step. Typing in "Név:" or
// "Mennyiség:" writes into the selected record at each keystroke; it becomes one
// step when the edit loses the focus or the next action, undo or redo begins.
// The edits' change handlers also run when code sets their texts (a selection,
// an undo); those happen inside an action and are no typing.

#include <QObject>
#include <functional>

#include "board/BoardState.h"
#include "board/History.h"

class QAction;

namespace morvik {

class Dialogs;
class PanelEdit;

class EditHistory : public QObject {
  Q_OBJECT
 public:
  // restored: shows a board that undo or redo put back (the picture, the parts list,
  // and the caption when the file name came back with it).
  EditHistory(BoardState& state, PanelEdit* nev, PanelEdit* me, std::function<void(bool fileChanged)> restored,
              QObject* parent = nullptr);

  // Held while an action runs; actions inside actions count as the outer one.
  class Action {
   public:
    explicit Action(EditHistory& history);
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

   private:
    EditHistory& history_;
  };
  [[nodiscard]] Action action() { return Action(*this); }

  // "Visszavonás" and "Mégis": run undo and redo, greyed when there is nothing to do.
  // An error either raises, or storing the typing when an edit loses the focus, is
  // shown in `errors`' error box.
  void attach(QAction* undoAction, QAction* redoAction, Dialogs& errors);

  // A project was opened: the board as it stands starts a new history.
  void reset();
  void undo();
  void redo();
  // Typing not yet stored counts as a step to undo, and leaves nothing to redo.
  bool canUndo() const { return history_.canUndo() || history_.changed(state_); }
  bool canRedo() const { return history_.canRedo() && !history_.changed(state_); }
  const History& history() const { return history_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Stores what changed since the last step (typing, as a rule) unless an action
  // is running, which stores it when it ends.
  void settle();
  void store();
  SidePanel panel() const;
  void show(const SidePanel& shown, bool fileChanged);
  void updateActions();

  BoardState& state_;
  PanelEdit* nev_;
  PanelEdit* me_;
  std::function<void(bool)> restored_;
  History history_;
  SidePanel last_;  // the side panel as the last action left it
  int running_ = 0;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  Dialogs* errors_ = nullptr;
};

}  // namespace morvik
