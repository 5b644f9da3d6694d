#pragma once
// A repaint's few areas as a region. Adding rectangles to a region one by one
// merges its bands each time, which for the three or four small areas of a pointer
// movement costs more than working them out did; areas that already form bands
// (as holes on a row and the status line below do) are handed over as they are.

#include <QRect>
#include <QRegion>
#include <vector>

namespace morvik {

// The union of `areas`, which this sorts; empty ones count for nothing.
QRegion regionOfAreas(std::vector<QRect>& areas);

}  // namespace morvik
