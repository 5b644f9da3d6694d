#pragma once
// Which legs the board joins. Every hole of a strip (board/Strips.h) is joined, and a
// wire ("vezetek") joins the strips of its two ends. A wire is a conductor, not a
// part, so its ends are not legs.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/Strips.h"
#include "board/Talkatresz.h"

namespace morvik {

struct Leg {
  int32_t component = 0;  // index into the placed list
  int32_t slot = 0;       // 0-based; shown 1-based
  TPoint hole;
};

struct Net {
  std::vector<Leg> legs;  // in placed order, then slot order
};

bool isWire(const Talkatresz& rec);

// The strips joined into nets by the wires of a board, each net named by the lowest
// strip in it, with the number of legs standing in each.
class Connectivity {
 public:
  explicit Connectivity(std::span<const Talkatresz> placed);

  // The net of a strip; -1 for no strip (-1).
  int32_t netOfStrip(int32_t strip) const { return strip < 0 ? -1 : net_[static_cast<size_t>(strip)]; }
  // The net under a hole; -1 off the drawn board.
  int32_t netAt(int32_t col, int32_t row) const { return netOfStrip(stripOf(col, row)); }
  int32_t netAt(const TPoint& hole) const { return netAt(hole.x, hole.y); }
  // Legs standing in the net's strips; 0 for -1.
  int32_t legCount(int32_t net) const { return net < 0 ? 0 : legs_[static_cast<size_t>(net)]; }

 private:
  std::array<int32_t, kStrips> net_{};
  std::array<int32_t, kStrips> legs_{};
};

// Every group of joined strips holding two or more legs, ordered by their first leg.
// A leg off the drawn board touches no strip and so stands alone.
std::vector<Net> findNets(std::span<const Talkatresz> placed);

// Two or more legs of one component on one net: the part is shorted by the board.
struct ShortedPart {
  int32_t component = 0;
  std::vector<int32_t> legs;  // slots of the legs on that net, in slot order
};

// Every short, in placed order; a component with two shorted nets has two, in the
// order of their first legs.
std::vector<ShortedPart> findShorts(std::span<const Talkatresz> placed);
// The same on the board's nets as already worked out.
std::vector<ShortedPart> findShorts(std::span<const Talkatresz> placed, const Connectivity& board);

}  // namespace morvik
