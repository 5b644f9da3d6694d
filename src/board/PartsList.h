#pragma once
// The text of the "Alkatrészlista" page, one line per placed component, and the
// parts list as CSV for other programs.

#include <string>
#include <vector>

#include "board/BoardState.h"

namespace morvik {

// Lines in code page 1250: the heading in the current language, then "designator
// (quantity)" per component.
std::vector<std::string> partsListLines(const BoardState& state);

// "column:row", as the editor shows the hole under the pointer.
std::string holeText(const TPoint& hole);

// UTF-8 CSV (RFC 4180): "designator,name,kind,quantity,holes", then one row per
// component, its holes as column:row in point order, separated by spaces.
std::string partsListCsv(const BoardState& state);

// The same list for spreadsheet programs set to Hungarian: a UTF-8 byte-order mark
// (without it they read the accents in the system's code page), semicolons between
// the fields (the comma is the decimal mark there), Hungarian column names
// ("Jelölés;Név;Fajta;Mennyiség;Lyukak") and the kinds in words; CR LF line ends.
std::string partsListSpreadsheet(const BoardState& state);

}  // namespace morvik
