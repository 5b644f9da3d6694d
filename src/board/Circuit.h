#pragma once
// What the board's copper makes of the placed parts, worked out once per change and
// shared by everyone who shows it: the picture's net highlight and short marks, the
// status line, the check page and mrvtool. None of it depends on the pointer, so a
// pointer movement finds it made.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardState.h"
#include "board/NetlistCheck.h"
#include "board/Nets.h"

namespace morvik {

struct CircuitFacts {
  explicit CircuitFacts(std::span<const Talkatresz> placed) : board(placed) {}
  Connectivity board;
  std::vector<ShortedPart> shorts;
  NetlistCheck check;  // no differences and no nets without a netlist
};

class CircuitCache {
 public:
  // The facts of the board's placed list as it is now, worked out again only when
  // the list or the netlist changed since the last call.
  const CircuitFacts& facts(const BoardState& state);
  // A new value whenever the facts may have changed, unique among all caches; 0
  // before the first call.
  uint64_t version() const { return version_; }

  // The netlist the board is held against (none: no check) and its parts marked
  // off the board.
  void setNetlist(std::optional<Netlist> netlist, std::vector<std::string> offBoard);
  // The parts marked off the board, for the same netlist.
  void setOffBoard(std::vector<std::string> offBoard);
  const Netlist* netlist() const { return netlist_ ? &*netlist_ : nullptr; }
  const std::vector<std::string>& offBoard() const { return offBoard_; }

 private:
  std::unique_ptr<CircuitFacts> facts_;
  uint64_t placedVersion_ = 0;
  bool stale_ = true;
  uint64_t version_ = 0;
  std::optional<Netlist> netlist_;
  std::vector<std::string> offBoard_;
};

}  // namespace morvik
