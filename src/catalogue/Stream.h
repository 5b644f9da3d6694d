#pragma once
// Byte streams for the stored-file component: one in memory and one on a file, both
// with a position that reads and writes move forward.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Error.h"

namespace morvik {

// A stream ran out of bytes before a read that needs all of them was satisfied.
struct StreamReadError : Error {
  StreamReadError() : Error(msg("catalogue.streamRead")) {}
};

class TStream {
 public:
  virtual ~TStream() = default;

  virtual uint64_t Size() const = 0;
  virtual uint64_t Position() const = 0;
  virtual void SetPosition(uint64_t position) = 0;
  // Reads up to count bytes; returns how many were read.
  virtual size_t Read(void* buffer, size_t count) = 0;
  // Writes all count bytes or throws.
  virtual void Write(const void* buffer, size_t count) = 0;

  // Reads exactly count bytes, or throws StreamReadError.
  void ReadBuffer(void* buffer, size_t count);
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  explicit TMemoryStream(std::span<const uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

  uint64_t Size() const override { return bytes_.size(); }
  uint64_t Position() const override { return position_; }
  void SetPosition(uint64_t position) override { position_ = position; }
  size_t Read(void* buffer, size_t count) override;
  // Writing beyond the end grows the stream; a gap left by a position past the end is zeros.
  void Write(const void* buffer, size_t count) override;

  void Clear() {
    bytes_.clear();
    position_ = 0;
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  uint64_t position_ = 0;
};

// A file created, or emptied when it exists, for reading and writing.
class TFileStream : public TStream {
 public:
  // Throws FileError "Cannot create file "<full path>". <system's cause>", or the
  // refusals of SaveTarget (base/SaveTarget.h).
  explicit TFileStream(const std::string& fileName);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  uint64_t Size() const override;
  uint64_t Position() const override;
  void SetPosition(uint64_t position) override;
  size_t Read(void* buffer, size_t count) override;
  // Throws FileError "Stream write error" with the file and the cause when the
  // system refuses bytes.
  void Write(const void* buffer, size_t count) override;

 private:
  std::string fileName_;
  int fd_ = -1;
};

}  // namespace morvik
