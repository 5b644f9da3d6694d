#pragma once
// Which legs the board joins. The copper runs in strips: one column within a band of
// three rows (band b holds rows 3b to 3b + 2) of the drawn board. Every hole of a
// strip is joined, and a wire ("vezetek") joins the strips of its two ends. A wire
// is a conductor, not a part, so its ends are not legs.

#include <cstdint>
#include <span>
#include <vector>

#include "board/Talkatresz.h"

namespace morvik {

constexpr int kRowsPerStrip = 3;

struct Leg {
  int32_t component = 0;  // index into the placed list
  int32_t slot = 0;       // 0-based; shown 1-based
  TPoint hole;
};

struct Net {
  std::vector<Leg> legs;  // in placed order, then slot order
};

// The strip under a hole (band * kBoardColumns + column), or -1 off the drawn board.
int32_t stripOf(const TPoint& hole);

// Every group of joined strips holding two or more legs, ordered by their first leg.
// A leg off the drawn board touches no strip and so stands alone.
std::vector<Net> findNets(std::span<const Talkatresz> placed);

}  // namespace morvik
