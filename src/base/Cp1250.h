#pragma once
// Code page 1250, the Central European code page that every text of the files is
// kept in: which character each byte stands for, and which bytes are the two cases
// of one letter (Á/á, Ő/ő, Š/š, Ł/ł, ...), whatever locale the process runs under.

#include <string>
#include <string_view>

namespace morvik {

// The Unicode character of a byte. The five bytes the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) stand for the C1 controls of the same value.
char16_t cp1250ToUnicode(unsigned char byte);
// The byte of a character of the basic plane, or '?' for one the code page lacks.
char unicodeToCp1250(char16_t ch);
// The text in UTF-8, every byte as the character it stands for.
std::string cp1250ToUtf8(std::string_view bytes);
// When text is valid UTF-8 with a leading byte-order mark or a character beyond
// ASCII, turns it into code page 1250 in place, without the mark, every
// character the code page lacks as '?', and returns true. Any other text, code page
// 1250 above all, is left as it is (false): no such text is valid UTF-8 but by a
// rare chance, since its accented letters stand alone between ASCII bytes.
bool utf8ToCp1250InPlace(std::string& text);

// The lower-case form of a code page 1250 letter; other bytes unchanged.
unsigned char cp1250Lower(unsigned char c);
// The text with every code page 1250 letter in lower case.
std::string cp1250LowerText(std::string_view text);

// Equal without regard to the case of any code page 1250 letter.
bool sameTextCp1250(std::string_view a, std::string_view b);
// Equal without regard to the case of the letters A to Z only.
bool sameTextAscii(std::string_view a, std::string_view b);

}  // namespace morvik
