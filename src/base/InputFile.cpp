#include "base/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/FileError.h"
#include "base/SaveTarget.h"

namespace morvik {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void throwTooLarge(const std::string& path, const Message& size) {
  throw FileError(msg("file.tooLarge", fullPathForMessages(path), size, std::to_string(kMaxInputFileBytes >> 20),
                      std::to_string(kMaxInputFileBytes)));
}

// Refuses anything but an ordinary file within the bound.
void judge(const std::string& path, const struct stat& st) {
  if (!S_ISREG(st.st_mode))
    throw FileError(msg("file.notOrdinary", fullPathForMessages(path), nodeKindName(st.st_mode)));
  if (static_cast<uint64_t>(st.st_size) > kMaxInputFileBytes)
    throwTooLarge(path, Message::value(std::to_string(st.st_size)));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { ::close(fd_); }

 private:
  int fd_;
};

}  // namespace

std::string fullPathForMessages(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  return p.lexically_normal().string();
}

std::optional<std::string> readInputFileIfOpens(const std::string& path, int& openError) {
  // Judged before opening too: opening a device can have effects of its own, and
  // opening a pipe waits for a writer.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) judge(path, st);
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    openError = errno;
    return std::nullopt;
  }
  const Descriptor file(fd);
  // The name may have been given to another node in the meantime.
  if (::fstat(fd, &st) != 0) {
    openError = errno;
    return std::nullopt;
  }
  judge(path, st);

  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    // Once the bound is reached, one more read tells a file that grew while it was
    // read; those bytes are never kept.
    const size_t room = static_cast<size_t>(kMaxInputFileBytes - data.size());
    const ssize_t n = ::read(fd, buf, room == 0 ? sizeof buf : std::min(sizeof buf, room));
    if (n < 0) {
      if (errno == EINTR) continue;
      throwReadError(path, errno);
    }
    if (n == 0) break;
    if (static_cast<size_t>(n) > room) throwTooLarge(path, msg("file.moreThan", std::to_string(kMaxInputFileBytes)));
    data.append(buf, static_cast<size_t>(n));
  }
  return data;
}

std::string readInputFile(const std::string& path) {
  int err = 0;
  std::optional<std::string> data = readInputFileIfOpens(path, err);
  if (!data) throwOpenError(path, err);
  return std::move(*data);
}

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

}  // namespace morvik
