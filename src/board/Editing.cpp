#include "board/Editing.h"

#include <algorithm>
#include <limits>

namespace morvik {

namespace {

// Catalogue numbers are not validated, so a leg row far below the pointer must not
// overflow; such a point is off the grid either way.
int32_t offset(int32_t base, int32_t delta) {
  const int64_t sum = static_cast<int64_t>(base) + delta;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void setSlot(Talkatresz& rec, int32_t slot, int32_t col, int32_t row) {
  // An "ic" with more legs than slots lays out only the legs that fit; its maxpont
  // still says labak, which keeps it off the board.
  if (slot >= 0 && slot < kPointSlots) rec.pont[slot] = TPoint{col, row};
}

}  // namespace

BoardEditor::BoardEditor(BoardState& state, EditorView& view) : state_(state), view_(view) {}

void BoardEditor::nyilClick() {
  state_.tool.tipus.clear();
  view_.redraw();
  view_.setArrowPressed(true);
}

void BoardEditor::escapeKey() {
  // Dropped before the redraw of nyilClick, so the picture loses the first end too.
  state_.firstcol = -1;
  state_.firstrow = -1;
  nyilClick();
}

void BoardEditor::polcClick(int32_t column) {
  view_.setArrowPressed(false);
  // A column past every entry gives the empty record, like an unfilled one.
  const int64_t entry = static_cast<int64_t>(column) + 1;
  state_.tool = state_.shelfitem(entry < kShelfEntries ? static_cast<int32_t>(entry) : -1);
  setselected(-1);
}

void BoardEditor::rajzMouseDown(int32_t x, int32_t y) {
  state_.mousex = x;
  state_.mousey = y;
}

void BoardEditor::rajzMouseMove(int32_t x, int32_t y) {
  state_.mousex = x;
  state_.mousey = y;
  if (!state_.tool.tipus.empty()) alkatresz_move(state_.tool, pixelToHole(x), pixelToHole(y));
  view_.redraw();
}

void BoardEditor::rajzMouseUp(int32_t x, int32_t y) {
  const int32_t col = pixelToHole(x);
  const int32_t row = pixelToHole(y);
  // A release dragged off the grid names no hole: nothing is selected, cleared,
  // made pending or placed, and nothing is redrawn.
  if (!BoardState::inGrid(col, row)) return;
  const int32_t owner = state_.owner(col, row);

  Talkatresz& tool = state_.tool;
  if (tool.tipus.empty()) {
    setselected(owner);  // a free hole (-1) clears the selection
    return;
  }
  if (owner != -1) return;

  if (tool.ketpontos == 1 && state_.firstcol == -1) {
    state_.firstcol = col;
    state_.firstrow = row;
    return;
  }
  if (tool.ketpontos != 0 && tool.ketpontos != 1) return;

  // Lay out a copy first: a placement the board cannot take is ignored as a whole,
  // leaving the tool and a pending end as they were.
  Talkatresz laid = tool;
  alkatresz_move(laid, col, row);
  if (!canPlace(laid)) return;
  tool = laid;
  addalkatresz(tool);
  if (tool.ketpontos == 1) {
    state_.firstcol = -1;
    state_.firstrow = -1;
  }
  view_.redraw();
}

void BoardEditor::Button1Click() {
  const int32_t index = state_.selected;
  const Talkatresz* rec = state_.placedAt(index);
  if (!rec) return;
  for (int32_t k = 0; k < rec->maxpont && k < kPointSlots; ++k) state_.setOwner(rec->pont[k].x, rec->pont[k].y, -1);
  state_.removePlaced(index);
  renumberOwnersAbove(index);
  setselected(-1);
  view_.redraw();
}

void BoardEditor::al_nevChange(const std::string& text) {
  if (Talkatresz* rec = state_.placedAt(state_.selected)) rec->nev2 = text;
}

void BoardEditor::al_meChange(const std::string& text) {
  if (Talkatresz* rec = state_.placedAt(state_.selected)) rec->me = text;
}

void BoardEditor::alkatresz_move(Talkatresz& rec, int32_t col, int32_t row) {
  if (rec.ketpontos == 1) {
    rec.pont[0] = state_.firstcol >= 0 ? TPoint{state_.firstcol, state_.firstrow} : TPoint{col, row};
    rec.pont[1] = TPoint{col, row};
    rec.maxpont = 2;
  }
  if (rec.tipus == "ic") {
    const int32_t n = rec.labak / 2;
    const int32_t secondRow = offset(row, rec.szelesseg);
    for (int32_t k = 0; k < n && k < kPointSlots; ++k) setSlot(rec, k, offset(col, k), row);
    for (int32_t k = 0; k < n && n + k < kPointSlots; ++k) setSlot(rec, n + k, offset(col, k), secondRow);
    rec.maxpont = rec.labak;
  }
  if (rec.tipus == "sor") {
    // Legs in a row: from the hole rightwards, one click.
    for (int32_t k = 0; k < rec.labak && k < kPointSlots; ++k) setSlot(rec, k, offset(col, k), row);
    rec.maxpont = rec.labak;
  }
}

bool BoardEditor::canPlace(const Talkatresz& rec) const {
  if (state_.placedFull()) return false;
  if (rec.maxpont < 0 || rec.maxpont > kPointSlots) return false;
  for (int32_t k = 0; k < rec.maxpont; ++k)
    if (!BoardState::inGrid(rec.pont[k].x, rec.pont[k].y)) return false;
  return true;
}

bool BoardEditor::addalkatresz(Talkatresz rec, Designators designators) {
  if (!canPlace(rec)) return false;
  if (designators == Designators::Renumbered || rec.nev2.empty()) {
    int32_t serial = 1;
    for (const Talkatresz& other : state_.placedComponents())
      if (other.betujel == rec.betujel) ++serial;
    rec.nev2 = rec.betujel + std::to_string(serial);
  }

  // Appended before it is selected, so the selection and the edits' change handlers
  // that run inside setselected already find the new component.
  state_.appendPlaced(rec);
  const int32_t index = state_.placedcount() - 1;
  for (int32_t k = 0; k < rec.maxpont; ++k) state_.setOwner(rec.pont[k].x, rec.pont[k].y, index);
  setselected(index);
  return true;
}

void BoardEditor::setselected(int32_t index) {
  const Talkatresz* rec = state_.placedAt(index);
  if (viewHeld_) {
    state_.selected = rec ? index : -1;
    return;
  }
  if (!rec) {
    state_.selected = -1;  // the edits keep their texts
  } else {
    state_.selected = index;
    // Copies: the change handlers write into this very record while the edits change.
    const std::string nev2 = rec->nev2;
    const std::string me = rec->me;
    view_.showSelection(nev2, me);
  }
  view_.redraw();
}

void BoardEditor::clearBoard() {
  state_.uj();
  setselected(-1);
}

void BoardEditor::replaceBoard(std::span<const Talkatresz> records, Designators designators) {
  state_.uj();
  state_.selected = -1;
  {
    struct HoldView {
      bool& held;
      explicit HoldView(bool& h) : held(h) { held = true; }
      ~HoldView() { held = false; }
    } hold(viewHeld_);
    for (const Talkatresz& rec : records) addalkatresz(rec, designators);
  }
  setselected(state_.selected);
}

void BoardEditor::renumberOwnersAbove(int32_t removed) {
  for (int32_t c = 0; c < kGridSize; ++c)
    for (int32_t r = 0; r < kGridSize; ++r) {
      const int32_t owner = state_.owner(c, r);
      if (owner > removed) state_.setOwner(c, r, owner - 1);
    }
}

}  // namespace morvik
