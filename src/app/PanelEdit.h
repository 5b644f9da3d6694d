#pragma once
// "Név:" and "Mennyiség:" in the side panel. A line edit lays out its whole text
// whenever the text is set, so a text of megabytes would hold the window up at
// every selection. Typing, a paste or a drop stops at kLongest characters (a longer
// paste is cut there, a key past it is not taken, and the window is told so), so
// whatever is typed saves into a project that opens again; a longer text (from a
// file) is shown by its beginning, read-only, and the edit still stands for the
// whole of it.

#include <QClipboard>
#include <QLineEdit>
#include <functional>
#include <string>
#include <string_view>

namespace morvik {

class PanelEdit : public QLineEdit {
 public:
  // The longest text shown whole and editable; it is Qt's own default length
  // limit for a line edit.
  static constexpr qsizetype kLongest = 32767;

  explicit PanelEdit(QWidget* parent = nullptr);

  // Shows a code page 1250 text: whole and editable up to kLongest characters,
  // otherwise its beginning and "…", read-only. The change signal is raised as
  // setText raises it; while shortened() it carries no text of the record's.
  void showBytes(const std::string& text);
  // The text the edit stands for: what it holds, or the whole of a shortened one.
  std::string bytes() const;
  bool shortened() const { return shortened_; }

  // A code page 1250 text as shown where it may be too long to lay out: whole up to
  // kLongest characters, otherwise its beginning and "…".
  static QString beginningOf(std::string_view text);

  // Called with a message for the status line when a paste was cut to fit or a
  // typed character did not fit.
  void onTooLong(std::function<void(const QString&)> tell) { tellTooLong_ = std::move(tell); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Pastes what fits of the clipboard's text in place of the selection.
  void pasteWithin(QClipboard::Mode mode = QClipboard::Clipboard);
  // Tells the window when typing would take the text past kLongest; Qt's length
  // limit then keeps what fits.
  void tellIfOver(const QString& typed);

  std::function<void(const QString&)> tellTooLong_;
  std::string whole_;
  bool shortened_ = false;
};

}  // namespace morvik
