#pragma once
// The names of a save's temporary files, and which of them a later save may remove.
// A name carries random letters, so no one can prepare it, and its writer: the
// process id with the process's start time, and a mark of the running system (its
// boot and process-id namespace). A leftover whose writer is gone is removed at
// once; one written under another system (after a reboot, or on another machine
// sharing the folder), whose writer cannot be asked, once it has stood unchanged for
// an hour.

#include <string>
#include <string_view>

namespace morvik {

// ".<base>.<12 random letters>.<process id>.<start time>.<system mark>.tmp"
std::string temporaryName(std::string_view base);

// This process as a temporary name carries it: "<process id>.<start time>.<system mark>".
std::string thisWriter();

// Whether name is a temporary name of a save of the file whose (shortened) name is
// base, by this version or an earlier one (random letters alone, or "<process
// id>.<counter>"), that a save may remove when it is an ordinary file of this user
// changed last at mtime: its writer is known to be gone, or it is an hour old.
bool isLeftoverOf(std::string_view name, std::string_view base, long long mtime, long long now);

}  // namespace morvik
