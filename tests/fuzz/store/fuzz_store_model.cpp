// Sequences of writes, reads and re-splits checked against a plain model of the
// store's rules (a list of lines searched from the top, keys equal in either case
// of any code page 1250 letter), so the store's lookup table can never disagree
// with what a linear search would find.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/Cp1250Case.h"
#include "store/pq_store.h"

using morvik::Tpq_store;

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

struct Model {
  std::vector<std::string> lines;

  static std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(fuzzmodel::lowerCase(static_cast<unsigned char>(c)));
    return s;
  }
  int find(const std::string& escapedKey) const {
    const std::string k = lower(escapedKey);
    for (size_t i = 0; i < lines.size(); ++i) {
      const size_t sep = lines[i].find('=');
      if (sep != std::string::npos && lower(lines[i].substr(0, sep)) == k) return static_cast<int>(i);
    }
    return -1;
  }
  int write(const std::string& key, const std::string& value) {
    const std::string k = Tpq_store::Escape(key), v = Tpq_store::Escape(value);
    const int at = find(k);
    if (at < 0) {
      lines.push_back(k + "=" + v);
      return static_cast<int>(lines.size()) - 1;
    }
    if (!v.empty()) {
      lines[static_cast<size_t>(at)] = k + "=" + v;
      return at;
    }
    lines.erase(lines.begin() + at);
    return find(k);
  }
  std::string read(const std::string& key) const {
    const std::string k = Tpq_store::Escape(key);
    const int at = find(k);
    return at < 0 ? std::string() : Tpq_store::Unescape(lines[static_cast<size_t>(at)].substr(k.size() + 1));
  }
};

// Short keys over a small alphabet, so keys repeat and differ in case: ASCII and
// accented letters in both cases (a A, á Á, ő Ő, š Š, ł Ł, ž Ž), bytes the store
// writes escaped, and bytes that sit beside a letter pair in the code page but
// have no other case (× ÷, ß, µ).
std::string keyFrom(const uint8_t*& p, const uint8_t* end) {
  static constexpr std::string_view kAlphabet =
      "aA=\\%1"
      "\xE1\xC1\xF5\xD5\x9A\x8A\xB3\xA3\x9E\x8E"
      "\xD7\xF7\xDF\xB5";
  std::string k;
  const size_t len = p < end ? *p++ % 3 : 0;
  for (size_t i = 0; i < len && p < end; ++i) k += kAlphabet[*p++ % kAlphabet.size()];
  return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tpq_store s;
  Model m;
  const uint8_t* p = data;
  const uint8_t* const end = data + size;
  while (p < end) {
    const uint8_t op = *p++;
    const std::string key = keyFrom(p, end);
    switch (op % 5) {
      case 0:
      case 1: {
        const std::string value = op & 0x80 ? std::string() : std::string(1 + op % 7, static_cast<char>('x' + op % 3));
        check(s.WriteString(key, value) == m.write(key, value), "write result");
        break;
      }
      case 2: {
        const std::string got = s.ReadString(key);
        check(got == m.read(key), "read value");
        check(s.LastReadMissed == (m.find(Tpq_store::Escape(key)) < 0), "read missed");
        break;
      }
      case 3: {  // a raw line, possibly without "=", then the text split afresh
        const std::string raw = key + (op & 0x40 ? "" : "=r");
        m.lines.push_back(raw);
        s.SetText(s.GetText() + raw + "\r\n");
        break;
      }
      case 4: check(s.WriteString(key, "") == m.write(key, ""), "delete result"); break;
    }
    check(s.Lines() == m.lines, "lines");
  }
  return 0;
}
