#include "board/Invariants.h"

namespace morvik {

namespace {

bool fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

std::string at(int32_t c, int32_t r) {
  std::string text = "(";
  text += std::to_string(c);
  text += ", ";
  text += std::to_string(r);
  text += ")";
  return text;
}

bool usesHole(const Talkatresz& rec, int32_t c, int32_t r) {
  for (int32_t k = 0; k < rec.maxpont && k < kPointSlots; ++k)
    if (rec.pont[k] == TPoint{c, r}) return true;
  return false;
}

}  // namespace

bool checkInvariants(const BoardState& state, std::string* why) {
  const int32_t count = state.placedcount();
  if (count < 0 || count > kMaxPlaced) return fail(why, "placedcount " + std::to_string(count));

  // Each placed component lies wholly on the grid.
  for (int32_t i = 0; i < count; ++i) {
    const Talkatresz& rec = *state.placedAt(i);
    if (rec.maxpont < 0 || rec.maxpont > kPointSlots)
      return fail(why, "placed " + std::to_string(i) + " has maxpont " + std::to_string(rec.maxpont));
    for (int32_t k = 0; k < rec.maxpont; ++k)
      if (!BoardState::inGrid(rec.pont[k].x, rec.pont[k].y))
        return fail(why, "placed " + std::to_string(i) + " slot " + std::to_string(k) + " off the grid at " +
                             at(rec.pont[k].x, rec.pont[k].y));
  }

  // Every owner is -1 or a placed component, and that component has a leg there
  // (a hole is only ever claimed by the component that names it).
  for (int32_t c = 0; c < kGridSize; ++c)
    for (int32_t r = 0; r < kGridSize; ++r) {
      const THole& h = *state.hole(c, r);
      if (h.x != c || h.y != r) return fail(why, "hole " + at(c, r) + " names itself " + at(h.x, h.y));
      if (h.owner == -1) continue;
      if (h.owner < 0 || h.owner >= count)
        return fail(why, "hole " + at(c, r) + " owner " + std::to_string(h.owner) + " with placedcount " +
                             std::to_string(count));
      if (!usesHole(*state.placedAt(h.owner), c, r))
        return fail(why, "hole " + at(c, r) + " owned by " + std::to_string(h.owner) + " which has no leg there");
    }

  if (state.selected != -1 && (state.selected < 0 || state.selected >= count))
    return fail(why, "selected " + std::to_string(state.selected) + " with placedcount " + std::to_string(count));

  // A group is two or more placed components, ascending, and leaves `selected` empty.
  if (!state.group.empty()) {
    if (state.group.size() < 2 || state.selected != -1)
      return fail(
          why, "group of " + std::to_string(state.group.size()) + " with selected " + std::to_string(state.selected));
    for (size_t n = 0; n < state.group.size(); ++n)
      if (state.group[n] < 0 || state.group[n] >= count || (n > 0 && state.group[n] <= state.group[n - 1]))
        return fail(why,
                    "group entry " + std::to_string(state.group[n]) + " with placedcount " + std::to_string(count));
  }

  // A pending first end is a hole that was clicked, so it lies on the grid.
  if (state.firstcol != -1 && !BoardState::inGrid(state.firstcol, state.firstrow))
    return fail(why, "pending end off the grid at " + at(state.firstcol, state.firstrow));

  return true;
}

}  // namespace morvik
