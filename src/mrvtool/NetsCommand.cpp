#include "base/Cp1250.h"
#include "base/Csv.h"
#include "board/Nets.h"
#include "board/PartsList.h"
#include "mrvtool/Commands.h"
#include "mrvtool/OpenedBoard.h"

namespace morvik {

namespace {

// Nets and shorts are both groups of legs, printed alike under their own word:
// "net 1: R1.2 (10:3), R2.1 (10:5)", designator.leg and the hole it sits in.
void printGroups(const char* word, const std::vector<std::vector<Leg>>& groups, std::span<const Talkatresz> placed,
                 bool csv, std::ostream& out) {
  const auto designator = [&](const Leg& leg) { return cp1250ToUtf8(placed[static_cast<size_t>(leg.component)].nev2); };
  if (csv) {
    out << csvRow({word, "designator", "leg", "column", "row"});
    for (size_t n = 0; n < groups.size(); ++n)
      for (const Leg& leg : groups[n])
        out << csvRow({std::to_string(n + 1), designator(leg), std::to_string(leg.slot + 1), std::to_string(leg.hole.x),
                       std::to_string(leg.hole.y)});
    return;
  }
  for (size_t n = 0; n < groups.size(); ++n) {
    out << word << " " << n + 1 << ":";
    const char* separator = " ";
    for (const Leg& leg : groups[n]) {
      out << separator << designator(leg) << "." << leg.slot + 1 << " (" << holeText(leg.hole) << ")";
      separator = ", ";
    }
    out << "\n";
  }
}

}  // namespace

int runNets(const Invocation& inv, std::ostream& out) {
  const auto state = openProject(inv.project);
  const auto placed = state->placedComponents();
  std::vector<std::vector<Leg>> groups;
  if (inv.shorts) {
    for (const ShortedPart& s : findShorts(placed)) {
      std::vector<Leg>& legs = groups.emplace_back();
      for (const int32_t slot : s.legs)
        legs.push_back({s.component, slot, placed[static_cast<size_t>(s.component)].pont[slot]});
    }
  } else {
    for (Net& n : findNets(placed)) groups.push_back(std::move(n.legs));
  }
  printGroups(inv.shorts ? "short" : "net", groups, placed, inv.csv, out);
  // A script checking a folder of projects learns of a shorted part by the status.
  return inv.shorts && !groups.empty() ? 1 : 0;
}

}  // namespace morvik
