// Any bytes as a project file: a list of records that all fit the board, or a
// refusal; never a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/BoardState.h"
#include "store/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const auto recs = morvik::parseProject(bytes, "fuzz.mrv");
    bool ok = recs.size() <= static_cast<size_t>(morvik::kMaxPlaced);
    for (const auto& r : recs) {
      ok = ok && r.maxpont >= 0 && r.maxpont <= morvik::kPointSlots;
      for (int i = 0; ok && i < r.maxpont; ++i) ok = morvik::BoardState::inGrid(r.pont[i].x, r.pont[i].y);
      // What is read back must write and read the same again.
      ok = ok && morvik::strtoalkatreszto(morvik::alkatresztostr(r)) == r;
    }
    if (!ok) {
      std::fprintf(stderr, "a record that does not fit the board was accepted\n");
      std::abort();
    }
  } catch (const morvik::ProjectRefused&) {
  }
  return 0;
}
