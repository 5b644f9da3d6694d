#pragma once
// What rearranging adds to the board picture: an outline around each component of
// a selection of two or more, the rubber band being dragged, and the keyboard's
// hole cursor. With none of them in use nothing is drawn.

#include <array>
#include <vector>

#include "board/BoardState.h"
#include "render/DrawingSurface.h"

namespace morvik {

struct ArrangeMarks {
  std::vector<Box> outlines;  // around the holes of each grouped component's legs
  bool bandShown = false;
  Box band;  // the holes between the band's corners
  bool cursorShown = false;
  Box cursor;  // the cursor's hole
  bool operator==(const ArrangeMarks& other) const {
    return sameOutlines(other) && sameBand(other) && sameCursor(other);
  }
  bool sameOutlines(const ArrangeMarks& other) const;
  bool sameBand(const ArrangeMarks& other) const;
  bool sameCursor(const ArrangeMarks& other) const;
  bool empty() const { return outlines.empty() && !bandShown && !cursorShown; }
};

ArrangeMarks arrangeMarks(const BoardState& state);
// The four sides of a frame of `width` pixels inside `b`: the only pixels it paints.
std::array<Box, 4> frameSides(const Box& b, Coord width);
// One-pixel frames: purple outlines, a blue band, and a red cursor two pixels wide.
// Drawn with a solid brush, which is left in the last colour used.
void drawArrangeMarks(DrawingSurface& canvas, const ArrangeMarks& marks);

}  // namespace morvik
