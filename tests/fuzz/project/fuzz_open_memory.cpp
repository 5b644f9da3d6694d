// Any bytes opened as a project and as the catalogue, with every allocation
// counted: what opening holds at its peak stays within a small multiple of the
// input's size. A file of empty lines once cost 87 bytes for each of its bytes; an
// input of a few dozen kilobytes shows such a cost at once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CountedAllocations.h"
#include "board/BoardState.h"
#include "catalogue/Catalogue.h"
#include "catalogue/IniFile.h"
#include "store/ProjectFile.h"

namespace {

// Four times the input (its copy, the unescaped record, the texts taken from it),
// and room for the fixed tables (the keys looked for, the shelf's sections).
constexpr size_t kTimesTheInput = 4;
constexpr size_t kFixed = size_t{128} * 1024;

void check(size_t held, size_t size, const char* what) {
  if (held <= kTimesTheInput * size + kFixed) return;
  std::fprintf(stderr, "opening %zu bytes as %s held %zu bytes at its peak\n", size, what, held);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t before = morvik::test::bytesHeld();
  morvik::test::resetMostBytesHeld();
  try {
    morvik::parseProject(bytes, "fuzz.mrv");
  } catch (const morvik::ProjectRefused&) {
  }
  check(morvik::test::mostBytesHeld() - before, size, "a project");

  before = morvik::test::bytesHeld();
  morvik::test::resetMostBytesHeld();
  {
    morvik::BoardState state;
    const size_t board = morvik::test::bytesHeld() - before;
    morvik::readShelfItems(state, morvik::IniFile(bytes, morvik::shelfWanted()));
    check(morvik::test::mostBytesHeld() - before - board, size, "the catalogue");
  }
  return 0;
}
