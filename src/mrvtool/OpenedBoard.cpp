/*
 * Loads a project into a fresh board state through the editor, with a view nobody watches. The
 * file is read before any state is made, and the tool and pointer are reset after the board is
 * replaced.
 */
#include "mrvtool/OpenedBoard.h"

#include "board/Editing.h"
#include "store/ProjectFile.h"

namespace morvik {

std::unique_ptr<BoardState> openProject(const std::string& path, Designators designators) {
  const std::vector<Talkatresz> records = readProject(path);
  auto state = std::make_unique<BoardState>();  // as the window's creation left it
  UnwatchedView view;
  BoardEditor editor(*state, view);
  state->filename = path;
  editor.replaceBoard(records, designators);
  state->tool = Talkatresz{};
  state->firstcol = -1;
  state->firstrow = -1;
  state->mousex = kPointerAway;
  state->mousey = kPointerAway;
  return state;
}

}  // namespace morvik
