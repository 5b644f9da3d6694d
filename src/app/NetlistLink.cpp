/*
 * Turns a project's link to its netlist into a small text file of key=value lines and back. A path
 * is written relative to the project's folder when the netlist lies under it, and comes back
 * absolute either way. Designators pass through as raw bytes, without conversion.
 */
#include "app/NetlistLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/InputFile.h"
#include "base/WholeFile.h"
#include "store/pq_store.h"

namespace morvik {
namespace {

constexpr std::string_view kNetlistKey = "netlist=";
constexpr std::string_view kOffBoardKey = "offboard=";

QString folderOf(const std::string& project) { return QFileInfo(QFile::decodeName(project.c_str())).absolutePath(); }

}  // namespace

std::string linkFileOf(const std::string& project) { return project + ".kapcsolas"; }

std::optional<NetlistLink> readNetlistLink(const std::string& project) {
  int openError = 0;
  const std::optional<std::string> bytes = readInputFileIfOpens(linkFileOf(project), openError);
  if (!bytes) return std::nullopt;
  NetlistLink link;
  size_t start = 0;
  while (start < bytes->size()) {
    // The last line may lack its newline: find then gives npos, the minimum brings it back to the
    // size, and start ends one past it, which stops the loop.
    const size_t end = std::min(bytes->find('\n', start), bytes->size());
    std::string_view line(bytes->data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with(kNetlistKey)) {
      const QString path = QFile::decodeName(std::string(line.substr(kNetlistKey.size())).c_str());
      link.netlist = QFile::encodeName(QDir(folderOf(project)).absoluteFilePath(path)).toStdString();
    } else if (line.starts_with(kOffBoardKey)) {
      link.offBoard.emplace_back(line.substr(kOffBoardKey.size()));
    }
    start = end + 1;
  }
  // Off-board lines alone make no link.
  if (link.netlist.empty()) return std::nullopt;
  return link;
}

void writeNetlistLink(const std::string& project, const NetlistLink& link) {
  // Relative when it lies beside the project, so the two can move together.
  const QString netlist = QFile::decodeName(link.netlist.c_str());
  const QString relative = QDir(folderOf(project)).relativeFilePath(netlist);
  // For a project in /a, /a/net/x.txt is written as net/x.txt, while /b/x.txt gives ../b/x.txt and
  // is written in full.
  const QString shown = relative.startsWith(QStringLiteral("..")) ? QFileInfo(netlist).absoluteFilePath() : relative;
  std::string text = std::string(kNetlistKey) + QFile::encodeName(shown).toStdString() + "\n";
  for (const std::string& part : link.offBoard) text += std::string(kOffBoardKey) + part + "\n";
  writeFileWhole(linkFileOf(project), text);
}

}  // namespace morvik
