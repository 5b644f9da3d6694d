#include "base/Cp1250.h"

#include <array>

#include "base/InputFile.h"

namespace morvik {

namespace {

// Characters of bytes 0x80..0xFF. The five bytes the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) map to the C1 controls of the same value.
// Eight bytes a row.
// clang-format off
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
// clang-format on

constexpr std::array<unsigned char, 256> makeLowerTable() {
  std::array<unsigned char, 256> t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<unsigned char>(i);
  for (size_t c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 0x20);
  // Š Ś Ť Ž Ź
  for (size_t c : {0x8Au, 0x8Cu, 0x8Du, 0x8Eu, 0x8Fu}) t[c] = static_cast<unsigned char>(c + 0x10);
  t[0xA3] = 0xB3;  // Ł
  t[0xA5] = 0xB9;  // Ą
  t[0xAA] = 0xBA;  // Ş
  t[0xAF] = 0xBF;  // Ż
  t[0xBC] = 0xBE;  // Ľ
  // Ŕ..Ţ, except × at D7, whose partner position holds ÷
  for (size_t c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) t[c] = static_cast<unsigned char>(c + 0x20);
  return t;
}

constexpr auto kLower = makeLowerTable();

unsigned char asciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c; }

template <typename Fold>
bool sameText(std::string_view a, std::string_view b, Fold fold) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

char16_t cp1250ToUnicode(unsigned char byte) { return byte < 0x80 ? char16_t(byte) : kHigh[byte - 0x80]; }

char unicodeToCp1250(char16_t ch) {
  if (ch < 0x80) return static_cast<char>(ch);
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == ch) return static_cast<char>(0x80 + i);
  return '?';
}

namespace {

// The length of the UTF-8 sequence at text[i] and its character, or 0 when no
// valid sequence starts there (a stray or missing continuation byte, an overlong
// form, a surrogate, a character above U+10FFFF).
size_t utf8Sequence(std::string_view text, size_t i, char32_t& ch) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    ch = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    ch = lead & 0x1Fu;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    ch = lead & 0x0Fu;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    ch = lead & 0x07u;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80) return 0;
    ch = (ch << 6) | (byte(i + k) & 0x3Fu);
  }
  if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool utf8ToCp1250InPlace(std::string& text) {
  const size_t start = text.size() - withoutByteOrderMark(text).size();
  bool beyondAscii = false;
  char32_t ch = 0;
  for (size_t i = start; i < text.size();) {
    const size_t length = utf8Sequence(text, i, ch);
    if (length == 0) return false;
    beyondAscii = beyondAscii || length > 1;
    i += length;
  }
  if (!beyondAscii && start == 0) return false;
  // Every character takes one byte, never more than its sequence did: written over
  // the part already read.
  size_t out = 0;
  for (size_t i = start; i < text.size();) {
    i += utf8Sequence(text, i, ch);
    text[out++] = ch <= 0xFFFF ? unicodeToCp1250(static_cast<char16_t>(ch)) : '?';
  }
  text.resize(out);
  return true;
}

unsigned char cp1250Lower(unsigned char c) { return kLower[c]; }

std::string cp1250LowerText(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(kLower[static_cast<unsigned char>(ch)]);
  return out;
}

bool sameTextCp1250(std::string_view a, std::string_view b) { return sameText(a, b, cp1250Lower); }

bool sameTextAscii(std::string_view a, std::string_view b) { return sameText(a, b, asciiLower); }

std::string cp1250ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    // The code page's characters all lie in the basic plane: at most three bytes.
    const char16_t ch = cp1250ToUnicode(static_cast<unsigned char>(b));
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (ch >> 12));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

}  // namespace morvik
