/*
 * Keeps an ordered list of escaped lines and finds them by key through a hash table built on
 * demand. Reads and writes escape the key, fold its case, hash it and ask findFolded for the first
 * line that has it. Lines change only through SetText, appendLine, setLine and eraseLine, which
 * keep lines_ and keys_ in step and decide whether the table is still good. A stale table is only
 * marked, and the next lookup rebuilds it.
 */
#include "store/pq_store.h"

#include <algorithm>
#include <array>

#include "base/Cp1250.h"
#include "base/InputFile.h"
#include "base/WholeFile.h"
#include "store/pq_functions.h"

namespace morvik {

namespace {

// The letter written after a backslash for each of the ten escaped bytes, else 0.
constexpr std::array<char, 256> makeEscapeTable() {
  std::array<char, 256> t{};
  t['\\'] = '\\';
  t['\n'] = 'n';
  t['\r'] = 'r';
  t['='] = 'e';
  t['<'] = 'a';
  t['>'] = 's';
  t['$'] = 'd';
  t['%'] = 'f';
  t['@'] = 'g';
  t['&'] = 'h';
  return t;
}
constexpr std::array<char, 256> kEscapeLetter = makeEscapeTable();

// Keys compare without regard to the case of any code page 1250 letter, as the
// user's Central European locale would.
void foldInPlace(std::string& s) {
  for (char& c : s) c = static_cast<char>(cp1250Lower(static_cast<unsigned char>(c)));
}

std::string fold(std::string_view s) {
  std::string r(s);
  foldInPlace(r);
  return r;
}

}  // namespace

std::string Tpq_store::Escape(std::string_view text) {
  size_t extra = 0;
  // The index must be unsigned: a code page 1250 letter above 127 can be a negative char. Each
  // escaped byte grows by one, so "a=b" counts 1 extra and becomes the four bytes of "a\eb".
  for (char c : text) extra += kEscapeLetter[static_cast<unsigned char>(c)] != 0;
  if (extra == 0) return std::string(text);
  std::string r(text.size() + extra, '\0');
  char* out = r.data();
  for (char c : text) {
    const char letter = kEscapeLetter[static_cast<unsigned char>(c)];
    if (letter) {
      *out++ = '\\';
      *out++ = letter;
    } else {
      *out++ = c;
    }
  }
  return r;
}

std::string Tpq_store::Unescape(std::string_view text) {
  // The result is never longer than the text: write into it, then cut it to size.
  std::string r(text.size(), '\0');
  char* out = r.data();
  const char* in = text.data();
  const char* const end = in + text.size();
  while (in < end) {
    const char c = *in++;
    if (c != '\\') {
      *out++ = c;
      continue;
    }
    // A backslash and the byte after it are one unit; an unknown unit and a
    // backslash at the very end are dropped.
    if (in == end) break;
    switch (*in++) {
      case '\\': *out++ = '\\'; break;
      case 'r': *out++ = '\r'; break;
      case 'n': *out++ = '\n'; break;
      case 'a': *out++ = '<'; break;
      case 's': *out++ = '>'; break;
      case 'd': *out++ = '$'; break;
      case 'f': *out++ = '%'; break;
      case 'g': *out++ = '@'; break;
      case 'h': *out++ = '&'; break;
      case 'e': *out++ = '='; break;
      default: break;
    }
  }
  r.resize(static_cast<size_t>(out - r.data()));
  return r;
}

// FNV-1a.
uint64_t Tpq_store::hashOf(std::string_view foldedKey) {
  uint64_t h = 14695981039346656037ULL;
  for (char c : foldedKey) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

// The first "=" is the separator, because Escape turns an "=" inside a key into "\e". A line
// without one gets an empty LineKey; it stays in the text but no lookup finds it.
Tpq_store::LineKey Tpq_store::keyOf(std::string_view line) {
  const size_t sep = line.find('=');
  if (sep == std::string_view::npos) return {};
  std::string folded = fold(line.substr(0, sep));
  const uint64_t h = hashOf(folded);
  return {std::move(folded), h, true};
}

void Tpq_store::appendLine(std::string line) {
  keys_.push_back(keyOf(line));
  lines_.push_back(std::move(line));
  if (slotsValid_) {
    // At most half the slots may be in use, so that a probe meets an empty one and ends. With 16
    // slots the ninth line marks the table stale, since 18 > 16. While it is stale, appends do no
    // table work, so loading a long text costs one build.
    if (keys_.size() * 2 > slots_.size())
      slotsValid_ = false;  // rebuilt larger at the next lookup
    else
      insertSlot(static_cast<int32_t>(keys_.size() - 1));
  }
}

void Tpq_store::setLine(size_t index, std::string line) {
  LineKey key = keyOf(line);
  // A slot holds a line index, so a new value under the same folded key leaves the table right. A
  // changed key would leave the old one findable at this line.
  if (key.hasSeparator != keys_[index].hasSeparator || key.folded != keys_[index].folded) slotsValid_ = false;
  keys_[index] = std::move(key);
  lines_[index] = std::move(line);
}

void Tpq_store::eraseLine(size_t index) {
  lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(index));
  keys_.erase(keys_.begin() + static_cast<ptrdiff_t>(index));
  // Later lines have moved down by one, and a later line with the same key may now be its first,
  // so no slot can be relied on.
  slotsValid_ = false;
}

// Needs a table whose size is a power of two and which has a free slot, or the probe would not
// end. Lines must come in rising order for the first of equal keys to win.
void Tpq_store::insertSlot(int32_t line) const {
  const LineKey& key = keys_[static_cast<size_t>(line)];
  if (!key.hasSeparator) return;
  const size_t mask = slots_.size() - 1;
  for (size_t s = key.hash & mask;; s = (s + 1) & mask) {
    if (slots_[s] < 0) {
      slots_[s] = line;
      return;
    }
    const LineKey& there = keys_[static_cast<size_t>(slots_[s])];
    if (there.hash == key.hash && there.folded == key.folded) return;  // an earlier line keeps the key
  }
}

int32_t Tpq_store::findFolded(std::string_view folded, uint64_t hash) const {
  if (!slotsValid_) {
    // Sizes are powers of two so that a mask can replace the remainder. Nine lines need at least
    // 18 slots and get 32.
    size_t size = 16;
    while (size < keys_.size() * 2) size *= 2;
    slots_.assign(size, -1);
    for (size_t i = 0; i < keys_.size(); ++i) insertSlot(static_cast<int32_t>(i));
    slotsValid_ = true;
  }
  const size_t mask = slots_.size() - 1;
  // Slots are not emptied one by one, so the first empty slot on the path proves that the key is
  // absent.
  for (size_t s = hash & mask; slots_[s] >= 0; s = (s + 1) & mask) {
    const LineKey& there = keys_[static_cast<size_t>(slots_[s])];
    if (there.hash == hash && there.folded == folded) return slots_[s];
  }
  return -1;
}

void Tpq_store::SetText(std::string_view text) {
  lines_.clear();
  keys_.clear();
  slotsValid_ = false;
  text = text.substr(0, text.find('\0'));
  size_t expected = 1;
  for (size_t p = text.find('\n'); p != std::string_view::npos; p = text.find('\n', p + 1)) ++expected;
  lines_.reserve(expected);
  keys_.reserve(expected);
  // Next CR and LF found ahead, so the text is searched once for each.
  size_t nextCr = text.find('\r');
  size_t nextLf = text.find('\n');
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // A break that does not occur again is npos, the largest size_t, which is never below i, so it
    // is not searched for again.
    if (nextCr < i) nextCr = text.find('\r', i);
    if (nextLf < i) nextLf = text.find('\n', i);
    const size_t end = std::min({nextCr, nextLf, n});
    appendLine(std::string(text.substr(i, end - i)));
    i = end;
    // CR and then LF count as one break, but LF and then CR as two: "a\n\rb" gives "a", an empty
    // line and "b".
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
  }
}

