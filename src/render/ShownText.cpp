#include "render/ShownText.h"

#include <QFontMetrics>
#include <algorithm>

namespace morvik {

bool takesNoRoom(char byte) { return byte == '\n' || byte == '\f' || byte == '\r' || byte == '\xAD'; }

std::string_view shownBytes(std::string_view bytes) {
  if (bytes.size() <= kLongestShownText) return bytes;
  const size_t limit = std::min(bytes.size(), kLongestScannedText);
  size_t end = 0;
  for (size_t taking = 0; end < limit && taking < kLongestShownText; ++end)
    if (!takesNoRoom(bytes[end])) ++taking;
  return bytes.substr(0, end);
}

QString visiblePart(const QFontMetrics& metrics, const QString& text, qreal room) {
  // Short texts, almost all of them, are measured once, as they always were.
  constexpr qsizetype kFirstPiece = 64;
  if (text.size() <= kFirstPiece) return text;
  // Past the room by more than any glyph reaches over its neighbour or kerning moves it.
  const qreal reach = room + 2 * std::max(metrics.maxWidth(), metrics.height());
  for (qsizetype length = kFirstPiece;; length *= 4) {
    if (length >= text.size()) return text;
    QString piece = text.first(length);
    if (metrics.horizontalAdvance(piece) >= reach) return piece;
  }
}

}  // namespace morvik
