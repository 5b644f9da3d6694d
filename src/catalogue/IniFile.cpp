/*
 * Parses INI text into a map of sections and keys, both lower-cased in code page 1250, and answers
 * lookups from it. The constructor walks the text line by line and keeps only what the wanted
 * filters accept, load feeds it from a file, and the read methods lower-case their arguments the
 * same way before searching. Numbers are kept as text and converted on each read.
 */
#include "catalogue/IniFile.h"

#include <limits>
#include <optional>

#include "base/Cp1250.h"
#include "base/HexDigits.h"
#include "base/InputFile.h"

namespace morvik {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

IniFile::IniFile(std::string_view text, IniWanted wanted) {
  text = withoutByteOrderMark(text);
  Keys* current = nullptr;  // keys before the first section belong to none
  // False while inside a repeated section: its lines are skipped, so the first section of a name
  // wins whole.
  bool currentIsFirst = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trim(text.substr(pos, end - pos));
    // A CR LF pair yields an extra empty line, which is skipped below.
    pos = end + 1;
    if (line.empty()) continue;
    if (line.front() == '[') {
      const size_t close = line.rfind(']');
      const std::string_view name =
          trim(close == std::string_view::npos || close == 0 ? line.substr(1) : line.substr(1, close - 1));
      std::string lower = cp1250LowerText(name);
      // The filters see the lower-cased name. A refused section clears current, so its keys are
      // not added to the section before it.
      if (wanted.section && !wanted.section(lower)) {
        current = nullptr;
        continue;
      }
      auto [it, inserted] = sections_.try_emplace(std::move(lower));
      current = &it->second;
      currentIsFirst = inserted;
      continue;
    }
    if (!current || !currentIsFirst) continue;
    const size_t eq = line.find('=');
    const std::string_view key = trim(line.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(eq + 1));
    if (key.empty()) continue;
    std::string lower = cp1250LowerText(key);
    if (wanted.key && !wanted.key(lower)) continue;
    // try_emplace keeps the first value when a key is repeated in a section.
    current->try_emplace(std::move(lower), value);
  }
}

IniFile IniFile::load(const std::string& path, IniWanted wanted) {
  int openError = 0;
  std::optional<std::string> text = readInputFileIfOpens(path, openError);
  // A file that does not open reads as an empty one, so lookups give their defaults.
  if (!text) return IniFile();
  // A catalogue edited and saved as UTF-8, as Linux editors do, is read as what it
  // says; the values are kept in code page 1250 like every other text.
  utf8ToCp1250InPlace(*text);
  return IniFile(*text, wanted);
}

const std::string* IniFile::find(std::string_view section, std::string_view key) const {
  const auto s = sections_.find(cp1250LowerText(section));
  if (s == sections_.end()) return nullptr;
  const auto k = s->second.find(cp1250LowerText(key));
  return k == s->second.end() ? nullptr : &k->second;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const {
  const std::string* raw = find(section, key);
  std::string_view value = raw ? std::string_view(*raw) : def;
  // Strips one pair of matching quotes, so blanks inside them survive the trimming done while
  // parsing. The length cut comes after.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value.substr(0, kMaxValue));
}

int32_t IniFile::readInteger(std::string_view section, std::string_view key, int32_t def) const {
  // The default serves only a missing key; one whose text is not a number gives 0.
  if (!find(section, key)) return def;
  return iniInteger(readString(section, key));
}

int32_t iniInteger(std::string_view text) {
  size_t i = 0;
  int base = 10;
  bool negative = false;
  if (!text.empty() && text[0] == '$') {
    base = 16;
    i = 1;
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    i = 2;
  } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return 0;
  // Hexadecimal may fill all 32 bits, so $FFFFFFFF reads as -1, while decimal must fit the signed
  // range: 2147483648 gives 0 but -2147483648 is accepted.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int d = base == 16 ? hexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) return 0;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
    if (value > limit) return 0;
  }
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(value));
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace morvik
