// Any bytes through the store's entry points: no crash, and the round trips that
// must hold do hold.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/FileError.h"
#include "base/InputFile.h"
#include "store/pq_functions.h"
#include "store/pq_store.h"

using morvik::Tpq_store;

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

const std::string& scratchFile() {
  static const std::string path = "/tmp/morvik-fuzz-store-" + std::to_string(::getpid());
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  check(Tpq_store::Unescape(Tpq_store::Escape(text)) == text, "Unescape(Escape(t)) == t");
  const std::string plain = Tpq_store::Unescape(text);
  check(plain.size() <= text.size(), "Unescape never grows");
  (void)morvik::ValToInt(text);

  Tpq_store s;
  s.SetText(text);
  for (const auto& line : s.Lines())
    check(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos, "no break inside a line");
  Tpq_store again;
  again.SetText(s.GetText());
  check(again.Lines() == s.Lines(), "SetText(GetText()) keeps the lines");

  // Reads and writes keyed by pieces of the input itself.
  const size_t cut = size / 3;
  const std::string_view key = text.substr(0, cut);
  const std::string_view value = text.substr(cut, cut);
  (void)s.ReadString(key);
  (void)s.ReadInteger(value);
  const size_t before = s.Lines().size();
  const int32_t at = s.WriteString(key, value);
  check(at >= -1 && at < static_cast<int32_t>(s.Lines().size()), "index in range");
  if (!value.empty()) {
    check(s.ReadString(key) == value && !s.LastReadMissed, "read back what was written");
  } else {
    check(s.Lines().size() + 1 == before || s.Lines().size() == before + 1, "one line removed or appended");
  }

  // The same bytes as a file.
  {
    std::FILE* f = std::fopen(scratchFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    Tpq_store loaded;
    loaded.LoadFromFile(scratchFile());
    // A file's leading UTF-8 byte-order mark is no part of its text.
    Tpq_store unmarked;
    unmarked.SetText(morvik::withoutByteOrderMark(text));
    check(loaded.Lines() == unmarked.Lines(), "LoadFromFile splits like SetText after a byte-order mark");
    ::unlink(scratchFile().c_str());
  }
  return 0;
}
