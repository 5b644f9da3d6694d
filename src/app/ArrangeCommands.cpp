/*
 * Adds the arranging commands to the edit menu and turns key presses on the board widget into
 * editor calls. Menu items and keys alike hand their work to userAction_ as a callable instead of
 * calling the editor directly. Copying turns the selected records into project text on the
 * clipboard; pasting parses such text and passes the records to the editor's startPaste.
 */
#include "app/ArrangeCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include "app/UiText.h"

#include "board/Arranging.h"
#include "board/Editing.h"
#include "render/QtText.h"
#include "store/ProjectFile.h"

namespace morvik {

const char* const kProjectMimeType = "application/x-morvik-project";

// The same project text goes in twice: as exact bytes under the private type, and decoded from
// code page 1250 as plain text for other programs.
QMimeData* projectMimeData(const std::vector<Talkatresz>& records) {
  const std::string bytes = projectText(records);
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kProjectMimeType), QByteArray::fromStdString(bytes));
  data->setText(fromCp1250(bytes));
  return data;
}

// The private type is tried first because its bytes need no re-encoding; plain text must first go
// back to code page 1250. Null or unsuitable data gives no records.
std::vector<Talkatresz> recordsOf(const QMimeData* data) {
  if (data == nullptr) return {};
  const QString type = QString::fromLatin1(kProjectMimeType);
  if (data->hasFormat(type)) return parseProject(data->data(type).toStdString(), "clipboard");
  if (data->hasText()) return parseProject(toCp1250(data->text()), "clipboard");
  return {};
}

ArrangeCommands::ArrangeCommands(QMenu* editMenu, QWidget* board, BoardState& state, BoardEditor& editor,
                                 Action userAction, QObject* parent)
    : QObject(parent), board_(board), state_(state), editor_(editor), userAction_(std::move(userAction)) {
  editMenu->addSeparator();
  // The connection keeps its own copy of run, since the argument is gone by the time the action
  // fires.
  auto item = [&](const QList<QKeySequence>& keys, const std::function<void()>& run) {
    QAction* action = editMenu->addAction(QString());
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [this, run] { userAction_(run); });
    return action;
  };
  Forgats1 = item({QKeySequence(Qt::Key_R)}, [this] { editor_.turnSelection(); });
  Vgekcserje1 = item({}, [this] { editor_.swapSelectedEnds(); });
  editMenu->addSeparator();
  Msols1 = item({QKeySequence(Qt::CTRL | Qt::Key_C)}, [this] { copy(); });
  Kivgs1 = item({QKeySequence(Qt::CTRL | Qt::Key_X)}, [this] {
    // With nothing selected, neither the clipboard nor the board is touched. Otherwise copy() goes
    // first, while the selection it reads is still there.
    if (selectedRecords().empty()) return;
    copy();
    editor_.Button1Click();
  });
  Beilleszts1 = item({QKeySequence(Qt::CTRL | Qt::Key_V)}, [this] { paste(); });
  // Duplicating feeds the selection straight to startPaste, so the clipboard keeps its content.
  Kettzs1 = item({QKeySequence(Qt::CTRL | Qt::Key_D)}, [this] { editor_.startPaste(selectedRecords()); });
  Sszeskijellse1 = item({QKeySequence(Qt::CTRL | Qt::Key_A)}, [this] { editor_.selectAll(); });
  // Every action was created without text, and retranslate() dereferences them all, so it has to
  // come after the last one.
  retranslate();
  board_->installEventFilter(this);
}

void ArrangeCommands::retranslate() {
  Forgats1->setText(ui("menu.edit.turn"));
  Vgekcserje1->setText(ui("menu.edit.swapEnds"));
  Msols1->setText(ui("menu.edit.copy"));
  Kivgs1->setText(ui("menu.edit.cut"));
  Beilleszts1->setText(ui("menu.edit.paste"));
  Kettzs1->setText(ui("menu.edit.duplicate"));
  Sszeskijellse1->setText(ui("menu.edit.selectAll"));
}

std::vector<Talkatresz> ArrangeCommands::selectedRecords() const {
  std::vector<Talkatresz> records;
  for (const int32_t index : selectedIndexes(state_))
    records.push_back(state_.placedComponents()[static_cast<size_t>(index)]);
  return records;
}

void ArrangeCommands::copy() {
  const std::vector<Talkatresz> records = selectedRecords();
  // An empty selection leaves the earlier clipboard content in place. The clipboard takes
  // ownership of the new data.
  if (!records.empty()) QApplication::clipboard()->setMimeData(projectMimeData(records));
}

void ArrangeCommands::paste() { editor_.startPaste(recordsOf(QApplication::clipboard()->mimeData())); }

// Returning true consumes the key, so the board widget does not see it; whatever is not handled
// here goes on to the base class.
bool ArrangeCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched != board_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Keys on the numeric pad carry this flag; without dropping it, the pad's Enter would fail the
  // no-modifier test below.
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  const int32_t step = mods.testFlag(Qt::ShiftModifier) ? 3 : 1;
  const bool cursorOnly = mods.testFlag(Qt::ControlModifier);
  int32_t dc = 0, dr = 0;
  switch (key->key()) {
    case Qt::Key_Left: dc = -step; break;
    case Qt::Key_Right: dc = step; break;
    case Qt::Key_Up: dr = -step; break;
    case Qt::Key_Down: dr = step; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (mods != Qt::NoModifier) return QObject::eventFilter(watched, event);
      userAction_([this] { editor_.cursorAct(); });
      return true;
    default: return QObject::eventFilter(watched, event);
  }
  // Shift and Ctrl may be combined: Ctrl+Shift+Left gives dc -3 with cursorOnly set. Arrows with
  // another modifier, such as Alt, are passed on.
  if (mods & ~(Qt::ShiftModifier | Qt::ControlModifier)) return QObject::eventFilter(watched, event);
  // The locals are captured by reference, so this callable is valid only until the method returns.
  userAction_([&] { editor_.arrowKey(dc, dr, cursorOnly); });
  return true;
}

}  // namespace morvik
