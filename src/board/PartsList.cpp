#include "board/PartsList.h"

namespace morvik {

std::vector<std::string> partsListLines(const BoardState& state) {
  std::vector<std::string> lines;
  lines.reserve(state.placedComponents().size() + 1);
  lines.emplace_back("Alkatr\xE9szlista:");
  for (const Talkatresz& rec : state.placedComponents()) lines.push_back(rec.nev2 + " (" + rec.me + ")");
  return lines;
}

}  // namespace morvik
