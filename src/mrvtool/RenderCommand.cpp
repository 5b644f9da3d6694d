/*
 * Opens a project and writes the picture of the chosen side as a PNG at the asked scale.
 */
#include "base/WholeFile.h"
#include "mrvtool/Commands.h"
#include "mrvtool/OpenedBoard.h"
#include "render/BoardPicture.h"
#include "store/pq_store.h"

namespace morvik {

int runRender(const Invocation& inv) {
  const auto state = openProject(inv.project);
  writeFileWhole(inv.output, boardPng(*state, inv.scale, inv.solderSide));
  return 0;
}

}  // namespace morvik
