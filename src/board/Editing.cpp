#include "board/Editing.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "board/Kinds.h"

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
  endPaste();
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
  endPaste();
  const int64_t entry = static_cast<int64_t>(column) + 1;
  state_.tool = state_.shelfitem(entry < kShelfEntries ? static_cast<int32_t>(entry) : -1);
  setselected(-1);
}

void BoardEditor::rajzMouseDown(int32_t x, int32_t y) {
  state_.mousex = x;
  state_.mousey = y;
  press_ = {};
  if (!state_.tool.tipus.empty() || pasting()) return;
  const int32_t col = pixelToHole(x);
  const int32_t row = pixelToHole(y);
  if (!BoardState::inGrid(col, row)) return;
  press_.held = true;
  press_.col = col;
  press_.row = row;
  const int32_t owner = state_.owner(col, row);
  if (owner < 0) return;
  // A press on a leg of a selected component drags the whole selection.
  const std::vector<int32_t> selection = selectedIndexes(state_);
  if (std::find(selection.begin(), selection.end(), owner) != selection.end())
    press_.moving = selection;
  else
    press_.moving = {owner};
}

void BoardEditor::rajzMouseMove(int32_t x, int32_t y) {
  state_.mousex = x;
  state_.mousey = y;
  const int32_t col = pixelToHole(x);
  const int32_t row = pixelToHole(y);
  if (pasting())
    showPaste(col, row);
  else if (press_.held)
    dragTo(col, row);
  else if (!state_.tool.tipus.empty())
    alkatresz_move(state_.tool, col, row);
  view_.redraw();
}

void BoardEditor::dragTo(int32_t col, int32_t row) {
  const bool away = col != press_.col || row != press_.row;
  state_.floating.clear();
  state_.bandcol = state_.bandrow = -1;
  if (!away) return;
  if (press_.moving.empty()) {
    state_.bandcol = press_.col;
    state_.bandrow = press_.row;
    return;
  }
  for (const int32_t index : press_.moving)
    if (const Talkatresz* rec = std::as_const(state_).placedAt(index))
      state_.floating.push_back(movedBy(*rec, col - press_.col, row - press_.row));
}

