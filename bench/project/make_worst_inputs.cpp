// Writes the worst inputs of tests/common/WorstInputs.h into a folder, for
// bench/worst_inputs.sh.
//   bench_make_worst_inputs FOLDER

#include <cstdio>
#include <fstream>
#include <string>

#include "WorstInputs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  for (const morvik::test::WorstInput& input : morvik::test::worstInputs()) {
    std::ofstream out(std::string(argv[1]) + "/" + input.name, std::ios::binary);
    out << input.make();
    if (!out) return 1;
  }
  return 0;
}
