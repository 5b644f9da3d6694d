/*
 * Works out the marks of rearranging as pixel boxes and paints them as frames. arrangeMarks turns
 * the state into boxes without drawing, so two sets of marks can be compared part by part before
 * anything is painted. drawArrangeMarks then fills the sides that frameSides gives for each box.
 */
#include "render/ArrangeMarks.h"

#include <algorithm>

#include "render/BoardLayout.h"
#include "render/Colours.h"

namespace morvik {

namespace {

bool sameBox(const Box& a, const Box& b) { return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2; }

// The cells of the holes from (c1, r1) to (c2, r2), either order, as pixels.
Box cells(Coord c1, Coord r1, Coord c2, Coord r2) {
  // The far edges are exclusive, hence the + 1. At a pitch of 16, columns 3 to 1 on row 2 give x
  // 16 to 64 and y 32 to 48.
  return {kHolePitch * std::min(c1, c2), kHolePitch * std::min(r1, r2), kHolePitch * (std::max(c1, c2) + 1),
          kHolePitch * (std::max(r1, r2) + 1)};
}

void frame(DrawingSurface& canvas, const Box& b, Coord width) {
  for (const Box& side : frameSides(b, width)) canvas.fill(side);
}

}  // namespace

std::array<Box, 4> frameSides(const Box& b, Coord width) {
  // The upright sides leave the corners to the top and bottom, so no pixel is painted twice. A 48
  // by 16 box at the origin with width 1 has its left side from y 1 to 15.
  return {Box{b.x1, b.y1, b.x2, b.y1 + width}, Box{b.x1, b.y2 - width, b.x2, b.y2},
          Box{b.x1, b.y1 + width, b.x1 + width, b.y2 - width}, Box{b.x2 - width, b.y1 + width, b.x2, b.y2 - width}};
}

bool ArrangeMarks::sameOutlines(const ArrangeMarks& other) const {
  return std::equal(outlines.begin(), outlines.end(), other.outlines.begin(), other.outlines.end(), sameBox);
}

bool ArrangeMarks::sameBand(const ArrangeMarks& other) const {
  // A hidden band's box is left out of the comparison, as it shows nowhere.
  return bandShown == other.bandShown && (!bandShown || sameBox(band, other.band));
}

bool ArrangeMarks::sameCursor(const ArrangeMarks& other) const {
  return cursorShown == other.cursorShown && (!cursorShown || sameBox(cursor, other.cursor));
}

ArrangeMarks arrangeMarks(const BoardState& state) {
  ArrangeMarks marks;
  for (const int32_t index : state.group) {
    const Talkatresz* rec = state.placedAt(index);
    // An index without a component, or a leg count outside 1 to kPointSlots, gives no outline; the
    // loop below relies on that range to stay within `pont`.
    if (!rec || rec->maxpont < 1 || rec->maxpont > kPointSlots) continue;
    Coord left = rec->pont[0].x, right = left, top = rec->pont[0].y, bottom = top;
    for (int32_t k = 1; k < rec->maxpont; ++k) {
      left = std::min<Coord>(left, rec->pont[k].x);
      right = std::max<Coord>(right, rec->pont[k].x);
      top = std::min<Coord>(top, rec->pont[k].y);
      bottom = std::max<Coord>(bottom, rec->pont[k].y);
    }
    marks.outlines.push_back(cells(left, top, right, bottom));
  }
  // A negative column means that no band is being dragged. The band runs from its stored hole to
  // the one under the pointer.
  if (state.bandcol >= 0) {
    marks.bandShown = true;
    marks.band = cells(state.bandcol, state.bandrow, pixelToHole(state.mousex), pixelToHole(state.mousey));
  }
  if (state.cursorcol >= 0) {
    marks.cursorShown = true;
    marks.cursor = cells(state.cursorcol, state.cursorrow, state.cursorcol, state.cursorrow);
  }
  return marks;
}

void drawArrangeMarks(DrawingSurface& canvas, const ArrangeMarks& marks) {
  if (marks.empty()) return;
  // Outlines, band and cursor are painted in this order, so the cursor stays on top where they
  // overlap.
  canvas.setBrushSolid(colours::purple);
  for (const Box& b : marks.outlines) frame(canvas, b, 1);
  if (marks.bandShown) {
    canvas.setBrushSolid(colours::blue);
    frame(canvas, marks.band, 1);
  }
  if (marks.cursorShown) {
    canvas.setBrushSolid(colours::red);
    frame(canvas, marks.cursor, 2);
  }
}

}  // namespace morvik
