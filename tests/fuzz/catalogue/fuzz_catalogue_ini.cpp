// Any bytes as polc.dat: read into the shelf entries as the first activation does,
// and every look-up the reader answers checked against a plain model of the
// reading rules, which keeps the file as a list of lines and searches it from the
// top for each look-up.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/IniFile.h"
#include "common/Cp1250Case.h"

namespace {

// A leading UTF-8 byte-order mark (EF BB BF), as some text editors write one, is
// skipped by IniFile; this is the only place the model deals with it. The seed
// byte_order_mark tells at once when the two disagree.
constexpr bool kSkipsByteOrderMark = true;

struct Line {
  bool header = false;
  std::string name;   // the section's name, or the key
  std::string value;  // a key's value
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

std::string trimmed(std::string_view s) {
  size_t first = 0;
  size_t last = s.size();
  while (first < last && blank(s[first])) ++first;
  while (last > first && blank(s[last - 1])) --last;
  return std::string(s.substr(first, last - first));
}

// The file as the rules describe it: a line ends at every CR and every LF, blanks
// around it do not count, and an empty line is nothing. "[name]" starts a section
// (without "]", the name runs to the end of the line); any other line is a key up
// to its first "=" and the value after it, a key without a name being nothing.
std::vector<Line> modelLines(std::string_view text) {
  if (kSkipsByteOrderMark && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> raw(1);
  for (char c : text) {
    if (c == '\r' || c == '\n')
      raw.emplace_back();
    else
      raw.back() += c;
  }
  std::vector<Line> lines;
  for (const std::string& r : raw) {
    const std::string line = trimmed(r);
    if (line.empty()) continue;
    if (line[0] == '[') {
      const size_t close = line.find_last_of(']');
      const std::string inner = close == std::string::npos ? line.substr(1) : line.substr(1, close - 1);
      lines.push_back({true, trimmed(inner), {}});
      continue;
    }
    const size_t eq = line.find('=');
    Line entry{false, trimmed(line.substr(0, eq)), {}};
    if (eq != std::string::npos) entry.value = trimmed(line.substr(eq + 1));
    if (!entry.name.empty()) lines.push_back(entry);
  }
  return lines;
}

// The lines of the first section of that name, up to the next section; keys
// before any section and in a repeated section belong to none.
struct Block {
  const Line* begin = nullptr;
  const Line* end = nullptr;
  bool found = false;
};

Block modelSection(const std::vector<Line>& lines, std::string_view section) {
  const Line* const last = lines.data() + lines.size();
  const Line* l = lines.data();
  while (l != last && !(l->header && fuzzmodel::sameIgnoringCase(l->name, section))) ++l;
  if (l == last) return {};
  const Line* const begin = ++l;
  while (l != last && !l->header) ++l;
  return {begin, l, true};
}

// The value of the key in the section, the first such key counting.
const std::string* modelFind(const Block& section, std::string_view key) {
  for (const Line* l = section.begin; section.found && l != section.end; ++l)
    if (fuzzmodel::sameIgnoringCase(l->name, key)) return &l->value;
  return nullptr;
}

std::string shown(std::string_view v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
  return std::string(v.substr(0, 2047));
}

// A decimal number with an optional sign, or "$", "0x", "0X" and hexadecimal digits
// (32 bits taken as signed); anything else, and a number out of range, is 0.
int32_t modelInteger(std::string_view s) {
  const bool hex = s.substr(0, 1) == "$" || s.substr(0, 2) == "0x" || s.substr(0, 2) == "0X";
  if (hex) {
    s.remove_prefix(s[0] == '$' ? 1 : 2);
    uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v > 0xFFFFFFFFu) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(v));
  }
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  uint64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || v > (negative ? 2147483648u : 2147483647u)) return 0;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
}

[[noreturn]] void fail(const char* what, std::string_view section, std::string_view key) {
  std::fprintf(stderr, "%s differs from the model for [%.*s] %.*s\n", what, static_cast<int>(section.size()),
               section.data(), static_cast<int>(key.size()), key.data());
  std::abort();
}

void addName(std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (n == name) return;
  names.push_back(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const morvik::IniFile ini(text);
  static morvik::BoardState state;
  morvik::readShelfItems(state, ini);

  if (morvik::iniInteger(text) != modelInteger(text)) fail("iniInteger of the whole text", {}, {});

  // Names to look up: those of the file as written, in the other case, and near
  // misses, besides the catalogue's own.
  const std::vector<Line> lines = modelLines(text);
  std::vector<std::string> sections{"1", "", "5"};
  std::vector<std::string> keys{"tipus", "", "nev"};
  constexpr size_t kNamesFromFile = 8;
  for (const Line& l : lines) {
    std::vector<std::string>& names = l.header ? sections : keys;
    if (names.size() >= 3 + 3 * kNamesFromFile) continue;
    addName(names, l.name);
    addName(names, fuzzmodel::caseSwapped(l.name));
    addName(names, l.name.size() > 1 ? l.name.substr(1) : l.name + " ");
  }

  const std::string def = "\x01none";
  const int32_t defNumber = static_cast<int32_t>(size);
  for (const std::string& section : sections) {
    const Block block = modelSection(lines, section);
    for (const std::string& key : keys) {
      const std::string* value = modelFind(block, key);
      if (ini.readString(section, key, def) != shown(value ? std::string_view(*value) : def))
        fail("readString", section, key);
      if (ini.readInteger(section, key, defNumber) != (value ? modelInteger(shown(*value)) : defNumber))
        fail("readInteger", section, key);
    }
  }
  return 0;
}
