#include "store/pq_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "base/Cp1250.h"
#include "base/FileError.h"
#include "base/InputFile.h"
#include "store/pq_functions.h"

namespace morvik {

namespace {

// The letter written after a backslash for each of the ten escaped bytes, else 0.
constexpr std::array<char, 256> makeEscapeTable() {
  std::array<char, 256> t{};
  t['\\'] = '\\';
  t['\n'] = 'n';
  t['\r'] = 'r';
  t['='] = 'e';
  t['<'] = 'a';
  t['>'] = 's';
  t['$'] = 'd';
  t['%'] = 'f';
  t['@'] = 'g';
  t['&'] = 'h';
  return t;
}
constexpr std::array<char, 256> kEscapeLetter = makeEscapeTable();

// Keys compare without regard to the case of any code page 1250 letter, as the
// user's Central European locale would.
void foldInPlace(std::string& s) {
  for (char& c : s) c = static_cast<char>(cp1250Lower(static_cast<unsigned char>(c)));
}

std::string fold(std::string_view s) {
  std::string r(s);
  foldInPlace(r);
  return r;
}

[[noreturn]] void throwCreate(const std::string& path, int err) {
  throw FileError("Cannot create file \"" + fullPathForMessages(path) + "\". " + std::strerror(err));
}

// Closes the descriptor; removes the file at path (a temporary one) unless released.
class OpenFile {
 public:
  OpenFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  // Closes the descriptor; false when the close reported a write failure.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void release() { path_.clear(); }

