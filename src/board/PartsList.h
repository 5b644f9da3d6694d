#pragma once
// The text of the "Alkatrészlista" page, one line per placed component, and the
// parts list as CSV for other programs.

#include <string>
#include <vector>

#include "board/BoardState.h"

namespace morvik {

// Lines in code page 1250: the heading, then "designator (quantity)" per component.
std::vector<std::string> partsListLines(const BoardState& state);

// "column:row", as the editor shows the hole under the pointer.
std::string holeText(const TPoint& hole);

// UTF-8 CSV (RFC 4180): "designator,name,kind,quantity,holes", then one row per
// component, its holes as column:row in point order, separated by spaces.
std::string partsListCsv(const BoardState& state);

}  // namespace morvik
