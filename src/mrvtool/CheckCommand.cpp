#include "base/InputFile.h"
#include "mrvtool/Commands.h"
#include "store/ProjectFile.h"
#include "store/pq_store.h"

namespace morvik {

namespace {

// The editor stops at the first reason to refuse a file; check names every entry
// that would stop it. Each entry is judged by the project reader itself, alone
// under its own key, so the reasons and wording are the editor's. Then the whole
// count is judged with every unfit entry standing in as a component that fits,
// which finds the first entry beyond what a board holds.
void reportRefusals(const std::string& path, std::ostream& out) {
  const std::vector<std::string> values = projectEntryValues(readInputFile(path));
  Tpq_store counted;
  static const std::string fits = alkatresztostr(Talkatresz{});
  for (int k = 0; k <= kMaxProjectKey; ++k) {
    const std::string key = std::to_string(k);
    const std::string& value = values[static_cast<size_t>(k)];
    Tpq_store alone;
    alone.WriteString(key, value);
    try {
      if (!parseProject(alone.GetText(), path).empty()) counted.WriteString(key, value);
    } catch (const ProjectRefused& e) {
      out << text(e.message()) << "\n";
      counted.WriteString(key, fits);
    }
  }
  try {
    parseProject(counted.GetText(), path);
  } catch (const ProjectRefused& e) {
    out << text(e.message()) << "\n";
  }
}

}  // namespace

int runCheck(const Invocation& inv, std::ostream& out) {
  try {
    const std::vector<Talkatresz> records = readProject(inv.project);
    out << "ok " << records.size() << "\n";
    return 0;
  } catch (const ProjectRefused&) {
    reportRefusals(inv.project, out);
    return 1;
  }
}

}  // namespace morvik
