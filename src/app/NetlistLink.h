#pragma once
// The link between a project and the netlist it is checked against, kept in a small
// file beside the project ("amp.mrv" links through "amp.mrv.kapcsolas"), so the
// project file's format stays as it is. It names the netlist (relative to the
// project's folder when it lies there) and the netlist parts marked off the board.

#include <optional>
#include <string>
#include <vector>

namespace morvik {

struct NetlistLink {
  std::string netlist;                // the netlist's path, as the system names it
  std::vector<std::string> offBoard;  // designators, code page 1250
  bool operator==(const NetlistLink&) const = default;
};

// The side file of a project.
std::string linkFileOf(const std::string& project);
// The project's link, or nothing when it has none. Throws FileError when the side
// file exists but cannot be read.
std::optional<NetlistLink> readNetlistLink(const std::string& project);
// Written whole; throws FileError when it cannot be.
void writeNetlistLink(const std::string& project, const NetlistLink& link);

}  // namespace morvik
