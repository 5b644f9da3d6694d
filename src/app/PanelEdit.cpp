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
  setText(fromCp1250(std::string_view(text).substr(0, static_cast<size_t>(kLongest))) + QChar(0x2026));
  setCursorPosition(0);
}

std::string PanelEdit::bytes() const { return shortened_ ? whole_ : toCp1250(text()); }

}  // namespace morvik
