#pragma once
// The project file: one entry per placed component, keyed by its index, whose value
// is the component's record text (itself the text of a store of 34 entries).

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"
#include "board/Talkatresz.h"

namespace morvik {

// A project file that cannot be loaded as it stands. The message names the file and
// the first offending entry; it is platform text (UTF-8), like the path it carries
// and every other error the user is shown.
struct ProjectRefused : Error {
  using Error::Error;
};

// Highest key read from a project file; entries above it are ignored.
constexpr int kMaxProjectKey = 400;

std::string alkatresztostr(const Talkatresz& rec);
Talkatresz strtoalkatreszto(const std::string& text);

// The whole file's bytes: entries "0", "1", ... in the order given.
std::string projectText(std::span<const Talkatresz> placed);
// Throws FileError when the file cannot be written, or would be larger than a read
// accepts (base/InputFile.h), so that every saved project opens again; the previous
// file is kept then.
void saveProject(const std::string& path, std::span<const Talkatresz> placed);

// The records of the file, in key order ("0" to "400", blank entries skipped), all
// checked before they are returned, so nothing touches the board when the file is
// refused. A leading UTF-8 byte-order mark is skipped. Throws FileError when the
// file cannot be opened or is refused unread (see readInputFile) and ProjectRefused
// when it holds more components than a board takes or a component that does not
// fit the hole grid.
std::vector<Talkatresz> readProject(const std::string& path);
std::vector<Talkatresz> parseProject(const std::string& fileBytes, const std::string& pathForMessages);

// The unescaped values of the entries "0" to "400" of a file's bytes, found as an
// open finds them (after a leading byte-order mark); empty where a key is absent.
std::vector<std::string> projectEntryValues(std::string_view fileBytes);

}  // namespace morvik
