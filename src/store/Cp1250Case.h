#pragma once
// Letter case of code page 1250 text, for names that match without regard to case.
// The texts are Central European code page 1250 bytes, so the case pairs are those of
// that code page (Á/á, Ő/ő, Š/š, Ł/ł, ...), whatever locale the process runs under.

#include <string>
#include <string_view>

namespace morvik {

// The lower-case form of a code page 1250 letter; other bytes unchanged.
unsigned char cp1250Lower(unsigned char c);
// The text with every code page 1250 letter in lower case.
std::string cp1250LowerText(std::string_view text);

// Equal without regard to the case of any code page 1250 letter.
bool sameTextCp1250(std::string_view a, std::string_view b);
// Equal without regard to the case of the letters A to Z only.
bool sameTextAscii(std::string_view a, std::string_view b);

}  // namespace morvik
