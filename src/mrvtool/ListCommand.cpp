/*
 * Prints one project's parts list as a spreadsheet, CSV or plain lines. The spreadsheet wins when
 * both flags are set, and only plain lines are converted here.
 */
#include "base/Cp1250.h"
#include "board/PartsList.h"
#include "mrvtool/Commands.h"
#include "mrvtool/OpenedBoard.h"

namespace morvik {

int runList(const Invocation& inv, std::ostream& out) {
  const auto state = openProject(inv.project);
  if (inv.spreadsheet) {
    out << partsListSpreadsheet(*state);
    return 0;
  }
  if (inv.csv) {
    out << partsListCsv(*state);
    return 0;
  }
  for (const std::string& line : partsListLines(*state)) out << cp1250ToUtf8(line) << "\n";
  return 0;
}

}  // namespace morvik
