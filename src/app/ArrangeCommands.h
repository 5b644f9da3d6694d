#pragma once
// Rearranging the board from the window: the "Szerkesztés" menu's turning, ends,
// copying and selecting items, the clipboard, and the board's keyboard (the arrow
// keys move the selection or the hole cursor, Space and Enter click at the cursor)
// while the board's scroll area has the focus. The operations themselves are the
// board library's; this only wires keys and menus to them.

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "board/Talkatresz.h"

class QAction;
class QMenu;
class QMimeData;
class QWidget;

namespace morvik {

class BoardEditor;
class BoardState;

// The clipboard's formats: the project text's own bytes, and the same as plain text.
extern const char* const kProjectMimeType;
// The components as the clipboard carries them: the bytes a save of just them writes.
QMimeData* projectMimeData(const std::vector<Talkatresz>& records);
// The records a clipboard holds (its project bytes, else its plain text taken as a
// project); none when it holds no project. Throws ProjectRefused as opening would.
std::vector<Talkatresz> recordsOf(const QMimeData* data);

class ArrangeCommands : public QObject {
 public:
  using Action = std::function<void(const std::function<void()>&)>;
  // userAction runs one user's action (an undo step, errors in the error box).
  // `board` is the widget that has the focus for the board's keys.
  ArrangeCommands(QMenu* editMenu, QWidget* board, BoardState& state, BoardEditor& editor, Action userAction,
                  QObject* parent = nullptr);
  // The items' texts in the language now chosen.
  void retranslate();

  QAction* Forgats1;        // "Forgatás"
  QAction* Vgekcserje1;     // "Végek cseréje"
  QAction* Msols1;          // "Másolás"
  QAction* Kivgs1;          // "Kivágás"
  QAction* Beilleszts1;     // "Beillesztés"
  QAction* Kettzs1;         // "Kettőzés"
  QAction* Sszeskijellse1;  // "Összes kijelölése"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<Talkatresz> selectedRecords() const;
  void copy();
  void paste();

  QWidget* board_;
  BoardState& state_;
  BoardEditor& editor_;
  Action userAction_;
};

}  // namespace morvik
