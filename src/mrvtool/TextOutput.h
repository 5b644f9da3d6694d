#pragma once
// Turning the projects' code page 1250 texts into the UTF-8 that mrvtool prints,
// and the CSV it writes (RFC 4180: CR LF after every row, fields quoted when needed).

#include <string>
#include <string_view>
#include <vector>

#include "board/Talkatresz.h"

namespace morvik {

std::string utf8FromCp1250(std::string_view bytes);

// "column:row", as the editor shows the hole under the pointer.
std::string holeText(const TPoint& hole);

std::string csvField(std::string_view text);
std::string csvRow(const std::vector<std::string>& fields);

}  // namespace morvik
