/*
 * The constructor indexes the keys escaped and folded; find walks the text once, cutting lines as
 * views and copying only candidate keys into a reused buffer. The walk ends early once every
 * indexed key has its value.
 */
#include "store/FirstEntries.h"

#include <algorithm>

#include "base/Cp1250.h"
#include "store/pq_store.h"

namespace morvik {

FirstEntries::FirstEntries(std::span<const std::string> keys) : count_(keys.size()) {
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string folded = cp1250LowerText(Tpq_store::Escape(keys[i]));
    longest_ = std::max(longest_, folded.size());
    index_.try_emplace(std::move(folded), i);
  }
}

std::vector<std::optional<std::string_view>> FirstEntries::find(std::string_view text) const {
  std::vector<std::optional<std::string_view>> found(count_);
  size_t left = index_.size();

  text = text.substr(0, text.find('\0'));
  const size_t n = text.size();
  // The next CR and LF found ahead, so the text is searched once for each.
  size_t nextCr = text.find('\r');
  size_t nextLf = text.find('\n');
  std::string key;
  size_t i = 0;
  while (i < n && left > 0) {
    // The line runs to the next CR or LF, as Tpq_store::SetText splits.
    if (nextCr < i) nextCr = text.find('\r', i);
    // npos is the largest size_t, so once no LF is left this never searches again.
    if (nextLf < i) nextLf = text.find('\n', i);
    const size_t end = std::min({nextCr, nextLf, n});
    const std::string_view line = text.substr(i, end - i);
    i = end;
    // For "a\r\nb", i goes from 1 to 3: the pair ends one line, not two.
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;

    const size_t sep = line.find('=');
    // Folding keeps the length, so a key longer than longest_ cannot match and is never copied.
    if (sep == std::string_view::npos || sep > longest_) continue;
    key.assign(line.substr(0, sep));
    for (char& c : key) c = static_cast<char>(cp1250Lower(static_cast<unsigned char>(c)));
    const auto it = index_.find(key);
    if (it == index_.end() || found[it->second]) continue;
    found[it->second] = line.substr(sep + 1);
    --left;
  }
  return found;
}

}  // namespace morvik
