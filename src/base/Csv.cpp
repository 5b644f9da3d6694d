/*
 * Builds CSV rows, quoting a field only where its content calls for it; the public functions
 * differ just in the separator they pass on.
 */
#include "base/Csv.h"

namespace morvik {

namespace {

std::string quotedField(std::string_view text, char separator) {
  // The closing zero ends the string for find_first_of. With a comma as separator, a;b stays bare
  // and a"b becomes "a""b".
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  if (text.find_first_of(special) == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace

std::string csvField(std::string_view text) { return quotedField(text, ','); }

std::string csvRow(const std::vector<std::string>& fields) { return csvRow(fields, ','); }

std::string csvRow(const std::vector<std::string>& fields, char separator) {
  std::string row;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += separator;
    row += quotedField(fields[i], separator);
  }
  row += "\r\n";
  return row;
}

}  // namespace morvik