void BoardEditor::rajzMouseUp(int32_t x, int32_t y, bool toggle) {
  const int32_t col = pixelToHole(x);
  const int32_t row = pixelToHole(y);
  const Press press = std::exchange(press_, {});
  const bool dragShown = !state_.floating.empty() || state_.bandcol >= 0;
  if (!pasting()) state_.floating.clear();
  state_.bandcol = state_.bandrow = -1;
  // A release dragged off the grid names no hole: nothing is selected, cleared,
  // made pending or placed, and nothing is redrawn but a drag's picture taken away.
  if (!BoardState::inGrid(col, row)) {
    if (dragShown) view_.redraw();
    return;
  }
  const int32_t owner = state_.owner(col, row);
  if (pasting()) {
    if (placePaste(col, row)) view_.redraw();
    return;
  }

  Talkatresz& tool = state_.tool;
  if (tool.tipus.empty()) {
    if (press.held && (col != press.col || row != press.row)) {
      if (!press.moving.empty()) {
        const Refusal refusal = moveComponents(state_, press.moving, col - press.col, row - press.row);
        tell(refusal);
        selectGroup(press.moving);
      } else {
        std::vector<int32_t> held = componentsWithLegIn(state_, {press.col, press.row}, {col, row});
        if (toggle)
          for (const int32_t index : selectedIndexes(state_)) held.push_back(index);
        selectGroup(held);
      }
      return;
    }
    if (toggle) {
      std::vector<int32_t> selection = selectedIndexes(state_);
      const auto at = std::find(selection.begin(), selection.end(), owner);
      if (at != selection.end())
        selection.erase(at);
      else
        selection.push_back(owner);
      selectGroup(selection);
      return;
    }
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
  std::vector<int32_t> doomed = selectedIndexes(state_);
  if (doomed.empty()) return;
  // From the last, so the indexes still to go stay what they were.
  std::sort(doomed.rbegin(), doomed.rend());
  for (const int32_t index : doomed) deletePlaced(index);
  setselected(-1);
  view_.redraw();
}

void BoardEditor::deletePlaced(int32_t index) {
  const Talkatresz* rec = state_.placedAt(index);
  if (!rec) return;
  for (int32_t k = 0; k < rec->maxpont && k < kPointSlots; ++k) state_.setOwner(rec->pont[k].x, rec->pont[k].y, -1);
  state_.removePlaced(index);
  renumberOwnersAbove(index);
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
  const LegLayout layout = kindOf(rec).legs;
  if (layout == LegLayout::TwoRows) {
    const int32_t n = rec.labak / 2;
    const int32_t secondRow = offset(row, rec.szelesseg);
    for (int32_t k = 0; k < n && k < kPointSlots; ++k) setSlot(rec, k, offset(col, k), row);
    for (int32_t k = 0; k < n && n + k < kPointSlots; ++k) setSlot(rec, n + k, offset(col, k), secondRow);
    rec.maxpont = rec.labak;
  }
  if (layout == LegLayout::OneRow) {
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
  state_.group.clear();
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

void BoardEditor::selectGroup(std::vector<int32_t> indexes) {
  std::erase_if(indexes, [&](int32_t i) { return !std::as_const(state_).placedAt(i); });
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  if (indexes.size() < 2) {
    setselected(indexes.empty() ? -1 : indexes.front());
    return;
  }
  // The side panel edits one component; with several it keeps its texts and the
  // window shows it cannot edit them.
  state_.selected = -1;
  state_.group = std::move(indexes);
  view_.redraw();
}

void BoardEditor::selectAll() {
  std::vector<int32_t> all(static_cast<size_t>(state_.placedcount()));
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int32_t>(i);
  selectGroup(std::move(all));
}

void BoardEditor::tell(Refusal refusal) {
  if (refusal != Refusal::None) view_.tell(refusalMessage(refusal));
}

void BoardEditor::moveSelection(int32_t dc, int32_t dr) {
  tell(moveComponents(state_, selectedIndexes(state_), dc, dr));
  view_.redraw();
}

void BoardEditor::turnSelection() {
  tell(turnComponents(state_, selectedIndexes(state_)));
  view_.redraw();
}

void BoardEditor::swapSelectedEnds() {
  tell(swapComponentEnds(state_, selectedIndexes(state_)));
  view_.redraw();
}

void BoardEditor::startPaste(std::vector<Talkatresz> records) {
  // Only what a click could have placed: a kind, and legs to lay out from the first.
  std::erase_if(
      records, [](const Talkatresz& rec) { return rec.tipus.empty() || rec.maxpont < 1 || rec.maxpont > kPointSlots; });
  if (records.empty()) return;
  press_ = {};
  view_.setArrowPressed(false);
  paste_ = std::move(records);
  showPaste(pixelToHole(state_.mousex), pixelToHole(state_.mousey));
  setselected(-1);
}

std::vector<Talkatresz> BoardEditor::pastedAt(int32_t col, int32_t row) const {
  const TPoint anchor = paste_.front().pont[0];
  std::vector<Talkatresz> laid;
  laid.reserve(paste_.size());
  for (const Talkatresz& rec : paste_) laid.push_back(movedBy(rec, col - anchor.x, row - anchor.y));
  return laid;
}

void BoardEditor::showPaste(int32_t col, int32_t row) {
  std::vector<Talkatresz> laid = pastedAt(col, row);
  state_.tool = laid.front();
  state_.floating.assign(laid.begin() + 1, laid.end());
}

bool BoardEditor::placePaste(int32_t col, int32_t row) {
  const std::vector<Talkatresz> laid = pastedAt(col, row);
  for (const Talkatresz& rec : laid)
    if (!legsOnBoard(rec)) {
      tell(Refusal::OffBoard);
      return false;
    }
  if (static_cast<size_t>(kMaxPlaced - state_.placedcount()) < laid.size()) {
    tell(Refusal::BoardFull);
    return false;
  }
  std::vector<int32_t> placed;
  for (const Talkatresz& rec : laid)
    if (addalkatresz(rec)) placed.push_back(state_.placedcount() - 1);
  selectGroup(placed);
  return true;
}

void BoardEditor::endPaste() {
  if (!pasting()) return;
  paste_.clear();
  state_.floating.clear();
}

void BoardEditor::arrowKey(int32_t dc, int32_t dr, bool cursorOnly) {
  const bool moves = !cursorOnly && state_.tool.tipus.empty() && !pasting() && !selectedIndexes(state_).empty();
  if (moves) {
    const Refusal refusal = moveComponents(state_, selectedIndexes(state_), dc, dr);
    tell(refusal);
    if (refusal == Refusal::None && state_.cursorcol >= 0) {
      moveCursor(state_.cursorcol + dc, state_.cursorrow + dr);
      return;
    }
    view_.redraw();
    return;
  }
  if (state_.cursorcol < 0) {
    // Shown first where the pointer was, as far as that is on the board.
    const int32_t col = pixelToHole(state_.mousex), row = pixelToHole(state_.mousey);
    if (onBoard({col, row}))
      moveCursor(col, row);
    else
      moveCursor(0, 0);
    return;
  }
  moveCursor(state_.cursorcol + dc, state_.cursorrow + dr);
}

void BoardEditor::moveCursor(int32_t col, int32_t row) {
  state_.cursorcol = std::clamp<int32_t>(col, 0, kBoardColumns - 1);
  state_.cursorrow = std::clamp<int32_t>(row, 0, kBoardRows - 1);
  // The pointer goes where the cursor is, so a preview follows it as it follows the
  // mouse.
  rajzMouseMove(kHolePitch * state_.cursorcol + kHolePitch / 2, kHolePitch * state_.cursorrow + kHolePitch / 2);
}

void BoardEditor::cursorAct() {
  if (state_.cursorcol < 0) {
    arrowKey(0, 0, true);
    return;
  }
  const int32_t x = kHolePitch * state_.cursorcol + kHolePitch / 2;
  const int32_t y = kHolePitch * state_.cursorrow + kHolePitch / 2;
  rajzMouseDown(x, y);
  rajzMouseUp(x, y);
}

void BoardEditor::restoreBoard(std::span<const Talkatresz> records) {
  replaceBoard(records);
  // A record the board refused was skipped, and the names would no longer line up:
  // those stay numbered afresh.
  if (static_cast<size_t>(state_.placedcount()) != records.size()) return;
  for (int32_t i = 0; i < state_.placedcount(); ++i) state_.placedAt(i)->nev2 = records[static_cast<size_t>(i)].nev2;
  if (const Talkatresz* rec = state_.placedAt(state_.selected)) view_.showSelection(rec->nev2, rec->me);
}

void BoardEditor::renumberOwnersAbove(int32_t removed) {
  for (int32_t c = 0; c < kGridSize; ++c)
    for (int32_t r = 0; r < kGridSize; ++r) {
      const int32_t owner = state_.owner(c, r);
      if (owner > removed) state_.setOwner(c, r, owner - 1);
    }
}

}  // namespace morvik
