/*
 * Runs one command over every project named, handing it a copy of the invocation with one file at
 * a time. A refused or unreadable file becomes an error line and a status, so the files after it
 * still run.
 */
#include "mrvtool/EachProject.h"

#include <algorithm>

#include "base/FileError.h"
#include "store/ProjectFile.h"

namespace morvik {

int runOnEachProject(const Invocation& inv, ProjectCommand run, std::ostream& out, std::ostream& err,
                     int refusedStatus) {
  int worst = 0;
  Invocation one = inv;
  for (const std::string& project : inv.projects) {
    one.project = project;
    if (inv.projects.size() > 1) out << "== " << project << "\n";
    int status = 2;
    try {
      status = run(one, out);
    } catch (const ProjectRefused& e) {
      // Flushed first, so that on a shared terminal the error follows the heading it belongs to.
      out.flush();
      err << "mrvtool: " << text(e.message()) << "\n";
      status = refusedStatus;
    } catch (const FileError& e) {
      out.flush();
      err << "mrvtool: " << text(e.message()) << "\n";
      status = 2;
    }
    worst = std::max(worst, status);
  }
  return worst;
}

}  // namespace morvik
