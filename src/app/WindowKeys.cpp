/*
 * Ties keys to actions at the level of the window. addWindowKey makes an action without a menu
 * item, and openMenuBarOnF10 is built on it. KeysBeforeEdits works earlier, filtering the event Qt
 * sends to the focused widget before it tries the shortcuts.
 */
#include "app/WindowKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <utility>

namespace morvik {

// Only the platform's keys are checked for duplicates; the named ones go in as given, in their
// order.
QList<QKeySequence> commandKeys(QKeySequence::StandardKey standard, std::initializer_list<QKeyCombination> named) {
  QList<QKeySequence> keys;
  for (const QKeyCombination key : named) keys << QKeySequence(key);
  for (const QKeySequence& key : QKeySequence::keyBindings(standard))
    if (!keys.contains(key)) keys << key;
  return keys;
}

QAction* addWindowKey(QWidget* window, const QKeySequence& key, std::function<void()> run) {
  auto* action = new QAction(window);
  action->setShortcut(key);
  action->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(action, &QAction::triggered, window, std::move(run));
  // The shortcut works only once the action belongs to a widget; being its parent is not enough.
  window->addAction(action);
  return action;
}

void openMenuBarOnF10(QMainWindow* window) {
  addWindowKey(window, QKeySequence(Qt::Key_F10), [window] {
    QMenuBar* bar = window->menuBar();
    // The check matters because constFirst() must not be called on an empty list.
    if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().constFirst());
  });
}

KeysBeforeEdits::KeysBeforeEdits(std::initializer_list<QWidget*> edits, std::initializer_list<QAction*> actions,
                                 QObject* parent)
    : QObject(parent), actions_(actions) {
  for (QWidget* edit : edits) edit->installEventFilter(this);
}

bool KeysBeforeEdits::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Kept from the edit, which would accept it as its own undo or redo key: the
    // shortcut then goes to the action.
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (const QAction* action : std::as_const(actions_))
      if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace morvik
