/*
 * Converts between a leg's slot and its pin number; pinOfSlot and slotOfPin are inverses for slots
 * and pins in range and must be changed together.
 */
#include "board/Pins.h"

#include <algorithm>

#include "board/Kinds.h"

namespace morvik {
namespace {

// An "ic" whose legs fill two whole rows; any other is numbered slot by slot.
bool twoRows(const Talkatresz& rec, int32_t legs) {
  return kindOf(rec).legs == LegLayout::TwoRows && legs >= 2 && legs % 2 == 0;
}

}  // namespace

bool isRowKind(const Talkatresz& rec) { return kindOf(rec).legs == LegLayout::OneRow; }

int32_t legCount(const Talkatresz& rec) { return std::clamp<int32_t>(rec.maxpont, 0, kPointSlots); }

int32_t pinOfSlot(const Talkatresz& rec, int32_t slot) {
  const int32_t legs = legCount(rec);
  if (!twoRows(rec, legs)) return slot + 1;
  const int32_t half = legs / 2;
  // With 8 legs, slots 4 to 7 are pins 1 to 4 and slots 3 down to 0 are pins 5 to 8.
  return slot >= half ? slot - half + 1 : legs - slot;
}

int32_t slotOfPin(const Talkatresz& rec, int32_t pin) {
  const int32_t legs = legCount(rec);
  if (pin < 1 || pin > legs) return -1;
  if (!twoRows(rec, legs)) return pin - 1;
  const int32_t half = legs / 2;
  return pin <= half ? half + pin - 1 : legs - pin;
}

}  // namespace morvik
