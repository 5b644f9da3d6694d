#pragma once
// The inputs that cost the most memory and time per byte when opened, each just
// within the 16 MiB bound: millions of empty lines in every way a line can end, line
// ends escaped inside one record, a million and a half distinct keys, and a
// catalogue of distinct sections or keys. The memory test opens them with counted
// allocations; bench/worst_inputs.sh writes them to files for mrvtool and the window.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/InputFile.h"

namespace morvik::test {

struct WorstInput {
  const char* name;  // file name; ".dat" is a catalogue, ".mrv" a project
  std::string (*make)();
};

namespace worst {

inline constexpr size_t kBound = static_cast<size_t>(kMaxInputFileBytes);

// unit repeated as often as it fits, after head and before tail.
inline std::string repeated(std::string_view head, std::string_view unit, std::string_view tail = {}) {
  std::string s(head);
  const size_t count = (kBound - head.size() - tail.size()) / unit.size();
  s.reserve(kBound);
  for (size_t i = 0; i < count; ++i) s += unit;
  s += tail;
  return s;
}

// Numbered lines "<prefix><n><suffix>" as long as they fit.
inline std::string numbered(std::string_view head, const char* format) {
  std::string s(head);
  s.reserve(kBound);
  char line[64];
  for (unsigned n = 0;; ++n) {
    const int len = std::snprintf(line, sizeof line, format, n);
    if (s.size() + static_cast<size_t>(len) > kBound) break;
    s.append(line, static_cast<size_t>(len));
  }
  return s;
}

}  // namespace worst

inline const std::vector<WorstInput>& worstInputs() {
  static const std::vector<WorstInput> inputs = {
      {"bare-lf.mrv", [] { return std::string(worst::kBound, '\n'); }},
      {"bare-cr.mrv", [] { return std::string(worst::kBound, '\r'); }},
      {"crlf.mrv", [] { return worst::repeated({}, "\r\n"); }},
      {"escaped-crlf.mrv", [] { return worst::repeated("0=x", "\\r\\n", "\r\n"); }},
      {"escaped-lf.mrv", [] { return worst::repeated("0=x", "\\n", "\r\n"); }},
      {"distinct-keys.mrv", [] { return worst::numbered({}, "k%u=1\r\n"); }},
      {"record-keys.mrv", [] { return worst::numbered("0=", "k%u\\e1\\r\\n"); }},
      {"blank-lines.dat", [] { return std::string(worst::kBound, '\n'); }},
      {"sections.dat", [] { return worst::numbered({}, "[s%u]\r\n"); }},
      {"keys.dat", [] { return worst::numbered("[1]\r\n", "k%u=1\r\n"); }},
  };
  return inputs;
}

}  // namespace morvik::test
