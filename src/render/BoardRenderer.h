#pragma once

#include <QImage>
#include <QRegion>
#include <memory>

#include "board/BoardState.h"
#include "render/BoardLayout.h"
#include "render/CircuitMarks.h"

namespace morvik {

// Composes the board picture (kViewWidth x kViewHeight) from the state, pixel for
// pixel as referenceDrawit does, without drawing it all again each time: the strips
// and the free holes are drawn once, each component is kept as the pixels it
// paints, and only the areas where something changed since the last call are
// composed again, into the picture that call left. A picture changed by anyone else
// in between (or another picture) is composed whole.
class BoardRenderer {
 public:
  BoardRenderer();
  ~BoardRenderer();
  BoardRenderer(const BoardRenderer&) = delete;
  BoardRenderer& operator=(const BoardRenderer&) = delete;

  // Returns the highlighted hole, which the window keeps in hovercol/hoverrow.
  // `image` is reallocated only when its size or format (32-bit RGB) is wrong.
  // The options add to the picture; with all of them off it is the plain one.
  HoverCell draw(const BoardState& state, QImage& image, const RenderOptions& options = {});
  // The part of the picture the last draw changed; empty when the picture is as
  // it was.
  const QRegion& changed() const { return changed_; }
  // Where the last picture has texts (the status line's), which a mirrored view
  // keeps readable.
  QRegion textArea() const;

  // The texts a pointer movement may bring up (the coordinates of every hole, the
  // designators of the placed components and, with a netlist, each leg's pin and
  // net) can be made ahead of time, while the window has nothing else to do, so that
  // a movement finds them made. Pending after a draw whenever the components or the
  // circuit changed; prepareTexts makes at most `count` of them and returns whether
  // any are left.
  bool textsPending() const;
  bool prepareTexts(const BoardState& state, int count);

  // Likewise each hole's area in the colours a pointer movement gives it (the
  // pointer's and, with the net highlighted, the net's), kept beside the picture so
  // that a movement puts them in by a copy. Pending after a draw that left the scene
  // over the strips as it was (or composed it whole), and not while it keeps
  // changing, as it does under a component that follows the pointer. prepareHoles
  // works on the picture the last draw left (and leaves every pixel of it as it
  // was), composes at most `count` areas and returns whether any are left.
  bool holesPending() const;
  bool prepareHoles(QImage& image, int count);

 private:
  struct Scene;
  std::unique_ptr<Scene> scene_;
  QRegion changed_;
};

// One picture composed whole, as the board view shows it.
HoverCell drawit(const BoardState& state, QImage& image, const RenderOptions& options = {});

}  // namespace morvik
