/*
 * Strips are joined by a union-find over their numbers, and component legs are then grouped or
 * checked by the result. The Connectivity constructor stores each strip's root once, so later
 * lookups are plain array reads. findNets and findShorts take their nets from such an object, skip
 * wires and look only at a record's used slots.
 */
#include "board/Nets.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "board/Kinds.h"

namespace morvik {

namespace {

int32_t usedSlots(const Talkatresz& rec) { return std::clamp<int32_t>(rec.maxpont, 0, kPointSlots); }

// Climbs to the strip that is its own parent, pointing visited strips at their grandparents on the
// way so that later climbs are shorter.
int32_t root(std::array<int32_t, kStrips>& parent, int32_t s) {
  while (parent[static_cast<size_t>(s)] != s) {
    int32_t& up = parent[static_cast<size_t>(s)];
    up = parent[static_cast<size_t>(up)];
    s = up;
  }
  return s;
}

}  // namespace

bool isWire(const Talkatresz& rec) { return kindOf(rec).wire; }

Connectivity::Connectivity(std::span<const Talkatresz> placed) {
  std::array<int32_t, kStrips> parent{};
  std::iota(parent.begin(), parent.end(), 0);
  for (const Talkatresz& rec : placed) {
    if (!isWire(rec) || usedSlots(rec) < 2) continue;
    const int32_t a = stripOf(rec.pont[0]);
    const int32_t b = stripOf(rec.pont[1]);
    // A wire with an end off the board joins nothing; -1 must not reach the parent table as an
    // index.
    if (a < 0 || b < 0) continue;
    const int32_t ra = root(parent, a);
    const int32_t rb = root(parent, b);
    // The lower strip stays the root, so a net's name does not hang on the wires' order.
    if (ra != rb) parent[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
  }
  // Wires 5-9 and then 3-9 hang 9 under 5 and 5 under 3, so strips 3, 5 and 9 all store net 3.
  for (int32_t s = 0; s < kStrips; ++s) net_[static_cast<size_t>(s)] = root(parent, s);
  // Legs are counted only now because netAt reads the finished net_ table.
  for (const Talkatresz& rec : placed) {
    if (isWire(rec)) continue;
    for (int32_t slot = 0; slot < usedSlots(rec); ++slot) {
      const int32_t net = netAt(rec.pont[slot]);
      if (net >= 0) ++legs_[static_cast<size_t>(net)];
    }
  }
}

std::vector<Net> findNets(std::span<const Talkatresz> placed) {
  const Connectivity board(placed);
  // Keyed by the first leg's position in the walk, so groups come out in leg order.
  std::map<int32_t, size_t> groupOfNet;
  std::vector<Net> groups;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Talkatresz& rec = placed[i];
    if (isWire(rec)) continue;
    for (int32_t slot = 0; slot < usedSlots(rec); ++slot) {
      const Leg leg{static_cast<int32_t>(i), slot, rec.pont[slot]};
      const int32_t net = board.netAt(leg.hole);
      if (net < 0) {
        groups.push_back(Net{{leg}});
        continue;
      }
      const auto [at, fresh] = groupOfNet.try_emplace(net, groups.size());
      if (fresh) groups.emplace_back();
      groups[at->second].legs.push_back(leg);
    }
  }
  // Lone legs go only after the walk: groupOfNet holds positions in groups, which an earlier erase
  // would shift.
  std::erase_if(groups, [](const Net& n) { return n.legs.size() < 2; });
  return groups;
}

std::vector<ShortedPart> findShorts(std::span<const Talkatresz> placed) {
  return findShorts(placed, Connectivity(placed));
}

std::vector<ShortedPart> findShorts(std::span<const Talkatresz> placed, const Connectivity& board) {
  std::vector<ShortedPart> shorts;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Talkatresz& rec = placed[i];
    if (isWire(rec)) continue;
    // At most eleven legs: a pairwise walk is cheaper than any map.
    std::array<bool, kPointSlots> taken{};
    for (int32_t first = 0; first < usedSlots(rec); ++first) {
      const int32_t net = board.netAt(rec.pont[first]);
      // Skips legs already listed with an earlier one. With slots 0 and 2 on one net and 1 and 3
      // on another, the result is {0, 2} and {1, 3}.
      if (net < 0 || taken[static_cast<size_t>(first)]) continue;
      ShortedPart s{static_cast<int32_t>(i), {first}};
      for (int32_t other = first + 1; other < usedSlots(rec); ++other) {
        if (board.netAt(rec.pont[other]) != net) continue;
        s.legs.push_back(other);
        taken[static_cast<size_t>(other)] = true;
      }
      if (s.legs.size() > 1) shorts.push_back(std::move(s));
    }
  }
  return shorts;
}

}  // namespace morvik
