/*
 * Stores the hole grid, placed list and shelf in fixed arrays, and stamps the list and the holes
 * with separate version numbers as they are written. Holes refer to components by list index, but
 * neither side updates the other, so callers must keep the two in step.
 */
#include "board/BoardState.h"

#include <algorithm>
#include <atomic>

namespace morvik {
namespace {

// Shared by all boards and incremented before use, so no stamp is 0 or handed out twice.
std::atomic<uint64_t> lastVersion{0};

}  // namespace

void BoardState::placedChanging() { placedVersion_ = ++lastVersion; }
void BoardState::holesChanging() { holesVersion_ = ++lastVersion; }

BoardState::BoardState() { formCreate(); }

void BoardState::formCreate() {
  firstactivate = true;
  for (int c = 0; c < kGridSize; ++c)
    for (int r = 0; r < kGridSize; ++r) holeAt(c, r) = THole{c, r, -1};
  placedcount_ = 0;
  placedChanging();
  holesChanging();
  tool.tipus.clear();
  firstcol = -1;
  selected = -1;
  group.clear();
  floating.clear();
  cursorcol = cursorrow = -1;
  bandcol = bandrow = -1;
}

void BoardState::uj() {
  for (auto& column : holes_)
    for (auto& h : column) h.owner = -1;
  placedcount_ = 0;
  group.clear();
  placedChanging();
  holesChanging();
}

const THole* BoardState::hole(int32_t col, int32_t row) const { return inGrid(col, row) ? &holeAt(col, row) : nullptr; }

bool BoardState::setOwner(int32_t col, int32_t row, int32_t owner) {
  if (!inGrid(col, row)) return false;
  holeAt(col, row).owner = owner;
  holesChanging();
  return true;
}

Talkatresz* BoardState::placedAt(int32_t index) {
  // Stamped even for a mere lookup, because the caller may write through the pointer. Readers use
  // the const overload, which leaves the version alone and spares a needless rework.
  placedChanging();
  return index >= 0 && index < placedcount_ ? &placed_[static_cast<size_t>(index)] : nullptr;
}

const Talkatresz* BoardState::placedAt(int32_t index) const {
  return index >= 0 && index < placedcount_ ? &placed_[static_cast<size_t>(index)] : nullptr;
}

bool BoardState::appendPlaced(const Talkatresz& rec) {
  if (placedFull()) return false;
  placed_[static_cast<size_t>(placedcount_++)] = rec;
  placedChanging();
  return true;
}

// Hole owners are not adjusted here: the caller frees the removed component's holes beforehand and
// lowers every higher owner by one afterwards.
bool BoardState::removePlaced(int32_t index) {
  if (index < 0 || index >= placedcount_) return false;
  const auto first = placed_.begin() + index;
  std::move(first + 1, placed_.begin() + placedcount_, first);
  --placedcount_;
  placedChanging();
  return true;
}

const Talkatresz& BoardState::shelfitem(int32_t n) const {
  static const Talkatresz empty;
  return n >= 0 && n < kShelfEntries ? shelfitems_[static_cast<size_t>(n)] : empty;
}

bool BoardState::setShelfitem(int32_t n, const Talkatresz& rec) {
  if (n < 0 || n >= kShelfEntries) return false;
  shelfitems_[static_cast<size_t>(n)] = rec;
  return true;
}

}  // namespace morvik
