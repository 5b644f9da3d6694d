#include "mrvtool/Commands.h"
#include "mrvtool/Nets.h"
#include "mrvtool/OpenedBoard.h"
#include "mrvtool/TextOutput.h"

namespace morvik {

int runNets(const Invocation& inv, std::ostream& out) {
  const auto state = openProject(inv.project);
  const auto placed = state->placedComponents();
  const std::vector<Net> nets = findNets(placed);
  const auto designator = [&](const Leg& leg) {
    return utf8FromCp1250(placed[static_cast<size_t>(leg.component)].nev2);
  };

  if (inv.csv) {
    out << csvRow({"net", "designator", "leg", "column", "row"});
    for (size_t n = 0; n < nets.size(); ++n)
      for (const Leg& leg : nets[n].legs)
        out << csvRow({std::to_string(n + 1), designator(leg), std::to_string(leg.slot + 1), std::to_string(leg.hole.x),
                       std::to_string(leg.hole.y)});
    return 0;
  }
  // "net 1: R1.2 (10:3), R2.1 (10:5)": designator.leg and the hole it sits in.
  for (size_t n = 0; n < nets.size(); ++n) {
    out << "net " << n + 1 << ":";
    const char* separator = " ";
    for (const Leg& leg : nets[n].legs) {
      out << separator << designator(leg) << "." << leg.slot + 1 << " (" << holeText(leg.hole) << ")";
      separator = ", ";
    }
    out << "\n";
  }
  return 0;
}

}  // namespace morvik
