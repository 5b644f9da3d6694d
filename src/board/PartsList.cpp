#include "board/PartsList.h"

#include <algorithm>

#include "base/Cp1250.h"
#include "base/Csv.h"

namespace morvik {

std::vector<std::string> partsListLines(const BoardState& state) {
  std::vector<std::string> lines;
  lines.reserve(state.placedComponents().size() + 1);
  lines.emplace_back("Alkatr\xE9szlista:");
  for (const Talkatresz& rec : state.placedComponents()) lines.push_back(rec.nev2 + " (" + rec.me + ")");
  return lines;
}

std::string holeText(const TPoint& hole) { return std::to_string(hole.x) + ":" + std::to_string(hole.y); }

std::string partsListCsv(const BoardState& state) {
  std::string out = csvRow({"designator", "name", "kind", "quantity", "holes"});
  for (const Talkatresz& rec : state.placedComponents()) {
    std::string holes;
    for (int32_t k = 0; k < std::clamp<int32_t>(rec.maxpont, 0, kPointSlots); ++k) {
      if (k > 0) holes += ' ';
      holes += holeText(rec.pont[k]);
    }
    out +=
        csvRow({cp1250ToUtf8(rec.nev2), cp1250ToUtf8(rec.nev), cp1250ToUtf8(rec.tipus), cp1250ToUtf8(rec.me), holes});
  }
  return out;
}

}  // namespace morvik
