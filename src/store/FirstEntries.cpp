#include "store/FirstEntries.h"

#include <algorithm>
#include <unordered_map>

#include "base/Cp1250.h"
#include "store/pq_store.h"

namespace morvik {

FirstEntries::FirstEntries(std::span<const std::string> keys) {
  for (const std::string& key : keys) {
    folded_.push_back(cp1250LowerText(Tpq_store::Escape(key)));
    longest_ = std::max(longest_, folded_.back().size());
  }
}

std::vector<std::optional<std::string_view>> FirstEntries::find(std::string_view text) const {
  std::unordered_map<std::string_view, size_t> index;
  for (size_t i = 0; i < folded_.size(); ++i) index.try_emplace(folded_[i], i);
  std::vector<std::optional<std::string_view>> found(folded_.size());
  size_t left = index.size();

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
    if (nextLf < i) nextLf = text.find('\n', i);
    const size_t end = std::min({nextCr, nextLf, n});
    const std::string_view line = text.substr(i, end - i);
    i = end;
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;

    const size_t sep = line.find('=');
    if (sep == std::string_view::npos || sep > longest_) continue;
    key.assign(line.substr(0, sep));
    for (char& c : key) c = static_cast<char>(cp1250Lower(static_cast<unsigned char>(c)));
    const auto it = index.find(key);
    if (it == index.end() || found[it->second]) continue;
    found[it->second] = line.substr(sep + 1);
    --left;
  }
  return found;
}

}  // namespace morvik
