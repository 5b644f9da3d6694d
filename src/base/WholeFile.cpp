// writeFileWhole: a temporary file beside the target, renamed over it.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "base/FileError.h"
#include "base/InputFile.h"
#include "base/SaveTarget.h"
#include "base/TemporaryName.h"
#include "base/WholeFile.h"

namespace morvik {

namespace {

[[noreturn]] void throwCreate(const std::string& path, int err) { throwCreateError(path, err); }

// Closes the descriptor; removes the temporary file unless released.
class OpenFile {
 public:
  OpenFile(int fd, int folder, std::string name) : fd_(fd), folder_(folder), name_(std::move(name)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
  }
  int fd() const { return fd_; }
  // Closes the descriptor; false when the close reported a write failure.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void release() { name_.clear(); }

 private:
  int fd_;
  int folder_;
  std::string name_;
};

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Removes the temporary files of earlier saves of the same file that were killed
// before they could remove their own: ordinary files of this user only, whose
// writer is gone (see base/TemporaryName.h). Anything that does not fit is left alone.
void removeStaleTemporaries(int folder, std::string_view base) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* d = ::fdopendir(listing);
  if (!d) {
    ::close(listing);
    return;
  }
  const time_t now = ::time(nullptr);
  const std::string prefix = "." + std::string(base) + ".";
  while (const dirent* entry = ::readdir(d)) {
    if (!std::string_view(entry->d_name).starts_with(prefix)) continue;
    struct stat st {};
    if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (!isLeftoverOf(entry->d_name, base, st.st_mtime, now)) continue;
    ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(d);
}

// Writes over the file itself, for a file in a folder that takes no new names.
void writeInPlace(const SaveTarget& target, std::string_view bytes) {
  const int fd = target.open(O_WRONLY, false);
  if (fd < 0) throwCreate(target.path(), errno);
  OpenFile file(fd, target.folder(), {});
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) throwWriteError(target.path(), errno);
  if (!file.close()) throwWriteError(target.path(), errno);
}

bool folderRefused(int err) { return err == EACCES || err == EPERM; }

}  // namespace

void writeFileWhole(const std::string& path, std::string_view bytes) {
  const SaveTarget target(path);
  const int folder = target.folder();
  const std::optional<struct stat>& old = target.existing();
  const bool exists = old.has_value();
  // A file the user may not write is not replaced either.
  if (exists && ::faccessat(folder, target.name().c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0) throwCreate(path, errno);

  // The temporary name must stay within the file system's name length (255 bytes).
  const std::string base = target.name().substr(0, 180);
  removeStaleTemporaries(folder, base);
  int fd = -1;
  std::string tempName;
  for (int attempt = 0; fd < 0; ++attempt) {
    tempName = temporaryName(base);
    // Until it has the old file's permissions, only its owner may open it.
    fd = ::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, exists ? 0600 : 0666);
    if (fd >= 0) break;
    if (errno == EINTR || (errno == EEXIST && attempt < 100)) continue;
    // A folder that takes no new files may still hold a file the user can write.
    if (exists && folderRefused(errno)) return writeInPlace(target, bytes);
    throwCreate(path, errno);
  }
  OpenFile temp(fd, folder, tempName);
  if (exists) {
    // Root saving another user's file leaves it theirs; anyone else can at most keep
    // the group, and only a group they belong to.
    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
      if (::fchown(fd, old->st_uid, old->st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
        // Not permitted: the file becomes the saver's, as a new file would.
      }
    }
    // A replaced file keeps its permissions (set after the owner, which clears set-id bits).
    ::fchmod(fd, old->st_mode & 07777);
  }

  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) throwWriteError(path, errno);
  if (!temp.close()) throwWriteError(path, errno);
  // The rename acts on the folder that was checked, and replaces whatever stands at
  // the name (a link planted meanwhile included) without following it.
  if (::renameat(folder, tempName.c_str(), folder, target.name().c_str()) != 0) {
    const int err = errno;
    // A folder that lets no one else's file be replaced (the sticky bit) still lets it be written.
    if (exists && folderRefused(err)) return writeInPlace(target, bytes);
    throwCreate(path, err);
  }
  temp.release();
  // Make the rename itself durable; the new content is already complete on disk.
  const int dirFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

}  // namespace morvik
