#pragma once
// Everything the editor knows about the board, held for the window's whole life.
// The fixed capacities (holes, placed list, shelf) are reachable only through the
// accessors below, which refuse indexes outside them: this is the one place that
// guards the arrays.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/Talkatresz.h"

namespace morvik {

constexpr int kGridSize = 61;       // holes per side of the hole grid
constexpr int kMaxPlaced = 251;     // placed components
constexpr int kShelfEntries = 251;  // catalogue sections 1..250; entry 0 is never filled
constexpr int kBoardColumns = 51;   // the drawn board
constexpr int kBoardRows = 21;
constexpr int kHolePitch = 16;  // pixels from one hole to the next

struct THole {
  int32_t x = 0;
  int32_t y = 0;
  int32_t owner = -1;  // index into placed, -1 when free
};

class BoardState {
 public:
  BoardState();

  // Initial values of the window's creation handler.
  void formCreate();
  // New and Open: every hole free, no component placed, so none selected in a group;
  // nothing else changes.
  void uj();

  static bool inGrid(int32_t col, int32_t row) { return col >= 0 && col < kGridSize && row >= 0 && row < kGridSize; }

  // The hole at (col, row), or nullptr outside the grid.
  const THole* hole(int32_t col, int32_t row) const;
  // Owner of the hole, -1 when free or outside the grid. Inline: every picture asks
  // it of every hole.
  int32_t owner(int32_t col, int32_t row) const { return inGrid(col, row) ? holeAt(col, row).owner : -1; }
  // False (and nothing written) outside the grid.
  bool setOwner(int32_t col, int32_t row, int32_t owner);

  int32_t placedcount() const { return placedcount_; }
  bool placedFull() const { return placedcount_ >= kMaxPlaced; }
  std::span<const Talkatresz> placedComponents() const { return {placed_.data(), static_cast<size_t>(placedcount_)}; }
  // placed[index] when 0 <= index < placedcount, else nullptr. The record may be
  // changed through the pointer until the board is next drawn.
  Talkatresz* placedAt(int32_t index);
  const Talkatresz* placedAt(int32_t index) const;
  // Appends at index placedcount; false (and nothing written) when the list is full.
  bool appendPlaced(const Talkatresz& rec);
  // Removes placed[index], moving the later entries down; false outside 0..placedcount-1.
  bool removePlaced(int32_t index);

  // A new value whenever the placed list may have changed (any call above that can
  // write it), unique among all boards: equal versions mean equal lists, so a drawing
  // can skip comparing them.
  uint64_t placedVersion() const { return placedVersion_; }
  // The same for the holes' owners (setOwner, uj, formCreate).
  uint64_t holesVersion() const { return holesVersion_; }

  // Shelf entry n (0..250); outside that an empty record.
  const Talkatresz& shelfitem(int32_t n) const;
  bool setShelfitem(int32_t n, const Talkatresz& rec);

  std::string filename;
  bool firstactivate = true;
  int32_t mousex = 0;
  int32_t mousey = 0;
  int32_t firstcol = -1;
  int32_t firstrow = 0;
  int32_t hovercol = 0;
  int32_t hoverrow = 0;
  Talkatresz tool;
  int32_t selected = -1;

  // Rearranging what is placed. All of it starts empty or -1, and with none of it
  // used the board is drawn and edited as it always was.
  // Two or more selected components, ascending; `selected` is -1 while there are.
  std::vector<int32_t> group;
  // Records drawn over everything as the tool is (a dragged component on its way,
  // the pasted ones after the first, which is the tool).
  std::vector<Talkatresz> floating;
  // The keyboard's hole cursor, -1 when hidden.
  int32_t cursorcol = -1;
  int32_t cursorrow = -1;
  // The hole a rubber band was started from, -1 when none is dragged; the pointer's
  // hole is its other corner.
  int32_t bandcol = -1;
  int32_t bandrow = -1;

 private:
  // Callers have checked inGrid.
  THole& holeAt(int32_t col, int32_t row) { return holes_[static_cast<size_t>(col)][static_cast<size_t>(row)]; }
  void placedChanging();
  void holesChanging();
  const THole& holeAt(int32_t col, int32_t row) const {
    return holes_[static_cast<size_t>(col)][static_cast<size_t>(row)];
  }

  std::array<std::array<THole, kGridSize>, kGridSize> holes_;  // [column][row]
  std::array<Talkatresz, kMaxPlaced> placed_;
  std::array<Talkatresz, kShelfEntries> shelfitems_;
  int32_t placedcount_ = 0;
  uint64_t placedVersion_ = 0;
  uint64_t holesVersion_ = 0;
};

// Hole under a view pixel: division by the pitch, truncated toward zero
// (so -15..-1 give 0, as the pointer reports them while dragged outside).
inline int32_t pixelToHole(int32_t pixel) { return pixel / kHolePitch; }

}  // namespace morvik
