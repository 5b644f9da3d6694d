#pragma once
// The window's keyboard beyond the menus' mnemonics: the keys of the menu commands,
// keys of the whole window that no menu shows, F10 for the menu bar, and the undo
// and redo keys, which the side panel's edits would otherwise keep for their own.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>
#include <initializer_list>

class QAction;
class QMainWindow;
class QWidget;

namespace morvik {

// The named keys first (the menu shows the first one), then whatever else the
// platform binds to the command. Not every platform binds every command (Save As
// and Quit have no key of their own on some), so the names are always there.
QList<QKeySequence> commandKeys(QKeySequence::StandardKey standard, std::initializer_list<QKeyCombination> named);

// A key that runs `run` wherever the focus is in `window`, unless the focused widget
// takes the key for itself (a text field takes Delete, for instance).
QAction* addWindowKey(QWidget* window, const QKeySequence& key, std::function<void()> run);

// F10 opens the first menu of the bar, as in most desktop programs; Qt leaves that
// key to the program.
void openMenuBarOnF10(QMainWindow* window);

// While one of `edits` has the focus, the keys of `actions` go to the actions, as
// long as they are enabled; otherwise the edits take them as their own.
class KeysBeforeEdits : public QObject {
 public:
  KeysBeforeEdits(std::initializer_list<QWidget*> edits, std::initializer_list<QAction*> actions,
                  QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QAction*> actions_;
};

}  // namespace morvik
