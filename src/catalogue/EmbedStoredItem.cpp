// Build-time tool: stores a file in an item at the default compression and writes a
// C++ source holding the item's persisted "StoredItem" block, so the program carries
// the file without anybody editing a blob by hand.
//
//   morvik_embed_stored_item <file> <output.cpp> <function prefix>
// The output defines <prefix>StoredItemBlock() and <prefix>FileSize() in namespace morvik.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/kzStorage.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <file> <output.cpp> <function prefix>\n", argv[0]);
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", argv[1]);
      return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    morvik::TkzStorage store;
    morvik::TkzStoredItem& item = store.StoredItems().Add();
    morvik::TMemoryStream source(std::move(bytes));
    item.LoadFromStream(source);
    const std::vector<uint8_t> block = morvik::writeStoredItemBlock(item);

    const std::string prefix = argv[3];
    std::string out = "// Generated from " + std::string(argv[1]) +
                      " by morvik_embed_stored_item; do not edit.\n"
                      "#include <cstdint>\n#include <span>\n\nnamespace morvik {\n\nnamespace {\n"
                      "const uint8_t kBlock[] = {";
    for (size_t i = 0; i < block.size(); ++i) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%s0x%02x,", i % 16 == 0 ? "\n    " : " ", block[i]);
      out += hex;
    }
    out += "\n};\n}  // namespace\n\n";
    out += "std::span<const uint8_t> " + prefix + "StoredItemBlock() { return kBlock; }\n";
    out += "int32_t " + prefix + "FileSize() { return " + std::to_string(item.FileSize()) + "; }\n";
    out += "\n}  // namespace morvik\n";

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
