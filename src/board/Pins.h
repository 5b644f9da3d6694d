#pragma once
// Which leg of a placed part is which pin of its schematic symbol. A two-end part's
// first point is pin 1 (an LED's or a diode's cathode), its second pin 2. An
// integrated circuit is numbered as the real package with its name readable: pin 1
// is the left leg of the second row (the row further from the clicked hole), pins
// run left to right along it and back right to left along the first row. A part
// with its legs in a row ("sor") counts them from the left, as any other kind.

#include <cstdint>

#include "board/Talkatresz.h"

namespace morvik {

bool isRowKind(const Talkatresz& rec);

// Legs a part stands on: its used point slots.
int32_t legCount(const Talkatresz& rec);
// The pin (1-based) of the leg in `slot`.
int32_t pinOfSlot(const Talkatresz& rec, int32_t slot);
// The slot of pin `pin` (1-based), or -1 when the part has no such leg.
int32_t slotOfPin(const Talkatresz& rec, int32_t pin);

}  // namespace morvik
