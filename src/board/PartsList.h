#pragma once
// The text of the "Alkatrészlista" page, one line per placed component.

#include <string>
#include <vector>

#include "board/BoardState.h"

namespace morvik {

// Lines in code page 1250: the heading, then "designator (quantity)" per component.
std::vector<std::string> partsListLines(const BoardState& state);

}  // namespace morvik
