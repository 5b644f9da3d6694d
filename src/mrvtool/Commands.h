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

}  // namespace morvik
