#pragma once

#include "board/Talkatresz.h"
#include "render/DrawingSurface.h"

namespace morvik {

// Draws one component by its kind: legs as yellow discs over their holes, then a
// lead and a body between the two ends, or an integrated circuit's black body
// with the type name on it. The pen, brush and font it sets stay in force for
// whatever is drawn next on the canvas; an unknown kind draws nothing and
// changes nothing.
// For a picture shown mirrored (the solder side), the texts are drawn mirrored in
// their place, so that they read as written where the mirrored part shows.
void drawalkatresz(const Talkatresz& component, DrawingSurface& canvas, bool forMirroredView = false);

}  // namespace morvik
