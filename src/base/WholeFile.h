#pragma once
// Every file the programs write goes through here: projects, the catalogue, exports,
// printing to a file, the recovery file and the netlist link.

#include <string>
#include <string_view>

namespace morvik {

// Writes the bytes whole or not at all. The bytes go to a temporary
// file with an unpredictable name in the same folder, which is flushed and then
// renamed over the target, so a failure leaves the previous file untouched; stale
// temporary files of killed saves of the same file are removed first. A replaced
// file keeps its permissions, and its owner and group where the system allows. A
// symbolic link is written through, also when the file it names is missing, where
// the kernel's protected-links rule would follow it (see base/SaveTarget.h); anything
// but an ordinary file (a device, a pipe, a socket), and another user's file in a
// shared sticky folder, are refused. Written in place instead, with no such guarantee
// but every error still reported: an existing file in a folder that takes no new
// files (or lets no one else's file be replaced). Throws FileError.
void writeFileWhole(const std::string& path, std::string_view bytes);

}  // namespace morvik
