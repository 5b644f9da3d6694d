#pragma once
// Changing what is already placed: moving, turning and flipping components, finding
// the ones a rubber band holds. An operation does all it was asked or, refused,
// changes nothing. Every component keeps its place in the placed list, its
// designator and every field but its points.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Message.h"
#include "board/BoardState.h"
#include "board/Talkatresz.h"

namespace morvik {

// Why a rearrangement was refused.
enum class Refusal { None, NothingSelected, OffBoard, NotTwoPoint, BoardFull };
// What the status line says; an empty text for None.
Message refusalMessage(Refusal refusal);
// The same in the current language, UTF-8.
std::string refusalText(Refusal refusal);

// Column 0..50, row 0..20: the holes a leg may be moved or turned to.
inline bool onBoard(TPoint p) { return p.x >= 0 && p.x < kBoardColumns && p.y >= 0 && p.y < kBoardRows; }
// Every used point (slots 0..maxpont-1) on the board.
bool legsOnBoard(const Talkatresz& rec);

// The selected components in list order: the group, else the one selected, else none.
std::vector<int32_t> selectedIndexes(const BoardState& state);

// The record with every used point shifted by (dc, dr).
Talkatresz movedBy(Talkatresz rec, int32_t dc, int32_t dr);
// Turned a quarter clockwise on the screen about `pivot`; an "ic" half a turn, so its
// legs stay in two rows across the strips.
Talkatresz turnedAbout(Talkatresz rec, TPoint pivot);
// The two ends of a two-point component swapped (the polarity of an LED).
Talkatresz endsSwapped(Talkatresz rec);

// placed[indexes[k]] becomes records[k] (same counts; indexes of placed components,
// each once). The holes the old points owned are freed and given back to a component
// still standing there (the last in the list, as placing leaves it); then the new
// points are claimed in list order, as placing claims them. Refused, with nothing
// changed, when a used point of a new record lies off the board.
Refusal replaceComponents(BoardState& state, std::span<const int32_t> indexes, std::span<const Talkatresz> records);

Refusal moveComponents(BoardState& state, std::span<const int32_t> indexes, int32_t dc, int32_t dr);
// About the first leg of the first of them.
Refusal turnComponents(BoardState& state, std::span<const int32_t> indexes);
// Only two-point components turn round; anything else in `indexes` refuses the whole.
Refusal swapComponentEnds(BoardState& state, std::span<const int32_t> indexes);

// The components with a used point in the rectangle of holes between the two
// corners (either order, both included), in list order.
std::vector<int32_t> componentsWithLegIn(const BoardState& state, TPoint corner1, TPoint corner2);

}  // namespace morvik
