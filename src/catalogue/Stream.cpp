/*
 * Moves bytes between caller buffers and either a growing vector or a file descriptor, with one
 * position shared by reads and writes. Read may return fewer bytes than asked; ReadBuffer turns
 * such a short count into StreamReadError, so code that needs an exact length goes through it.
 */
#include "catalogue/Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/FileError.h"
#include "base/InputFile.h"
#include "base/SaveTarget.h"

namespace morvik {

void TStream::ReadBuffer(void* buffer, size_t count) {
  if (Read(buffer, count) != count) throw StreamReadError();
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  if (position_ >= bytes_.size()) return 0;
  // The test above keeps position_ below the size, so this subtraction cannot wrap.
  const size_t n = std::min<uint64_t>(count, bytes_.size() - position_);
  if (n) std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

void TMemoryStream::Write(const void* buffer, size_t count) {
  // Returning before the resize means that an empty write past the end does not grow the stream.
  if (count == 0) return;
  const uint64_t end = position_ + count;
  // With 3 bytes held, position 5 and count 2, the size becomes 7 and bytes 3 and 4 are zeros.
  if (end > bytes_.size()) bytes_.resize(end);
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ = end;
}

TFileStream::TFileStream(const std::string& fileName) : fileName_(fileName) {
  // Links are followed only as the kernel's protected-links rule would, and a pipe
  // is refused rather than waited on.
  const SaveTarget target(fileName);
  fd_ = target.open(O_RDWR, true);
  if (fd_ < 0) {
    throwCreateError(fileName, errno);
  }
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

uint64_t TFileStream::Size() const {
  struct stat st {};
  return ::fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

uint64_t TFileStream::Position() const {
  const off_t pos = ::lseek(fd_, 0, SEEK_CUR);
  return pos < 0 ? 0 : static_cast<uint64_t>(pos);
}

void TFileStream::SetPosition(uint64_t position) { ::lseek(fd_, static_cast<off_t>(position), SEEK_SET); }

size_t TFileStream::Read(void* buffer, size_t count) {
  size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < count) {
    const ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // End of file and a read error both end the loop, and the bytes read so far are reported.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

void TFileStream::Write(const void* buffer, size_t count) {
  size_t done = 0;
  const auto* in = static_cast<const char*>(buffer);
  while (done < count) {
    // The system may take only part of the bytes; the loop goes on from the first one not taken.
    const ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throwWriteError(fileName_, errno);
    if (n == 0) throwWriteError(fileName_, ENOSPC);
    done += static_cast<size_t>(n);
  }
}

}  // namespace morvik
