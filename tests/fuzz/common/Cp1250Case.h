#pragma once
// The two cases of the code page 1250 letters, written out pair by pair for the
// harnesses' models, apart from the table the program itself folds with: a model
// that borrowed the program's table could never disagree with it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fuzzmodel {

struct CasePair {
  unsigned char upper;
  unsigned char lower;
};

// Every letter of the code page that has both cases. ß (DF) and the signs × (D7)
// and ÷ (F7), which sit where a pair would, have none.
// clang-format off
inline constexpr CasePair kAccentedPairs[] = {
    {0x8A, 0x9A},  // Š š
    {0x8C, 0x9C},  // Ś ś
    {0x8D, 0x9D},  // Ť ť
    {0x8E, 0x9E},  // Ž ž
    {0x8F, 0x9F},  // Ź ź
    {0xA3, 0xB3},  // Ł ł
    {0xA5, 0xB9},  // Ą ą
    {0xAA, 0xBA},  // Ş ş
    {0xAF, 0xBF},  // Ż ż
    {0xBC, 0xBE},  // Ľ ľ
    {0xC0, 0xE0},  // Ŕ ŕ
    {0xC1, 0xE1},  // Á á
    {0xC2, 0xE2},  // Â â
    {0xC3, 0xE3},  // Ă ă
    {0xC4, 0xE4},  // Ä ä
    {0xC5, 0xE5},  // Ĺ ĺ
    {0xC6, 0xE6},  // Ć ć
    {0xC7, 0xE7},  // Ç ç
    {0xC8, 0xE8},  // Č č
    {0xC9, 0xE9},  // É é
    {0xCA, 0xEA},  // Ę ę
    {0xCB, 0xEB},  // Ë ë
    {0xCC, 0xEC},  // Ě ě
    {0xCD, 0xED},  // Í í
    {0xCE, 0xEE},  // Î î
    {0xCF, 0xEF},  // Ď ď
    {0xD0, 0xF0},  // Đ đ
    {0xD1, 0xF1},  // Ń ń
    {0xD2, 0xF2},  // Ň ň
    {0xD3, 0xF3},  // Ó ó
    {0xD4, 0xF4},  // Ô ô
    {0xD5, 0xF5},  // Ő ő
    {0xD6, 0xF6},  // Ö ö
    {0xD8, 0xF8},  // Ř ř
    {0xD9, 0xF9},  // Ů ů
    {0xDA, 0xFA},  // Ú ú
    {0xDB, 0xFB},  // Ű ű
    {0xDC, 0xFC},  // Ü ü
    {0xDD, 0xFD},  // Ý ý
    {0xDE, 0xFE},  // Ţ ţ
};
// clang-format on

// The other case of a letter; any other byte unchanged.
inline unsigned char otherCase(unsigned char c) {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<unsigned char>(i);
    for (unsigned char c = 'A'; c <= 'Z'; ++c) {
      t[c] = static_cast<unsigned char>(c - 'A' + 'a');
      t[c - 'A' + 'a'] = c;
    }
    for (const CasePair& p : kAccentedPairs) {
      t[p.upper] = p.lower;
      t[p.lower] = p.upper;
    }
    return t;
  }();
  return table[c];
}

inline bool isUpperCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return true;
  for (const CasePair& p : kAccentedPairs)
    if (c == p.upper) return true;
  return false;
}

inline unsigned char lowerCase(unsigned char c) {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) {
      const auto b = static_cast<unsigned char>(i);
      t[i] = isUpperCase(b) ? otherCase(b) : b;
    }
    return t;
  }();
  return table[c];
}

// Equal once every letter is in lower case.
inline bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerCase(static_cast<unsigned char>(a[i])) != lowerCase(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Every letter in its other case.
inline std::string caseSwapped(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(otherCase(static_cast<unsigned char>(c)));
  return r;
}

}  // namespace fuzzmodel
