#pragma once
// Read-only INI text: "[section]" lines and "key=value" lines, looked up by name.
// Names match without regard to letter case; where a section or a key of a section
// appears twice, the first one counts. A UTF-8 byte-order mark before the first
// line is skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvik {

// Which sections and keys a reader keeps, by their lower-case names; a missing test
// keeps every one. A file of millions of sections or keys then costs memory only
// for the few that are asked for.
struct IniWanted {
  bool (*section)(std::string_view lowerName) = nullptr;
  bool (*key)(std::string_view lowerName) = nullptr;
};

class IniFile {
 public:
  // An empty file: every look-up gives its default.
  IniFile() = default;
  explicit IniFile(std::string_view text, IniWanted wanted = {});
  // The file's content, taken as UTF-8 when it is valid UTF-8 (see
  // utf8ToCp1250InPlace), else as code page 1250; a file that cannot be opened
  // gives an empty IniFile. A
  // folder, device, pipe or a file over the size bound of readInputFile
  // (base/InputFile.h) throws its FileError, as does a failing read.
  static IniFile load(const std::string& path, IniWanted wanted = {});

  // The value after the first "=" of the key's line, without leading and trailing
  // blanks, without a pair of matching enclosing quotes, at most kMaxValue bytes;
  // def when the section or key is missing.
  std::string readString(std::string_view section, std::string_view key, std::string_view def = {}) const;
  // readString turned into a number by iniInteger; def when the key is missing.
  int32_t readInteger(std::string_view section, std::string_view key, int32_t def = 0) const;

  static constexpr size_t kMaxValue = 2047;

 private:
  using Keys = std::unordered_map<std::string, std::string>;  // lower-case key -> raw value
  const std::string* find(std::string_view section, std::string_view key) const;

  std::unordered_map<std::string, Keys> sections_;  // lower-case name -> keys
};

// A decimal number with an optional sign, or a hexadecimal one written with "$",
// "0x" or "0X" (up to 32 bits, taken as a signed 32-bit pattern); any other text,
// an empty one and a decimal outside the 32-bit range give 0.
int32_t iniInteger(std::string_view text);

}  // namespace morvik
