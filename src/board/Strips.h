#pragma once
// The copper of the board: vertical strips, each one column within a band of three
// rows (band b holds rows 3b to 3b + 2) of the drawn board. The picture, the nets
// and mrvtool all take the strips from here.

#include <cstdint>

#include "board/BoardState.h"

namespace morvik {

constexpr int kRowsPerStrip = 3;
constexpr int kStripBands = kBoardRows / kRowsPerStrip;
static_assert(kStripBands * kRowsPerStrip == kBoardRows, "the bands cover the drawn board exactly");
constexpr int kStrips = kStripBands * kBoardColumns;

inline bool onDrawnBoard(int32_t col, int32_t row) {
  return col >= 0 && col < kBoardColumns && row >= 0 && row < kBoardRows;
}

// The strip under a hole (band * kBoardColumns + column), or -1 off the drawn board.
inline int32_t stripOf(int32_t col, int32_t row) {
  return onDrawnBoard(col, row) ? (row / kRowsPerStrip) * kBoardColumns + col : -1;
}
inline int32_t stripOf(const TPoint& hole) { return stripOf(hole.x, hole.y); }

inline int32_t stripColumn(int32_t strip) { return strip % kBoardColumns; }
inline int32_t stripTopRow(int32_t strip) { return (strip / kBoardColumns) * kRowsPerStrip; }

}  // namespace morvik
