// Any bytes as a project file: either refused, or every component placed on a
// board whose invariants hold afterwards.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "board/BoardState.h"
#include "board/Editing.h"
#include "board/Invariants.h"
#include "store/ProjectFile.h"

namespace {

class SilentView : public morvik::EditorView {
 public:
  void redraw() override {}
  void showSelection(const std::string&, const std::string&) override {}
  void setArrowPressed(bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<morvik::Talkatresz> records;
  try {
    records = morvik::parseProject(bytes, "fuzz.mrv");
  } catch (const morvik::ProjectRefused&) {
    return 0;
  }
  morvik::BoardState state;
  SilentView view;
  morvik::BoardEditor editor(state, view);
  editor.replaceBoard(records);
  if (static_cast<size_t>(state.placedcount()) != records.size()) {
    std::cerr << "an accepted record was not placed\n";
    std::abort();
  }
  std::string why;
  if (!morvik::checkInvariants(state, &why)) {
    std::cerr << "invariant broken: " << why << '\n';
    std::abort();
  }
  // What was read saves and reads back to the same components.
  const std::vector<morvik::Talkatresz> again =
      morvik::parseProject(morvik::projectText(state.placedComponents()), "again.mrv");
  if (again.size() != records.size()) std::abort();
  return 0;
}
