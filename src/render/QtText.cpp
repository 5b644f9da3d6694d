#include "render/QtText.h"

#include "base/Cp1250.h"

namespace morvik {

QString fromCp1250(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (char b : bytes) *out++ = QChar(cp1250ToUnicode(static_cast<unsigned char>(b)));
  return text;
}

std::string toCp1250(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    // A character outside the basic plane is one unit of the code page's "?", not two.
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    bytes.push_back(ch.isSurrogate() ? '?' : unicodeToCp1250(ch.unicode()));
  }
  return bytes;
}

QString qtText(const Message& message) { return QString::fromStdString(text(message)); }

}  // namespace morvik
