/*
 * Finds which legs the board connects by merging strips of holes. Wires are taken first, each
 * joining the strips under its two ends. Only then are the other components' legs grouped by the
 * root of their strip, because a root is final only once every wire has been joined.
 */
#include "mrvtool/Nets.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

#include "board/BoardState.h"

namespace morvik {

namespace {

constexpr int kStrips = (kBoardRows / kRowsPerStrip) * kBoardColumns;

// A union-find over strip numbers: strips are connected when they lead to the same root.
class StripUnion {
 public:
  StripUnion() { std::iota(parent_.begin(), parent_.end(), 0); }
  int32_t root(int32_t s) {
    while (parent(s) != s) {
      // Each strip passed is pointed at its grandparent, which shortens later walks.
      parent(s) = parent(parent(s));
      s = parent(s);
    }
    return s;
  }
  void join(int32_t a, int32_t b) {
    a = root(a);
    b = root(b);
    // The lower strip stays the root, so the result does not hang on the wires' order.
    if (a != b) parent(std::max(a, b)) = std::min(a, b);
  }

 private:
  int32_t& parent(int32_t s) { return parent_[static_cast<size_t>(s)]; }

  std::array<int32_t, kStrips> parent_{};
};

bool isWire(const Talkatresz& rec) { return rec.tipus == "vezetek"; }

// The count comes from the record, so it is held to the slots that `pont` has.
int32_t usedSlots(const Talkatresz& rec) { return std::clamp<int32_t>(rec.maxpont, 0, kPointSlots); }

}  // namespace

int32_t stripOf(const TPoint& hole) {
  // Checked before dividing, since row -1 / 3 is 0 and would pass for the first band.
  if (hole.x < 0 || hole.x >= kBoardColumns || hole.y < 0 || hole.y >= kBoardRows) return -1;
  // Row 4, column 10 lies in band 4 / 3 = 1, giving kBoardColumns + 10.
  return (hole.y / kRowsPerStrip) * kBoardColumns + hole.x;
}

std::vector<Net> findNets(std::span<const Talkatresz> placed) {
  StripUnion strips;
  for (const Talkatresz& rec : placed) {
    if (!isWire(rec) || usedSlots(rec) < 2) continue;
    const int32_t a = stripOf(rec.pont[0]);
    const int32_t b = stripOf(rec.pont[1]);
    if (a >= 0 && b >= 0) strips.join(a, b);
  }

  // Keyed by the first leg's position in the walk, so groups come out in leg order.
  std::map<int32_t, size_t> groupOfRoot;
  std::vector<Net> groups;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Talkatresz& rec = placed[i];
    if (isWire(rec)) continue;
    for (int32_t slot = 0; slot < usedSlots(rec); ++slot) {
      const Leg leg{static_cast<int32_t>(i), slot, rec.pont[slot]};
      const int32_t strip = stripOf(leg.hole);
      if (strip < 0) {
        groups.push_back(Net{{leg}});
        continue;
      }
      // A new root is given the index of the group appended just below.
      const auto [at, fresh] = groupOfRoot.try_emplace(strips.root(strip), groups.size());
      if (fresh) groups.emplace_back();
      groups[at->second].legs.push_back(leg);
    }
  }
  // Removed only now, because the map's indices must hold during the walk.
  std::erase_if(groups, [](const Net& n) { return n.legs.size() < 2; });
  return groups;
}

}  // namespace morvik
