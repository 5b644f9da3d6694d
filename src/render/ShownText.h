#pragma once
// A text in the board picture shows no further than the picture's right edge.
// Laying out the rest would cost time and memory in proportion to the text's
// length (a file may hold a name of many megabytes) and change no pixel, so only
// the beginning that can show is converted, measured and drawn.

#include <QString>
#include <cstddef>
#include <string_view>

class QFontMetrics;

namespace morvik {

// More characters than a picture can show: every character of the code page but
// line breaks, form feeds and soft hyphens moves the next one on by at least a
// pixel, and no picture is this wide.
inline constexpr std::size_t kLongestShownText = 4096;
// How far a text is looked through for them; only a text made to hide its letters
// behind this many characters that take no room would show less than it holds.
inline constexpr std::size_t kLongestScannedText = 16 * kLongestShownText;

// Whether a code page 1250 character takes no room in the picture's face.
bool takesNoRoom(char byte);

// The beginning of a code page 1250 text that a picture can show: up to
// kLongestShownText characters that take room, with the ones between them that do not.
std::string_view shownBytes(std::string_view bytes);

// The beginning of `text` that holds all of it that can show within `room` pixels
// of where it starts: the whole text when it fits, otherwise a beginning whose
// advance reaches a margin past the room, so that a glyph overhanging its
// neighbours shows as it does in the whole text. Measured in growing pieces,
// never more than a few times what can show.
QString visiblePart(const QFontMetrics& metrics, const QString& text, qreal room);

}  // namespace morvik
