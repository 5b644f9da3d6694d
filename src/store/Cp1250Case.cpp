/*
 * Folds case through one 256-entry table built at compile time, so the process locale has no say
 * in the result. Both comparisons run the same loop and differ only in the folding function they
 * hand it.
 */
#include "Cp1250Case.h"

#include <array>

namespace morvik {

namespace {

constexpr std::array<unsigned char, 256> makeLowerTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 0x20);
  // Š Ś Ť Ž Ź
  for (int c : {0x8A, 0x8C, 0x8D, 0x8E, 0x8F}) t[c] = static_cast<unsigned char>(c + 0x10);
  // The distance varies here, 0x10 for 0xA3 but 0x14 for 0xA5 and 2 for 0xBC, so each pair is
  // written out.
  t[0xA3] = 0xB3;  // Ł
  t[0xA5] = 0xB9;  // Ą
  t[0xAA] = 0xBA;  // Ş
  t[0xAF] = 0xBF;  // Ż
  t[0xBC] = 0xBE;  // Ľ
  // Ŕ..Ţ, except × at D7, whose partner position holds ÷
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) t[c] = static_cast<unsigned char>(c + 0x20);
  return t;
}

constexpr auto kLower = makeLowerTable();

unsigned char asciiLower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c;
}

template <typename Fold>
bool sameText(std::string_view a, std::string_view b, Fold fold) {
  // Folding maps one byte to one byte, so texts of unequal length cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

unsigned char cp1250Lower(unsigned char c) { return kLower[c]; }

std::string cp1250LowerText(std::string_view text) {
  std::string out(text);
  // Without the unsigned cast, bytes from 0x80 up could become negative indexes where char is
  // signed.
  for (char& ch : out) ch = static_cast<char>(kLower[static_cast<unsigned char>(ch)]);
  return out;
}

bool sameTextCp1250(std::string_view a, std::string_view b) { return sameText(a, b, cp1250Lower); }

bool sameTextAscii(std::string_view a, std::string_view b) { return sameText(a, b, asciiLower); }

}  // namespace morvik
