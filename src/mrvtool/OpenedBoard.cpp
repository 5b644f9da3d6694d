#include "mrvtool/OpenedBoard.h"

#include "board/Editing.h"
#include "store/ProjectFile.h"

namespace morvik {

namespace {

// No window: the editing operations have nothing to show.
class HeadlessView : public EditorView {
 public:
  void redraw() override {}
  void showSelection(const std::string&, const std::string&) override {}
  void setArrowPressed(bool) override {}
};

}  // namespace

std::unique_ptr<BoardState> openProject(const std::string& path) {
  const std::vector<Talkatresz> records = readProject(path);
  auto state = std::make_unique<BoardState>();  // as the window's creation left it
  HeadlessView view;
  BoardEditor editor(*state, view);
  state->filename = path;
  editor.replaceBoard(records);
  state->tool = Talkatresz{};
  state->firstcol = -1;
  state->firstrow = -1;
  state->mousex = kPointerAway;
  state->mousey = kPointerAway;
  return state;
}

}  // namespace morvik
