#include <algorithm>

#include "board/PartsList.h"
#include "mrvtool/Commands.h"
#include "mrvtool/OpenedBoard.h"
#include "mrvtool/TextOutput.h"

namespace morvik {

int runList(const Invocation& inv, std::ostream& out) {
  const auto state = openProject(inv.project);
  if (!inv.csv) {
    for (const std::string& line : partsListLines(*state)) out << utf8FromCp1250(line) << "\n";
    return 0;
  }
  out << csvRow({"designator", "name", "kind", "quantity", "holes"});
  for (const Talkatresz& rec : state->placedComponents()) {
    std::string holes;
    for (int32_t k = 0; k < std::clamp<int32_t>(rec.maxpont, 0, kPointSlots); ++k) {
      if (k > 0) holes += ' ';
      holes += holeText(rec.pont[k]);
    }
    out << csvRow(
        {utf8FromCp1250(rec.nev2), utf8FromCp1250(rec.nev), utf8FromCp1250(rec.tipus), utf8FromCp1250(rec.me), holes});
  }
  return 0;
}

}  // namespace morvik
