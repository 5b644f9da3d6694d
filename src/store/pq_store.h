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

  // SetText of the file's bytes after a leading UTF-8 byte-order mark. The file is
  // read by readInputFile (base/InputFile.h): a folder, device, pipe or a file
  // over its size bound is refused. Throws FileError and leaves the store as it was.
  void LoadFromFile(const std::string& path);
  // Writes GetText() by writeFileWhole. Throws FileError ("Cannot create file ...",
  // a refusal, or "Stream write error" with the file and the cause).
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
  // Beside each line, the text before its first "=" case-folded and its hash.
  struct LineKey {
    std::string folded;
    uint64_t hash = 0;
    bool hasSeparator = false;
  };
  static LineKey keyOf(std::string_view line);
  static uint64_t hashOf(std::string_view foldedKey);

  void appendLine(std::string line);
  void setLine(size_t index, std::string line);
  void eraseLine(size_t index);
  // Index of the first line whose key folds to `folded`, or -1.
  int32_t findFolded(std::string_view folded, uint64_t hash) const;
  void insertSlot(int32_t line) const;

  std::vector<std::string> lines_;
  std::vector<LineKey> keys_;  // same length as lines_
  // A project file is looked up hundreds of times, and a record 34 times, so
  // lookups go through a hash table (open addressing) holding the first line of
  // each key. It is built at the first lookup, kept by appends and replacements
  // of the same key, and dropped by anything else that moves lines.
  mutable std::vector<int32_t> slots_;
  mutable bool slotsValid_ = false;
};

}  // namespace morvik
