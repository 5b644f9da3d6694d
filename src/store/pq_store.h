#pragma once
// Named text values kept as an ordered list of lines "key=value", key and value both
// escaped so that any text (line breaks and "=" included) fits on one line. Lines
// are code page 1250 bytes as they stand; nothing is converted.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvik {

class Tpq_store {
 public:
  // Replaces the lines by the text split at CR LF, lone CR, lone LF; a NUL byte
  // ends the text; a break at the very end gives no empty last line.
  void SetText(std::string_view text);
  // Every line followed by CR LF; empty without lines.
  std::string GetText() const;

  // Throws FileError "Cannot open file ..." and leaves the store as it was.
  void LoadFromFile(const std::string& path);
  // Writes GetText() whole or not at all: the text goes to a temporary file in the
  // same folder, which is flushed and then renamed over the target, so a failure
  // leaves the previous file untouched. Throws FileError ("Cannot create file ..."
  // or "Stream write error").
  void SaveToFile(const std::string& path);

  // Adds or replaces the key's first entry, or deletes it when the value is empty.
  // Returns the entry's line index; after a delete, the index of the key's next
  // entry, or -1 when none is left.
  int32_t WriteString(std::string_view key, std::string_view value);
  int32_t WriteInteger(std::string_view key, int32_t value);
  // The key's unescaped value, empty when absent; sets LastReadMissed.
  std::string ReadString(std::string_view key);
  // Low 32 bits of ValToInt of ReadString(key).
  int32_t ReadInteger(std::string_view key);

  static std::string Escape(std::string_view text);
  static std::string Unescape(std::string_view text);

  const std::vector<std::string>& Lines() const { return lines_; }

  bool Modified = false;
  bool LastReadMissed = true;
  std::string LoadedFileName;

 private:
  // Index of the first line whose key matches the escaped key, or -1.
  int32_t find(std::string_view escapedKey) const;
  void appendLine(std::string line);
  void setLine(size_t index, std::string line);

  // Beside each line, the text before its first "=" case-folded, so a lookup
  // compares keys without searching and folding every line again.
  struct LineKey {
    std::string folded;
    bool hasSeparator = false;
  };
  static LineKey keyOf(std::string_view line);

  std::vector<std::string> lines_;
  std::vector<LineKey> keys_;  // same length as lines_
};

}  // namespace morvik
