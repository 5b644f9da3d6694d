#include "app/PanelEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <limits>
#include <string_view>

#include "app/UiText.h"
#include "render/QtText.h"

namespace morvik {

// Qt's default length limit, kLongest, holds typing and drops while the edit is editable.
PanelEdit::PanelEdit(QWidget* parent) : QLineEdit(parent) {}

void PanelEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    pasteWithin();
    event->accept();
    return;
  }
  // As Qt judges a key that types.
  if (!event->text().isEmpty() && event->text().front().isPrint() && !(event->modifiers() & Qt::ControlModifier))
    tellIfOver(event->text());
  QLineEdit::keyPressEvent(event);
}

void PanelEdit::inputMethodEvent(QInputMethodEvent* event) {
  tellIfOver(event->commitString());
  QLineEdit::inputMethodEvent(event);
}

void PanelEdit::tellIfOver(const QString& typed) {
  if (isReadOnly() || typed.isEmpty() || !tellTooLong_) return;
  if (text().size() - selectedText().size() + typed.size() <= kLongest) return;
  tellTooLong_(ui("status.keyDidNotFit", kLongest));
}

void PanelEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the selection where the system has one.
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    pasteWithin(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void PanelEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
    QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
    connect(paste, &QAction::triggered, this, [this] { pasteWithin(); });
  }
  menu->popup(event->globalPos());
}

void PanelEdit::pasteWithin(QClipboard::Mode mode) {
  const QString clip = QGuiApplication::clipboard()->text(mode);
  qsizetype room = std::max<qsizetype>(0, kLongest - (text().size() - selectedText().size()));
  if (clip.size() <= room) {
    if (mode == QClipboard::Clipboard)
      paste();
    else
      insert(clip);
    return;
  }
  // Never half a character.
  if (room > 0 && clip.at(room - 1).isHighSurrogate()) --room;
  insert(clip.left(room));
  if (tellTooLong_) tellTooLong_(ui("status.pasteCut", room));
}

void PanelEdit::showBytes(const std::string& text) {
  const bool tooLong = text.size() > static_cast<size_t>(kLongest);
  // Set before the text, so that the change handler it raises already sees it.
  shortened_ = tooLong;
  setReadOnly(tooLong);
  if (!tooLong) {
    whole_.clear();
    setToolTip(QString());
    setText(fromCp1250(text));
    // After the text, which it would otherwise cut with a change signal of its own.
    if (maxLength() != kLongest) setMaxLength(static_cast<int>(kLongest));
    return;
  }
  // The shown beginning and its "…" are one past the limit.
  if (maxLength() != std::numeric_limits<int>::max()) setMaxLength(std::numeric_limits<int>::max());
  whole_ = text;
  setToolTip(ui("panel.tooLongTip", text.size()));
  setText(beginningOf(text));
  setCursorPosition(0);
}

QString PanelEdit::beginningOf(std::string_view text) {
  constexpr auto kShown = static_cast<size_t>(kLongest);
  if (text.size() <= kShown) return fromCp1250(text);
  return fromCp1250(text.substr(0, kShown)) + QChar(0x2026);
}

std::string PanelEdit::bytes() const { return shortened_ ? whole_ : toCp1250(text()); }

}  // namespace morvik