std::string Tpq_store::GetText() const {
  size_t size = 0;
  for (const auto& l : lines_) size += l.size() + 2;
  std::string r;
  r.reserve(size);
  for (const auto& l : lines_) {
    r += l;
    r += "\r\n";
  }
  return r;
}

int32_t Tpq_store::WriteString(std::string_view key, std::string_view value) {
  const std::string k = Escape(key);
  const std::string v = Escape(value);
  const std::string folded = fold(k);
  const uint64_t h = hashOf(folded);
  Modified = true;
  const int32_t at = findFolded(folded, h);
  // Only an existing entry is deleted by an empty value. For an absent key the code goes on and
  // appends a line that ends in "=".
  if (at >= 0 && v.empty()) {
    eraseLine(static_cast<size_t>(at));
    return findFolded(folded, h);
  }
  std::string line;
  line.reserve(k.size() + 1 + v.size());
  line += k;
  line += '=';
  line += v;
  if (at < 0) {
    appendLine(std::move(line));
    return static_cast<int32_t>(lines_.size()) - 1;
  }
  setLine(static_cast<size_t>(at), std::move(line));
  return at;
}

// Zero is written as "0", which is not empty, so writing a number does not delete the entry.
int32_t Tpq_store::WriteInteger(std::string_view key, int32_t value) { return WriteString(key, std::to_string(value)); }

std::string Tpq_store::ReadString(std::string_view key) {
  std::string k = Escape(key);
  foldInPlace(k);
  const int32_t at = findFolded(k, hashOf(k));
  // Tells an absent key from one whose value is empty, as both return an empty string.
  LastReadMissed = at < 0;
  if (at < 0) return {};
  // Folding keeps every byte's place, so the matching key is exactly as long as k.
  return Unescape(std::string_view(lines_[static_cast<size_t>(at)]).substr(k.size() + 1));
}

// An absent key reads as 0, with LastReadMissed set by ReadString. Larger numbers wrap: 4294967295
// reads as -1.
int32_t Tpq_store::ReadInteger(std::string_view key) {
  const uint64_t v = static_cast<uint64_t>(ValToInt(ReadString(key)));
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

void Tpq_store::LoadFromFile(const std::string& path) {
  const std::string data = readInputFile(path);
  SetText(withoutByteOrderMark(data));
  LoadedFileName = path;
}

void Tpq_store::SaveToFile(const std::string& path) {
  writeFileWhole(path, GetText());
  // Reached only when the write did not throw, so a failed save leaves Modified as it was.
  Modified = false;
}

}  // namespace morvik
