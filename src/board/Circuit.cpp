/*
 * Keeps the last computed connectivity, shorts and netlist check, and rebuilds them together when
 * the placed list's version differs or a setter has marked them stale.
 */
#include "board/Circuit.h"

#include <atomic>

namespace morvik {
namespace {

// Unique among all caches, so a picture keyed by it never mistakes one for another.
std::atomic<uint64_t> lastVersion{0};

}  // namespace

const CircuitFacts& CircuitCache::facts(const BoardState& state) {
  if (facts_ && !stale_ && state.placedVersion() == placedVersion_) return *facts_;
  const std::span<const Talkatresz> placed = state.placedComponents();
  // Built aside and stored only when complete, so an exception leaves the old facts and version in
  // place. Storing it destroys the previous facts, ending references returned earlier.
  auto made = std::make_unique<CircuitFacts>(placed);
  made->shorts = findShorts(placed, made->board);
  made->check = checkAgainstNetlist(placed, made->board, {netlist(), offBoard_});
  facts_ = std::move(made);
  placedVersion_ = state.placedVersion();
  stale_ = false;
  version_ = ++lastVersion;
  return *facts_;
}

void CircuitCache::setOffBoard(std::vector<std::string> offBoard) {
  offBoard_ = std::move(offBoard);
  stale_ = true;
}

void CircuitCache::setNetlist(std::optional<Netlist> netlist, std::vector<std::string> offBoard) {
  netlist_ = std::move(netlist);
  offBoard_ = std::move(offBoard);
  stale_ = true;
}

}  // namespace morvik
