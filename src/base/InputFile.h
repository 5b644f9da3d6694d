#pragma once
// Reading a whole file that the user chose or edited (a project, the catalogue):
// one bound on its size for every such file, checked before a byte is read, so a
// huge, endless or never-ending input is refused with a message instead of
// exhausting memory.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvik {

// A full board is about 150 KB; this leaves generous room for long texts while
// keeping what a read may take to a small multiple of it.
inline constexpr uint64_t kMaxInputFileBytes = uint64_t{16} * 1024 * 1024;

// The bytes of the ordinary file at path, at most kMaxInputFileBytes of them.
// Throws FileError: "Cannot open file "<full path>". <system's cause>" when it
// cannot be opened, a Hungarian refusal naming the file when it is a folder, a
// device, a pipe or a socket, or when it is (or grows while read) larger than the
// bound, and "Stream read error" naming the file and the cause when reading fails.
std::string readInputFile(const std::string& path);
// As readInputFile, but a file that cannot be opened gives nullopt and its cause
// in openError; refusals and read errors still throw.
std::optional<std::string> readInputFileIfOpens(const std::string& path, int& openError);

// The text without a leading UTF-8 byte-order mark (EF BB BF), which some text
// editors put before the first line.
std::string_view withoutByteOrderMark(std::string_view text);

// The path made absolute and normal, as file messages name files; the path as
// given when that fails.
std::string fullPathForMessages(const std::string& path);

}  // namespace morvik
