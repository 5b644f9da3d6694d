/*
 * Rearranges placed components by working out complete new records first and committing them
 * together. A move, turn or end swap copies each chosen record, changes the copy's points and
 * hands the batch to replaceComponents, which does every check before its first write. That order
 * is what makes a refusal leave the board untouched. The selection and rubber band lookups only
 * read the board and return list indexes for these operations.
 */
#include "board/Arranging.h"

#include <algorithm>
#include <utility>

#include "board/Kinds.h"

namespace morvik {

namespace {

// A record's maxpont may exceed its slots, since a part with more legs than fit still reports its
// full leg count. Clamping keeps each loop over pont inside the array.
int32_t usedPoints(const Talkatresz& rec) { return std::clamp<int32_t>(rec.maxpont, 0, kPointSlots); }

}  // namespace

Message refusalMessage(Refusal refusal) {
  switch (refusal) {
    case Refusal::None: break;
    case Refusal::NothingSelected: return msg("arrange.nothingSelected");
    case Refusal::OffBoard: return msg("arrange.offBoard");
    case Refusal::NotTwoPoint: return msg("arrange.notTwoPoint");
    case Refusal::BoardFull: return msg("arrange.boardFull");
  }
  // None breaks out of the switch and ends here.
  return Message::value("");
}

std::string refusalText(Refusal refusal) { return text(refusalMessage(refusal)); }

bool legsOnBoard(const Talkatresz& rec) {
  // A count beyond the slots is refused rather than clamped, because the surplus legs have no
  // stored position to check. A record with no used points passes.
  if (rec.maxpont < 0 || rec.maxpont > kPointSlots) return false;
  for (int32_t k = 0; k < rec.maxpont; ++k)
    if (!onBoard(rec.pont[k])) return false;
  return true;
}

std::vector<int32_t> selectedIndexes(const BoardState& state) {
  // The group comes first because selected is -1 while a group exists; placedAt turns that -1 into
  // nullptr, giving an empty list when neither is set.
  if (!state.group.empty()) return state.group;
  if (state.placedAt(state.selected)) return {state.selected};
  return {};
}

Talkatresz movedBy(Talkatresz rec, int32_t dc, int32_t dr) {
  // Points come from the board, well inside 32 bits either way.
  for (int32_t k = 0; k < usedPoints(rec); ++k) rec.pont[k] = {rec.pont[k].x + dc, rec.pont[k].y + dr};
  return rec;
}

Talkatresz turnedAbout(Talkatresz rec, TPoint pivot) {
  // With pivot (10, 5), a leg at (13, 5) has dx 3 and dy 0: the quarter turn puts it at (10, 8),
  // the half turn at (7, 5).
  const bool half = kindOf(rec).legs == LegLayout::TwoRows;
  for (int32_t k = 0; k < usedPoints(rec); ++k) {
    const int32_t dx = rec.pont[k].x - pivot.x;
    const int32_t dy = rec.pont[k].y - pivot.y;
    // Rows grow downwards, so (dx, dy) -> (-dy, dx) turns clockwise on the screen.
    rec.pont[k] = half ? TPoint{pivot.x - dx, pivot.y - dy} : TPoint{pivot.x - dy, pivot.y + dx};
  }
  return rec;
}

Talkatresz endsSwapped(Talkatresz rec) {
  std::swap(rec.pont[0], rec.pont[1]);
  return rec;
}

Refusal replaceComponents(BoardState& state, std::span<const int32_t> indexes, std::span<const Talkatresz> records) {
  if (indexes.empty() || indexes.size() != records.size()) return Refusal::NothingSelected;
  // Marks the components being replaced. It exposes an index given twice here, and later keeps the
  // movers from reclaiming holes they are leaving.
  std::vector<bool> moving(static_cast<size_t>(state.placedcount()), false);
  for (const int32_t index : indexes) {
    if (!std::as_const(state).placedAt(index) || moving[static_cast<size_t>(index)]) return Refusal::NothingSelected;
    moving[static_cast<size_t>(index)] = true;
  }
  // The last check that can refuse; from here on the board is written.
  for (const Talkatresz& rec : records)
    if (!legsOnBoard(rec)) return Refusal::OffBoard;

  // The holes given up: those the moving components own now.
  std::vector<TPoint> freed;
  for (const int32_t index : indexes) {
    const Talkatresz& rec = *std::as_const(state).placedAt(index);
    // Where legs meet, a hole belongs to just one component, so only holes still carrying this
    // index are released. Clearing the others would take them from their present owner.
    for (int32_t k = 0; k < usedPoints(rec); ++k)
      if (state.owner(rec.pont[k].x, rec.pont[k].y) == index) {
        state.setOwner(rec.pont[k].x, rec.pont[k].y, -1);
        freed.push_back(rec.pont[k]);
      }
  }
  // A component that stays and has a leg on a freed hole gets it back.
  if (!freed.empty()) {
    const auto placed = state.placedComponents();
    // Going upwards leaves the highest index as owner: if 1, 3 and 6 share a hole and 6 moves
    // away, the hole goes from -1 to 1, then to 3.
    for (int32_t i = 0; i < state.placedcount(); ++i) {
      if (moving[static_cast<size_t>(i)]) continue;
      const Talkatresz& rec = placed[static_cast<size_t>(i)];
      for (int32_t k = 0; k < usedPoints(rec); ++k)
        if (std::find(freed.begin(), freed.end(), rec.pont[k]) != freed.end() &&
            state.owner(rec.pont[k].x, rec.pont[k].y) < i)
          state.setOwner(rec.pont[k].x, rec.pont[k].y, i);
    }
  }
  // Only the points change: every other field stays as the component had it.
  for (size_t n = 0; n < indexes.size(); ++n) state.placedAt(indexes[n])->pont = records[n].pont;
  // Claimed in list order, so where legs meet the later component wins, as when
  // the board was placed or opened.
  std::vector<int32_t> order(indexes.begin(), indexes.end());
  // The caller's indexes may come in any order. For {4, 2} meeting on one hole, 2 claims it first
  // and 4 then overwrites it.
  std::sort(order.begin(), order.end());
  for (const int32_t index : order) {
    const Talkatresz& rec = *std::as_const(state).placedAt(index);
    for (int32_t k = 0; k < usedPoints(rec); ++k) state.setOwner(rec.pont[k].x, rec.pont[k].y, index);
  }
  return Refusal::None;
}

namespace {

// All new records are computed from the board as it stands, before any is written back. Only their
// points reach the board, so a change to another field of the copy would be lost. An empty list
// falls through to replaceComponents, which refuses it.
template <typename Change>
Refusal changeEach(BoardState& state, std::span<const int32_t> indexes, Change change) {
  std::vector<Talkatresz> records;
  records.reserve(indexes.size());
  for (const int32_t index : indexes) {
    const Talkatresz* rec = std::as_const(state).placedAt(index);
    if (!rec) return Refusal::NothingSelected;
    records.push_back(change(*rec));
  }
  return replaceComponents(state, indexes, records);
}

}  // namespace

Refusal moveComponents(BoardState& state, std::span<const int32_t> indexes, int32_t dc, int32_t dr) {
  return changeEach(state, indexes, [&](const Talkatresz& rec) { return movedBy(rec, dc, dr); });
}

Refusal turnComponents(BoardState& state, std::span<const int32_t> indexes) {
  if (indexes.empty()) return Refusal::NothingSelected;
  const Talkatresz* first = std::as_const(state).placedAt(indexes.front());
  if (!first) return Refusal::NothingSelected;
  // One pivot, copied before anything moves, serves the whole selection, so components turned by a
  // quarter keep their positions relative to each other.
  const TPoint pivot = first->pont[0];
  return changeEach(state, indexes, [&](const Talkatresz& rec) { return turnedAbout(rec, pivot); });
}

Refusal swapComponentEnds(BoardState& state, std::span<const int32_t> indexes) {
  for (const int32_t index : indexes) {
    const Talkatresz* rec = std::as_const(state).placedAt(index);
    // A two-legged part laid out in two rows is refused too. An index with no component is passed
    // over here and refused by changeEach.
    if (rec && (rec->maxpont != 2 || kindOf(*rec).legs == LegLayout::TwoRows)) return Refusal::NotTwoPoint;
  }
  return changeEach(state, indexes, [](const Talkatresz& rec) { return endsSwapped(rec); });
}

std::vector<int32_t> componentsWithLegIn(const BoardState& state, TPoint corner1, TPoint corner2) {
  // Sorting the corners lets the band be dragged in any direction: (8, 2) and (3, 6) give columns
  // 3 to 8 and rows 2 to 6.
  const int32_t left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
  const int32_t top = std::min(corner1.y, corner2.y), bottom = std::max(corner1.y, corner2.y);
  std::vector<int32_t> found;
  const auto placed = state.placedComponents();
  for (size_t i = 0; i < placed.size(); ++i) {
    const Talkatresz& rec = placed[i];
    for (int32_t k = 0; k < usedPoints(rec); ++k) {
      const TPoint p = rec.pont[k];
      if (p.x >= left && p.x <= right && p.y >= top && p.y <= bottom) {
        found.push_back(static_cast<int32_t>(i));
        // One leg inside is enough; stopping here lists the component once however many legs the
        // band holds.
        break;
      }
    }
  }
  return found;
}

}  // namespace morvik
