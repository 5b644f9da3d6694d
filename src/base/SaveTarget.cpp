#include "base/SaveTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/FileError.h"
#include "base/InputFile.h"

namespace morvik {

namespace {

// As the kernel: at most 40 links in one resolution.
constexpr int kMaxLinks = 40;

[[noreturn]] void throwCreate(const std::string& path, int err) { throwCreateError(path, err); }

// A sticky folder that anyone may write, such as /tmp.
bool isSharedSticky(const struct stat& dir) { return (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH); }

int openFolder(int at, const char* name) {
  int fd;
  do {
    fd = ::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The components of a path, last first, so the next one to walk is at the back.
void pushComponents(std::vector<std::string>& pending, const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    if (end > i) parts.emplace_back(path.substr(i, end - i));
    i = end + 1;
  }
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) pending.push_back(*it);
}

}  // namespace

Message nodeKindName(mode_t mode) {
  if (S_ISDIR(mode)) return msg("node.folder");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return msg("node.device");
  if (S_ISFIFO(mode)) return msg("node.pipe");
  if (S_ISSOCK(mode)) return msg("node.socket");
  return msg("node.special");
}

SaveTarget::SaveTarget(const std::string& path) : path_(path) {
  if (path.empty()) throwCreate(path, ENOENT);
  // A name ending in a slash names a folder, which is never saved over.
  if (path.back() == '/') throwCreate(path, EISDIR);
  std::vector<std::string> pending;
  pushComponents(pending, path);
  folder_ = openFolder(AT_FDCWD, path.front() == '/' ? "/" : ".");
  if (folder_ < 0) throwCreate(path, errno);
  int links = 0;
  const auto moveTo = [&](int fd) {
    if (fd < 0) throwCreate(path, errno);
    ::close(folder_);
    folder_ = fd;
  };
  while (!pending.empty()) {
    std::string part = std::move(pending.back());
    pending.pop_back();
    const bool last = pending.empty();
    if (part == "." && !last) continue;
    struct stat st {};
    if (::fstatat(folder_, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (last && errno == ENOENT) {
        name_ = std::move(part);
        if (::fstat(folder_, &folderStat_) != 0) throwCreate(path, errno);
        return;
      }
      throwCreate(path, errno);
    }
    if (S_ISLNK(st.st_mode)) {
      if (++links > kMaxLinks) throwCreate(path, ELOOP);
      struct stat dir {};
      if (::fstat(folder_, &dir) != 0) throwCreate(path, errno);
      if (isSharedSticky(dir) && st.st_uid != ::geteuid() && st.st_uid != dir.st_uid)
        throw FileError(msg("file.saveForeignLink", fullPathForMessages(path), part));
      std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4095) + 1, '\0');
      const ssize_t n = ::readlinkat(folder_, part.c_str(), to.data(), to.size());
      if (n < 0) throwCreate(path, errno);
      to.resize(static_cast<size_t>(n));
      if (to.empty()) throwCreate(path, ENOENT);
      // A link to a name ending in a slash names a folder.
      if (last && to.back() == '/') throwCreate(path, EISDIR);
      if (to.front() == '/') moveTo(openFolder(AT_FDCWD, "/"));
      pushComponents(pending, to);
      continue;
    }
    if (!last) {
      if (!S_ISDIR(st.st_mode)) throwCreate(path, ENOTDIR);
      moveTo(openFolder(folder_, part.c_str()));
      continue;
    }
    name_ = std::move(part);
    existing_ = st;
  }
  if (name_.empty() || name_ == "." || name_ == "..") throwCreate(path, EISDIR);
  if (::fstat(folder_, &folderStat_) != 0) throwCreate(path, errno);
  judge(*existing_);
}

SaveTarget::~SaveTarget() {
  if (folder_ >= 0) ::close(folder_);
}

void SaveTarget::judge(const struct stat& st) const {
  if (S_ISDIR(st.st_mode)) throwCreate(path_, EISDIR);
  // Opening a pipe for writing waits for a reader, what a socket takes is not a file,
  // and opening a device may already act on it (a terminal, a tape rewinding).
  if (!S_ISREG(st.st_mode))
    throw FileError(msg("file.saveNotOrdinary", fullPathForMessages(path_), nodeKindName(st.st_mode)));
  if (S_ISREG(st.st_mode) && isSharedSticky(folderStat_) && st.st_uid != ::geteuid() && st.st_uid != folderStat_.st_uid)
    throw FileError(msg("file.saveForeignFile", fullPathForMessages(path_)));
}

int SaveTarget::open(int access, bool create) const {
  int fd;
  do {
    fd = ::openat(folder_, name_.c_str(),
                  access | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0), 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) ::close(fd);
    }
  } guard{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  // What stands at the name now may differ from what was judged.
  judge(st);
  if (::ftruncate(fd, 0) != 0) return -1;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  guard.fd = -1;
  return fd;
}

}  // namespace morvik
