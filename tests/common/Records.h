#pragma once
// Component records as the tests need them: a shelf entry, a two-point part, an
// integrated circuit and legs in a row. Each sets only what it names; a test that
// needs more sets the field itself on the returned record.

#include <cstdint>
#include <string>
#include <utility>

#include "board/Talkatresz.h"

namespace morvik::test {

// A catalogue entry as it stands on the shelf: nothing placed yet.
inline Talkatresz shelfEntry(std::string nev, std::string tipus, std::string betujel, int32_t ketpontos,
                             int32_t labak = 0, int32_t szelesseg = 0) {
  Talkatresz r;
  r.nev = std::move(nev);
  r.tipus = std::move(tipus);
  r.betujel = std::move(betujel);
  r.ketpontos = ketpontos;
  r.labak = labak;
  r.szelesseg = szelesseg;
  return r;
}

// A placed part with two ends, from hole a to hole b.
inline Talkatresz twoPoint(std::string tipus, TPoint a, TPoint b, std::string nev2 = {}, int32_t ketpontos = 1) {
  Talkatresz r;
  r.tipus = std::move(tipus);
  r.pont[0] = a;
  r.pont[1] = b;
  r.maxpont = 2;
  r.ketpontos = ketpontos;
  r.nev2 = std::move(nev2);
  return r;
}

// Lays out r.labak legs in two rows rowsApart rows apart, the first row from hole
// (col, row) rightwards, in the slot order the editor uses.
inline void layTwoRows(Talkatresz& r, int32_t col, int32_t row, int32_t rowsApart) {
  const int32_t n = r.labak / 2;
  for (int32_t k = 0; k < n && k < kPointSlots; ++k) r.pont[k] = {col + k, row};
  for (int32_t k = 0; k < n && n + k < kPointSlots; ++k) r.pont[n + k] = {col + k, row + rowsApart};
  r.maxpont = r.labak;
}

// A placed integrated circuit whose first leg is in hole (col, row).
inline Talkatresz ic(int32_t col, int32_t row, int32_t labak, int32_t szelesseg, std::string nev = {},
                     std::string nev2 = {}) {
  Talkatresz r;
  r.tipus = "ic";
  r.nev = std::move(nev);
  r.nev2 = std::move(nev2);
  r.labak = labak;
  r.szelesseg = szelesseg;
  layTwoRows(r, col, row, szelesseg);
  return r;
}

// A placed part with its legs in a row, from hole (col, row) rightwards.
inline Talkatresz inRow(int32_t col, int32_t row, int32_t labak, std::string nev2 = {}, std::string nev = {}) {
  Talkatresz r;
  r.tipus = "sor";
  r.nev = std::move(nev);
  r.nev2 = std::move(nev2);
  r.labak = labak;
  for (int32_t k = 0; k < labak && k < kPointSlots; ++k) r.pont[k] = {col + k, row};
  r.maxpont = labak;
  return r;
}

}  // namespace morvik::test