 private:
  int fd_;
  std::string path_;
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

}  // namespace

std::string Tpq_store::Escape(std::string_view text) {
  size_t extra = 0;
  for (char c : text) extra += kEscapeLetter[static_cast<unsigned char>(c)] != 0;
  if (extra == 0) return std::string(text);
  std::string r(text.size() + extra, '\0');
  char* out = r.data();
  for (char c : text) {
    const char letter = kEscapeLetter[static_cast<unsigned char>(c)];
    if (letter) {
      *out++ = '\\';
      *out++ = letter;
    } else {
      *out++ = c;
    }
  }
  return r;
}

std::string Tpq_store::Unescape(std::string_view text) {
  // The result is never longer than the text: write into it, then cut it to size.
  std::string r(text.size(), '\0');
  char* out = r.data();
  const char* in = text.data();
  const char* const end = in + text.size();
  while (in < end) {
    const char c = *in++;
    if (c != '\\') {
      *out++ = c;
      continue;
    }
    // A backslash and the byte after it are one unit; an unknown unit and a
    // backslash at the very end are dropped.
    if (in == end) break;
    switch (*in++) {
      case '\\': *out++ = '\\'; break;
      case 'r': *out++ = '\r'; break;
      case 'n': *out++ = '\n'; break;
      case 'a': *out++ = '<'; break;
      case 's': *out++ = '>'; break;
      case 'd': *out++ = '$'; break;
      case 'f': *out++ = '%'; break;
      case 'g': *out++ = '@'; break;
      case 'h': *out++ = '&'; break;
      case 'e': *out++ = '='; break;
      default: break;
    }
  }
  r.resize(static_cast<size_t>(out - r.data()));
  return r;
}

// FNV-1a.
uint64_t Tpq_store::hashOf(std::string_view foldedKey) {
  uint64_t h = 14695981039346656037ULL;
  for (char c : foldedKey) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

Tpq_store::LineKey Tpq_store::keyOf(std::string_view line) {
  const size_t sep = line.find('=');
  if (sep == std::string_view::npos) return {};
  std::string folded = fold(line.substr(0, sep));
  const uint64_t h = hashOf(folded);
  return {std::move(folded), h, true};
}

void Tpq_store::appendLine(std::string line) {
  keys_.push_back(keyOf(line));
  lines_.push_back(std::move(line));
  if (slotsValid_) {
    if (keys_.size() * 2 > slots_.size())
      slotsValid_ = false;  // rebuilt larger at the next lookup
    else
      insertSlot(static_cast<int32_t>(keys_.size() - 1));
  }
}

void Tpq_store::setLine(size_t index, std::string line) {
  LineKey key = keyOf(line);
  if (key.hasSeparator != keys_[index].hasSeparator || key.folded != keys_[index].folded) slotsValid_ = false;
  keys_[index] = std::move(key);
  lines_[index] = std::move(line);
}

void Tpq_store::eraseLine(size_t index) {
  lines_.erase(lines_.begin() + static_cast<ptrdiff_t>(index));
  keys_.erase(keys_.begin() + static_cast<ptrdiff_t>(index));
  slotsValid_ = false;
}

void Tpq_store::insertSlot(int32_t line) const {
  const LineKey& key = keys_[static_cast<size_t>(line)];
  if (!key.hasSeparator) return;
  const size_t mask = slots_.size() - 1;
  for (size_t s = key.hash & mask;; s = (s + 1) & mask) {
    if (slots_[s] < 0) {
      slots_[s] = line;
      return;
    }
    const LineKey& there = keys_[static_cast<size_t>(slots_[s])];
    if (there.hash == key.hash && there.folded == key.folded) return;  // an earlier line keeps the key
  }
}

int32_t Tpq_store::findFolded(std::string_view folded, uint64_t hash) const {
  if (!slotsValid_) {
    size_t size = 16;
    while (size < keys_.size() * 2) size *= 2;
    slots_.assign(size, -1);
    for (size_t i = 0; i < keys_.size(); ++i) insertSlot(static_cast<int32_t>(i));
    slotsValid_ = true;
  }
  const size_t mask = slots_.size() - 1;
  for (size_t s = hash & mask; slots_[s] >= 0; s = (s + 1) & mask) {
    const LineKey& there = keys_[static_cast<size_t>(slots_[s])];
    if (there.hash == hash && there.folded == folded) return slots_[s];
  }
  return -1;
}

void Tpq_store::SetText(std::string_view text) {
  lines_.clear();
  keys_.clear();
  slotsValid_ = false;
  text = text.substr(0, text.find('\0'));
  size_t expected = 1;
  for (size_t p = text.find('\n'); p != std::string_view::npos; p = text.find('\n', p + 1)) ++expected;
  lines_.reserve(expected);
  keys_.reserve(expected);
  // Next CR and LF found ahead, so the text is searched once for each.
  size_t nextCr = text.find('\r');
  size_t nextLf = text.find('\n');
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    if (nextCr < i) nextCr = text.find('\r', i);
    if (nextLf < i) nextLf = text.find('\n', i);
    const size_t end = std::min({nextCr, nextLf, n});
    appendLine(std::string(text.substr(i, end - i)));
    i = end;
    if (i < n && text[i] == '\r') ++i;
    if (i < n && text[i] == '\n') ++i;
  }
}

std::string Tpq_store::GetText() const {
  size_t size = 0;
  for (const auto& l : lines_) size += l.size() + 2;
  std::string r;
  r.reserve(size);
  for (const auto& l : lines_) {
    r += l;
    r += "\r\n";
  }
  return r;
}

int32_t Tpq_store::WriteString(std::string_view key, std::string_view value) {
  const std::string k = Escape(key);
  const std::string v = Escape(value);
  const std::string folded = fold(k);
  const uint64_t h = hashOf(folded);
  Modified = true;
  const int32_t at = findFolded(folded, h);
  if (at >= 0 && v.empty()) {
    eraseLine(static_cast<size_t>(at));
    return findFolded(folded, h);
  }
  std::string line;
  line.reserve(k.size() + 1 + v.size());
  line += k;
  line += '=';
  line += v;
  if (at < 0) {
    appendLine(std::move(line));
    return static_cast<int32_t>(lines_.size()) - 1;
  }
  setLine(static_cast<size_t>(at), std::move(line));
  return at;
}

int32_t Tpq_store::WriteInteger(std::string_view key, int32_t value) { return WriteString(key, std::to_string(value)); }

std::string Tpq_store::ReadString(std::string_view key) {
  std::string k = Escape(key);
  foldInPlace(k);
  const int32_t at = findFolded(k, hashOf(k));
  LastReadMissed = at < 0;
  if (at < 0) return {};
  // Folding keeps every byte's place, so the matching key is exactly as long as k.
  return Unescape(std::string_view(lines_[static_cast<size_t>(at)]).substr(k.size() + 1));
}

int32_t Tpq_store::ReadInteger(std::string_view key) {
  const uint64_t v = static_cast<uint64_t>(ValToInt(ReadString(key)));
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

void Tpq_store::LoadFromFile(const std::string& path) {
  const std::string data = readInputFile(path);
  SetText(withoutByteOrderMark(data));
  LoadedFileName = path;
}

void Tpq_store::SaveToFile(const std::string& path) {
  writeFileWhole(path, GetText());
  Modified = false;
}

namespace {

namespace fs = std::filesystem;

// The file a chain of symbolic links ends at, whether it exists or not: a save
// through a link writes the file the link names, even when that is still missing.
fs::path linkedFile(const std::string& path) {
  fs::path target(path);
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return target;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  throwCreate(path, ELOOP);
}

// Temporary files are named "." + the file's name + "." + random letters + ".tmp".
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kRandomLetters = 12;  // about 71 bits: no name another user could prepare

std::string randomLetters() {
  std::array<unsigned char, kRandomLetters> raw{};
  size_t got = 0;
  while (got < raw.size()) {
    const ssize_t n = ::getrandom(raw.data() + got, raw.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    got += static_cast<size_t>(n);
  }
  if (got < raw.size()) {
    std::random_device device;
    for (unsigned char& b : raw) b = static_cast<unsigned char>(device());
  }
  std::string letters;
  for (const unsigned char b : raw) letters += kLetters[b % kLetters.size()];
  return letters;
}

bool allOf(std::string_view s, bool (*fits)(char)) { return !s.empty() && std::all_of(s.begin(), s.end(), fits); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return kLetters.find(c) != std::string_view::npos; }

// A temporary name of a save of the file whose (shortened) name is base: random
// letters now, "<process id>.<counter>" in earlier versions.
bool isTemporaryOf(std::string_view name, std::string_view base) {
  if (!name.starts_with('.')) return false;
  name.remove_prefix(1);
  if (!name.starts_with(base)) return false;
  name.remove_prefix(base.size());
  if (!name.starts_with('.') || !name.ends_with(".tmp")) return false;
  name = name.substr(1, name.size() >= 5 ? name.size() - 5 : 0);
  if (name.size() == kRandomLetters && allOf(name, isLetter)) return true;
  const size_t dot = name.find('.');
  return dot != std::string_view::npos && allOf(name.substr(0, dot), isDigit) && allOf(name.substr(dot + 1), isDigit);
}

// How long a temporary file must have stood unchanged before a later save takes it
// for what a killed save left. A running save writes its file in one go and each
// write marks it changed, so a save still at work is never that old; an hour also
// leaves room for a network folder whose clock runs apart from ours.
constexpr time_t kStaleAfterSeconds = time_t{60} * 60;

// Removes the temporary files of earlier saves of the same file that were killed
// before they could remove their own: ordinary files of this user only, left
// unchanged for kStaleAfterSeconds. Anything that does not fit is left alone.
void removeStaleTemporaries(const fs::path& dir, std::string_view base) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const int dirFd = ::dirfd(d);
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(d)) {
    if (!isTemporaryOf(entry->d_name, base)) continue;
    struct stat st {};
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (st.st_mtime > now - kStaleAfterSeconds) continue;
    ::unlinkat(dirFd, entry->d_name, 0);
  }
  ::closedir(d);
}

// Writes over the file itself, for a device (renaming over it would replace the
// node) and for a file in a folder that takes no new names. A file is flushed to
// disk; a device may not support that.
void writeInPlace(const std::string& path, const fs::path& target, std::string_view bytes, bool flush) {
  int fd;
  do {
    fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throwCreate(path, errno);
  OpenFile file(fd, {});
  if (!writeAll(fd, bytes) || (flush && ::fsync(fd) != 0) || !file.close()) throw FileError("Stream write error");
}

bool folderRefused(int err) { return err == EACCES || err == EPERM; }

}  // namespace

void writeFileWhole(const std::string& path, std::string_view bytes) {
  const fs::path target = linkedFile(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) throwCreate(path, EISDIR);
  // A file the user may not write is not replaced either.
  if (exists && ::access(target.c_str(), W_OK) != 0) throwCreate(path, errno);
  if (exists && !S_ISREG(old.st_mode)) return writeInPlace(path, target, bytes, false);

  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The temporary name must stay within the file system's name length.
  const std::string base = target.filename().string().substr(0, 200);
  removeStaleTemporaries(dir, base);
  int fd = -1;
  std::string tempPath;
  for (int attempt = 0; fd < 0; ++attempt) {
    tempPath = (dir / ("." + base + "." + randomLetters() + ".tmp")).string();
    // Until it has the old file's permissions, only its owner may open it.
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, exists ? 0600 : 0666);
    if (fd >= 0) break;
    if (errno == EINTR || (errno == EEXIST && attempt < 100)) continue;
    // A folder that takes no new files may still hold a file the user can write.
    if (exists && folderRefused(errno)) return writeInPlace(path, target, bytes, true);
    throwCreate(path, errno);
  }
  OpenFile temp(fd, tempPath);
  if (exists) {
    // Root saving another user's file leaves it theirs; anyone else can at most keep
    // the group, and only a group they belong to.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Not permitted: the file becomes the saver's, as a new file would.
      }
    }
    // A replaced file keeps its permissions (set after the owner, which clears set-id bits).
    ::fchmod(fd, old.st_mode & 07777);
  }

  if (!writeAll(fd, bytes) || ::fsync(fd) != 0 || !temp.close()) throw FileError("Stream write error");
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    const int err = errno;
    // A folder that lets no one else's file be replaced (the sticky bit) still lets it be written.
    if (exists && folderRefused(err)) return writeInPlace(path, target, bytes, true);
    throwCreate(path, err);
  }
  temp.release();
  // Make the rename itself durable; the new content is already complete on disk.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

}  // namespace morvik
