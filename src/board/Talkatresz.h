#pragma once
// The one component record: a catalogue entry, the tool and a placed component
// are all copies of it. Texts are code page 1250 bytes, exactly as in the files.

#include <array>
#include <cstdint>
#include <string>

namespace morvik {

constexpr int kPointSlots = 11;

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TPoint&) const = default;
};

// The point slots of a record. The record's counts (maxpont, labak) are signed
// 32-bit numbers read from files, so the slots are indexed by them directly;
// callers keep the index within 0..kPointSlots-1.
struct TPointSlots : std::array<TPoint, kPointSlots> {
  using Base = std::array<TPoint, kPointSlots>;
  using Base::operator[];
  TPoint& operator[](int32_t k) { return Base::operator[](static_cast<size_t>(k)); }
  const TPoint& operator[](int32_t k) const { return Base::operator[](static_cast<size_t>(k)); }
  bool operator==(const TPointSlots&) const = default;
};

struct Talkatresz {
  std::string nev;        // type name, shown on the shelf and on an "ic"
  TPointSlots pont{};     // legs or ends, in slot order
  int32_t maxpont = 0;    // slots of pont in use, from slot 0
  std::string tipus;      // kind; empty only in the tool (select tool)
  int32_t labak = 0;      // legs of an integrated circuit
  int32_t szelesseg = 0;  // rows between the two leg rows of an "ic"
  int32_t ketpontos = 0;  // 1: two clicks, 0: one click, else never placed
  int32_t maxhossz = 0;   // carried, unused
  std::string betujel;    // designator prefix
  std::string me;         // quantity text
  std::string nev2;       // designator
  std::string forgatas;   // carried, unused
  int32_t irany = 0;      // carried, unused

  bool operator==(const Talkatresz&) const = default;
};

}  // namespace morvik
