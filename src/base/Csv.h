#pragma once
// CSV as RFC 4180 has it: CR LF after every row, a field quoted when it holds a
// comma, a quote or a line break, and a quote inside doubled.

#include <string>
#include <string_view>
#include <vector>

namespace morvik {

std::string csvField(std::string_view text);
std::string csvRow(const std::vector<std::string>& fields);
// The same with another separator (spreadsheet programs set to a language whose
// decimal mark is the comma expect semicolons): a field holding it is quoted.
std::string csvRow(const std::vector<std::string>& fields, char separator);

}  // namespace morvik
