#pragma once
// Commands that take several project files in one run, so that a script checking a
// folder of projects loads the program once.

#include <ostream>

#include "mrvtool/CommandLine.h"

namespace morvik {

using ProjectCommand = int (*)(const Invocation& inv, std::ostream& out);

// Runs `run` on every file of inv.projects in turn. With more than one, each file's
// result follows a line "== FILE". A file that cannot be read or is refused ends only
// its own result, with the error on `err` and the status `refusedStatus` for a
// refused one. Returns the highest exit status.
int runOnEachProject(const Invocation& inv, ProjectCommand run, std::ostream& out, std::ostream& err,
                     int refusedStatus = 1);

}  // namespace morvik
