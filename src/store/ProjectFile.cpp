#include "store/ProjectFile.h"

#include <array>
#include <optional>
#include <string_view>

#include "base/FileError.h"
#include "base/InputFile.h"
#include "base/WholeFile.h"
#include "board/BoardState.h"
#include "board/RecordFields.h"
#include "store/FirstEntries.h"
#include "store/pq_functions.h"
#include "store/pq_store.h"

namespace morvik {

namespace {

const std::string& pointKey(char axis, int slot) {
  static const auto keys = [] {
    std::array<std::array<std::string, kPointSlots>, 2> k;
    for (size_t i = 0; i < kPointSlots; ++i) {
      k[0][i] = "pontx" + std::to_string(i);
      k[1][i] = "ponty" + std::to_string(i);
    }
    return k;
  }();
  return keys[axis == 'x' ? 0 : 1][static_cast<size_t>(slot)];
}

// Blank: nothing left once the bytes 0..32 are removed from both ends.
bool isBlank(std::string_view v) {
  for (char c : v)
    if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

Message refusal(const std::string& path, const std::string& key, Message why) {
  return msg("project.refused", path, key, std::move(why));
}

// The first reason the record cannot be placed on the board, if any.
std::optional<Message> unfit(const Talkatresz& rec) {
  if (rec.maxpont < 0 || rec.maxpont > kPointSlots)
    return msg("project.pointCount", std::to_string(rec.maxpont), std::to_string(kPointSlots));
  for (int i = 0; i < rec.maxpont; ++i) {
    const TPoint& p = rec.pont[i];
    if (!BoardState::inGrid(p.x, p.y))
      return msg("project.pointOutside", pointKey('x', i), pointKey('y', i), std::to_string(p.x), std::to_string(p.y),
                 std::to_string(kGridSize));
  }
  return std::nullopt;
}

// The keys of a project file's entries, "0" to "400".
const FirstEntries& projectEntries() {
  static const FirstEntries entries = [] {
    std::vector<std::string> keys;
    for (int k = 0; k <= kMaxProjectKey; ++k) keys.push_back(std::to_string(k));
    return FirstEntries(keys);
  }();
  return entries;
}

// The keys of a record's text, in the order recordOf takes them.
const FirstEntries& recordEntries() {
  static const FirstEntries entries = [] {
    std::vector<std::string> keys;
    for (int i = 0; i < kPointSlots; ++i) {
      keys.push_back(pointKey('x', i));
      keys.push_back(pointKey('y', i));
    }
    for (const RecordField& field : recordFields()) keys.emplace_back(field.key);
    return FirstEntries(keys);
  }();
  return entries;
}

// The file is read for its 401 entries only, never held as lines: a file of
// millions of short or empty lines costs no more memory than its bytes.
std::vector<Talkatresz> recordsOf(std::string_view text, const std::string& path) {
  const std::vector<std::optional<std::string_view>> values = projectEntries().find(text);
  std::vector<Talkatresz> out;
  for (int k = 0; k <= kMaxProjectKey; ++k) {
    const std::optional<std::string_view>& raw = values[static_cast<size_t>(k)];
    if (!raw) continue;
    const std::string v = Tpq_store::Unescape(*raw);
    if (isBlank(v)) continue;
    const std::string key = std::to_string(k);
    if (out.size() >= static_cast<size_t>(kMaxPlaced))
      throw ProjectRefused(
          refusal(path, key, msg("project.tooManyParts", std::to_string(kMaxPlaced + 1), std::to_string(kMaxPlaced))));
    Talkatresz rec = strtoalkatreszto(v);
    if (std::optional<Message> why = unfit(rec)) throw ProjectRefused(refusal(path, key, std::move(*why)));
    out.push_back(std::move(rec));
  }
  return out;
}

}  // namespace

std::string alkatresztostr(const Talkatresz& rec) {
  Tpq_store s;
  for (int i = 0; i < kPointSlots; ++i) {
    s.WriteInteger(pointKey('x', i), rec.pont[i].x);
    s.WriteInteger(pointKey('y', i), rec.pont[i].y);
  }
  for (const RecordField& field : recordFields()) {
    if (field.text)
      s.WriteString(field.key, rec.*field.text);
    else
      s.WriteInteger(field.key, rec.*field.number);
  }
  return s.GetText();
}

Talkatresz strtoalkatreszto(const std::string& text) {
  const std::vector<std::optional<std::string_view>> values = recordEntries().find(text);
  size_t next = 0;
  const auto value = [&] {
    const std::optional<std::string_view>& raw = values[next++];
    return raw ? Tpq_store::Unescape(*raw) : std::string();
  };
  // As Tpq_store::ReadInteger: the low 32 bits of the leading number.
  const auto integer = [&] {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ValToInt(value()))));
  };
  Talkatresz rec;
  for (int i = 0; i < kPointSlots; ++i) {
    rec.pont[i].x = integer();
    rec.pont[i].y = integer();
  }
  for (const RecordField& field : recordFields()) {
    if (field.text)
      rec.*field.text = value();
    else
      rec.*field.number = integer();
  }
  return rec;
}

namespace {

Tpq_store projectStore(std::span<const Talkatresz> placed) {
  Tpq_store s;
  for (size_t i = 0; i < placed.size(); ++i) s.WriteString(std::to_string(i), alkatresztostr(placed[i]));
  return s;
}

}  // namespace

std::string projectText(std::span<const Talkatresz> placed) { return projectStore(placed).GetText(); }

void saveProject(const std::string& path, std::span<const Talkatresz> placed) {
  // Escaping, twice over (the record, then the record as a value), can make a long
  // text up to four times its length; a file past the read bound could not be
  // opened again, so it is not written at all.
  const std::string text = projectText(placed);
  if (text.size() > kMaxInputFileBytes)
    throw FileError(msg("project.tooLargeToSave", fullPathForMessages(path), std::to_string(text.size()),
                        std::to_string(kMaxInputFileBytes >> 20), std::to_string(kMaxInputFileBytes)));
  writeFileWhole(path, text);
}

std::vector<Talkatresz> readProject(const std::string& path) {
  return recordsOf(withoutByteOrderMark(readInputFile(path)), path);
}

std::vector<Talkatresz> parseProject(const std::string& fileBytes, const std::string& pathForMessages) {
  return recordsOf(withoutByteOrderMark(fileBytes), pathForMessages);
}

std::vector<std::string> projectEntryValues(std::string_view fileBytes) {
  std::vector<std::string> values;
  for (const std::optional<std::string_view>& raw : projectEntries().find(withoutByteOrderMark(fileBytes)))
    values.push_back(raw ? Tpq_store::Unescape(*raw) : std::string());
  return values;
}

}  // namespace morvik
