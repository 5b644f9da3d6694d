#pragma once
// "Név:" and "Mennyiség:" in the side panel. A line edit lays out its whole text
// whenever the text is set, so a text of megabytes (only a file can bring one)
// would hold the window up at every selection. Such a text is shown by its
// beginning, read-only, and the edit still stands for the whole of it.

#include <QLineEdit>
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

 private:
  std::string whole_;
  bool shortened_ = false;
};

}  // namespace morvik
