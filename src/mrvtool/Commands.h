#pragma once
// One function per command. Each writes its result to `out` and returns the exit
// status; a file that cannot be read or written throws FileError, and a project
// the editor would refuse throws ProjectRefused (check reports that itself).

#include <ostream>

#include "mrvtool/CommandLine.h"

namespace morvik {

int runRender(const Invocation& inv);
int runSheet(const Invocation& inv);
int runNets(const Invocation& inv, std::ostream& out);
int runList(const Invocation& inv, std::ostream& out);
int runCheck(const Invocation& inv, std::ostream& out);
// check --netlist: every board held against the netlist; 0 all match, 1 one differs,
// 2 a file could not be read or was refused (the netlist, or a board, whose error
// goes to `err`).
int runNetlistCheck(const Invocation& inv, std::ostream& out, std::ostream& err);

}  // namespace morvik
