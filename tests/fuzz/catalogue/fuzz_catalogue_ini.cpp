// Any bytes as polc.dat: read into the shelf entries as the first activation does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "catalogue/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const morvik::IniFile ini(text);
  static morvik::BoardState state;
  morvik::readShelfItems(state, ini);
  (void)morvik::iniInteger(text);
  return 0;
}
