#pragma once
// Reading a store's text for a few known keys without holding its lines: for each
// key, the value of its first entry, found exactly as Tpq_store finds it (lines split
// at CR LF, lone CR and lone LF, a NUL ends the text, keys compared escaped and
// without regard to case, the first line wins). Opening a project needs 401 entries
// of the file and 34 of each record; a file of millions of lines then costs nothing
// per line, where a store costs a line object for each.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvik {

class FirstEntries {
 public:
  // keys: distinct plain texts, as given to Tpq_store::ReadString.
  explicit FirstEntries(std::span<const std::string> keys);

  // The escaped value of each key's first entry line in text, in the order of the
  // keys; nullopt for a key without one. The views point into text.
  std::vector<std::optional<std::string_view>> find(std::string_view text) const;

 private:
  // Each key escaped and case-folded, and its place among the keys: made once, as a
  // record is read with the same keys again and again.
  std::unordered_map<std::string, size_t> index_;
  size_t count_ = 0;
  size_t longest_ = 0;
};

}  // namespace morvik
