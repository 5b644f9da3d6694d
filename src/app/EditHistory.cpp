/*
 * Records user actions and typing in the two panel edits for undo. An Action stores what is
 * pending before it starts and its own changes when it ends; typing is also stored when an edit
 * loses focus and before an undo or redo. last_ holds the panel as of the latest store, which
 * record needs beside the present one.
 */
#include "app/EditHistory.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <utility>

#include "app/CommandErrors.h"
#include "app/PanelEdit.h"

namespace morvik {

EditHistory::EditHistory(BoardState& state, PanelEdit* nev, PanelEdit* me, std::function<void(bool)> restored,
                         QObject* parent)
    : QObject(parent), state_(state), nev_(nev), me_(me), restored_(std::move(restored)) {
  history_.reset(state_);
  last_ = panel();
  for (QLineEdit* edit : {nev_, me_}) {
    edit->installEventFilter(this);
    // After the window's own handler, which has written the keystroke into the record.
    connect(edit, &QLineEdit::textChanged, this, &EditHistory::updateActions);
  }
}

EditHistory::Action::Action(EditHistory& history) : history_(history) {
  // Only the outermost Action stores: with one nested in another, running_ goes 1, 2, 1, 0, and
  // the changes of both are recorded together at the end.
  if (history_.running_++ == 0) history_.store();
}

EditHistory::Action::~Action() {
  if (--history_.running_ == 0) history_.store();
}

void EditHistory::attach(QAction* undoAction, QAction* redoAction, Dialogs& errors) {
  undo_ = undoAction;
  redo_ = redoAction;
  errors_ = &errors;
  connect(undo_, &QAction::triggered, this, [this] { runCommand(*errors_, [this] { undo(); }); });
  connect(redo_, &QAction::triggered, this, [this] { runCommand(*errors_, [this] { redo(); }); });
  updateActions();
}

void EditHistory::reset() {
  history_.reset(state_);
  last_ = panel();
  updateActions();
}

void EditHistory::undo() {
  // Typing still unrecorded goes into the history first, so that this undo starts from the state
  // on the screen.
  settle();
  if (!history_.canUndo()) return;
  // A copy, because the step may replace the filename it is compared with below.
  const std::string file = state_.filename;
  const SidePanel shown = history_.undo(state_);
  show(shown, state_.filename != file);
}

void EditHistory::redo() {
  settle();
  if (!history_.canRedo()) return;
  const std::string file = state_.filename;
  const SidePanel shown = history_.redo(state_);
  show(shown, state_.filename != file);
}

bool EditHistory::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && (watched == nev_ || watched == me_)) {
    // An error must not unwind through Qt's event delivery, so it ends in the error box once
    // attach has given one.
    if (errors_)
      runCommand(*errors_, [this] { settle(); });
    else
      settle();
  }
  return QObject::eventFilter(watched, event);
}

void EditHistory::settle() {
  // Inside an Action nothing is stored, or a focus change it causes would split its changes in
  // two.
  if (running_ == 0) store();
}

void EditHistory::store() {
  const SidePanel now = panel();
  history_.record(state_, last_, now);
  last_ = now;
  updateActions();
}

SidePanel EditHistory::panel() const { return {state_.selected, nev_->bytes(), me_->bytes()}; }

void EditHistory::show(const SidePanel& shown, bool fileChanged) {
  // The edits' change handlers write into the selected record; with nothing selected
  // while the texts are set, the records stay exactly as the history gave them.
  const int32_t selected = state_.selected;
  state_.selected = -1;
  nev_->showBytes(shown.nev);
  me_->showBytes(shown.me);
  // Must come before panel(), which reads state_.selected; otherwise last_ would hold -1.
  state_.selected = selected;
  last_ = panel();
  restored_(fileChanged);
  updateActions();
}

void EditHistory::updateActions() {
  if (undo_) undo_->setEnabled(canUndo());
  if (redo_) redo_->setEnabled(canRedo());
}

}  // namespace morvik
