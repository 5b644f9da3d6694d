#include "app/PanelEdit.h"

#include <limits>
#include <string_view>

#include "render/QtText.h"

namespace morvik {

PanelEdit::PanelEdit(QWidget* parent) : QLineEdit(parent) {
  // Texts typed or pasted here may grow past kLongest; never cut them.
  setMaxLength(std::numeric_limits<int>::max());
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
    return;
  }
  whole_ = text;
  setToolTip(QStringLiteral("Túl hosszú szöveg (%1 karakter): csak az eleje látható, itt nem szerkeszthető.")
                 .arg(text.size()));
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
