#pragma once
// Where a save may write: the folder, held open, and the name in it. Every symbolic
// link on the way is followed by hand, and only where the kernel's protected-links
// rule would follow it whether or not the machine turns that rule on: never a link
// in a sticky folder that anyone may write, owned by neither the saver nor the
// folder's owner. So another user sharing /tmp cannot point a save elsewhere. The
// folder stays open, and the checks, the temporary file and the final rename all act
// on it, so nothing can move the save between checking and writing.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "base/Message.h"

namespace morvik {

class SaveTarget {
 public:
  // Resolves path for a save. Throws FileError: "Cannot create file ..." when a
  // folder on the way cannot be reached, a Hungarian refusal for a link that may not
  // be followed, for an existing node that is a folder, a device, a pipe or a
  // socket (judged before anything is opened, so nothing blocks or acts on a device), and for another user's file in a
  // shared sticky folder, which the kernel's protected-files rule forbids creating
  // over. Nothing is written by this.
  explicit SaveTarget(const std::string& path);
  ~SaveTarget();
  SaveTarget(const SaveTarget&) = delete;
  SaveTarget& operator=(const SaveTarget&) = delete;

  // The folder, opened as a path only (O_PATH): for the *at calls.
  int folder() const { return folder_; }
  // The final name in it, never a symbolic link when it was judged.
  const std::string& name() const { return name_; }
  // What stands at the name, when anything does.
  const std::optional<struct stat>& existing() const { return existing_; }
  // The path the user gave, for messages.
  const std::string& path() const { return path_; }

  // Opens the name for writing (access O_WRONLY or O_RDWR), creating it when asked,
  // and empties it: never through a link, never waiting on a pipe, and judged again
  // as opened, since the name may stand for another node by now (throws FileError
  // as the constructor). Returns the descriptor, or -1 with errno.
  int open(int access, bool create) const;

 private:
  std::string path_;
  int folder_ = -1;
  std::string name_;
  std::optional<struct stat> existing_;
  struct stat folderStat_ {};

  void judge(const struct stat& st) const;
};

// What a node that is no ordinary file is, as a refusal names it: "mappa", "eszköz",
// "csővezeték (FIFO)", "socket".
Message nodeKindName(mode_t mode);

}  // namespace morvik
