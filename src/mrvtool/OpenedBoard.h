#pragma once
// A project as the editor holds it right after opening it, with nobody at the
// mouse: the select tool, nothing pending, the pointer away from the board.

#include <memory>
#include <string>

#include "board/BoardState.h"
#include "board/Editing.h"
#include "render/BoardPicture.h"

namespace morvik {

// Reads the file as the editor's open does. Throws FileError when it cannot be
// read and ProjectRefused when the editor would refuse it.
// `designators` as a window whose project is linked to a netlist keeps them.
std::unique_ptr<BoardState> openProject(const std::string& path, Designators designators = Designators::Renumbered);

}  // namespace morvik
