/*
 * Keeps a private copy of the board and turns each difference from it into a step that can be laid
 * over the copy in either direction. Recording compares the placed list and the hole owners with
 * the copy, stores what differs and brings the copy up to date. Undoing and redoing change the
 * copy first and then write all of it into the board. A step holds list indexes, so it fits only
 * the state it was made from: the copy, the deque and the done count have to move together.
 */
#include "board/History.h"

#include <algorithm>
#include <utility>

namespace morvik {

namespace {

// Holes are numbered column by column, so hole kGridSize + 2 is column 1, row 2.
int32_t holeColumn(size_t hole) { return static_cast<int32_t>(hole / static_cast<size_t>(kGridSize)); }
int32_t holeRow(size_t hole) { return static_cast<int32_t>(hole % static_cast<size_t>(kGridSize)); }

// Owners are -1 or an index below kMaxPlaced, so they fit in 16 bits.
int16_t ownerAt(const BoardState& state, size_t hole) {
  return static_cast<int16_t>(state.owner(holeColumn(hole), holeRow(hole)));
}

size_t textBytes(const std::string& text) {
  // Short texts live inside the string object itself.
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

size_t recordBytes(const Talkatresz& rec) {
  return sizeof(Talkatresz) + textBytes(rec.nev) + textBytes(rec.tipus) + textBytes(rec.betujel) + textBytes(rec.me) +
         textBytes(rec.nev2) + textBytes(rec.forgatas);
}

}  // namespace

// A depth of 0 becomes 1; otherwise record() would drop the very step it had just stored.
History::History(size_t depth) : depth_(std::max<size_t>(depth, 1)) { owners_.fill(-1); }

void History::reset(const BoardState& state) {
  steps_.clear();
  done_ = 0;
  const auto placed = state.placedComponents();
  placed_.assign(placed.begin(), placed.end());
  for (size_t hole = 0; hole < kHoles; ++hole) owners_[hole] = ownerAt(state, hole);
  filename_ = state.filename;
}

bool History::changed(const BoardState& state) const {
  const auto placed = state.placedComponents();
  // The form with both ends also compares the lengths, so a longer or shorter list counts as
  // changed.
  if (!std::equal(placed.begin(), placed.end(), placed_.begin(), placed_.end())) return true;
  for (size_t hole = 0; hole < kHoles; ++hole)
    if (owners_[hole] != ownerAt(state, hole)) return true;
  return false;
}

bool History::record(const BoardState& state, const SidePanel& before, const SidePanel& after) {
  const auto now = state.placedComponents();
  const size_t oldCount = placed_.size();
  const size_t newCount = now.size();
  // The records both lists begin and end with are kept; only what lies between
  // them is stored (one record for a placement, a deletion or a typed text).
  size_t prefix = 0;
  while (prefix < oldCount && prefix < newCount && placed_[prefix] == now[prefix]) ++prefix;
  size_t suffix = 0;
  // The bounds keep the suffix from overlapping the prefix. When two equal records become three,
  // the prefix takes 2, the suffix is held to 0, and one record is stored as inserted at index 2.
  while (suffix < oldCount - prefix && suffix < newCount - prefix &&
         placed_[oldCount - 1 - suffix] == now[newCount - 1 - suffix])
    ++suffix;

  Step step;
  for (size_t hole = 0; hole < kHoles; ++hole) {
    const int16_t owner = ownerAt(state, hole);
    if (owner != owners_[hole]) step.owners.push_back({static_cast<uint16_t>(hole), owners_[hole], owner});
  }
  if (prefix == oldCount && prefix == newCount && step.owners.empty()) {
    // The new name is taken over even without a step, so a later step does not count the renaming
    // as its own.
    filename_ = state.filename;
    return false;
  }
  step.fileBefore = std::exchange(filename_, state.filename);
  step.fileAfter = state.filename;
  step.owners.shrink_to_fit();

  const auto at = static_cast<std::ptrdiff_t>(prefix);
  step.at = static_cast<int32_t>(prefix);
  step.removed.assign(placed_.begin() + at, placed_.end() - static_cast<std::ptrdiff_t>(suffix));
  step.inserted.assign(now.begin() + at, now.end() - static_cast<std::ptrdiff_t>(suffix));
  step.before = before;
  step.after = after;
  // The copy is changed only now, because the differences above were all taken against its old
  // contents.
  apply(step, true);

  // Undone steps go, since they no longer fit the copy just changed.
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back(std::move(step));
  ++done_;
  if (steps_.size() > depth_) {
    steps_.pop_front();
    // The oldest step left the front, so every index moved down by one.
    --done_;
  }
  return true;
}

SidePanel History::undo(BoardState& state) {
  if (!canUndo()) return {};
  const Step& step = steps_[--done_];
  apply(step, false);
  restore(state, step.before.selected);
  if (step.fileBefore != step.fileAfter) state.filename = step.fileBefore;
  filename_ = state.filename;
  return step.before;
}

SidePanel History::redo(BoardState& state) {
  if (!canRedo()) return {};
  const Step& step = steps_[done_++];
  apply(step, true);
  restore(state, step.after.selected);
  if (step.fileBefore != step.fileAfter) state.filename = step.fileAfter;
  filename_ = state.filename;
  return step.after;
}

void History::apply(const Step& step, bool forwards) {
  const std::vector<Talkatresz>& out = forwards ? step.removed : step.inserted;
  const std::vector<Talkatresz>& in = forwards ? step.inserted : step.removed;
  const auto first = placed_.begin() + step.at;
  // erase returns the place after the removed records, which is where the others belong; step.at
  // is therefore valid in both directions.
  placed_.insert(placed_.erase(first, first + static_cast<std::ptrdiff_t>(out.size())), in.begin(), in.end());
  for (const OwnerChange& change : step.owners) owners_[change.hole] = forwards ? change.after : change.before;
}

void History::restore(BoardState& state, int32_t selected) const {
  state.uj();
  for (const Talkatresz& rec : placed_) state.appendPlaced(rec);
  // Only owned holes are written, so this relies on uj() having freed the rest.
  for (size_t hole = 0; hole < kHoles; ++hole)
    if (owners_[hole] != -1) state.setOwner(holeColumn(hole), holeRow(hole), owners_[hole]);
  state.selected = selected;
}

size_t History::stepBytes() const {
  size_t bytes = 0;
  for (const Step& step : steps_) {
    bytes += sizeof(Step) + step.owners.capacity() * sizeof(OwnerChange);
    // Counts just the unused slots: with capacity 4 and size 3, one record's size is added here
    // and three by recordBytes.
    bytes += (step.removed.capacity() - step.removed.size() + step.inserted.capacity() - step.inserted.size()) *
             sizeof(Talkatresz);
    for (const Talkatresz& rec : step.removed) bytes += recordBytes(rec);
    for (const Talkatresz& rec : step.inserted) bytes += recordBytes(rec);
    bytes +=
        textBytes(step.before.nev) + textBytes(step.before.me) + textBytes(step.after.nev) + textBytes(step.after.me);
    bytes += textBytes(step.fileBefore) + textBytes(step.fileAfter);
  }
  return bytes;
}

}  // namespace morvik
