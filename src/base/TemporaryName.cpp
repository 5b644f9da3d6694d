#include "base/TemporaryName.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <vector>

namespace morvik {

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kRandomLetters = 12;  // about 71 bits: no name another user could prepare

// How long a temporary file whose writer cannot be asked must have stood unchanged
// before a later save takes it for a leftover. A running save writes its file in one
// go and each write marks it changed, so a save still at work is never that old; an
// hour also leaves room for a network folder whose clock runs apart from ours.
constexpr long long kStaleAfterSeconds = 60LL * 60;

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

std::string readSmallFile(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  char buf[1024];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

// The start time of a process (clock ticks after boot), or empty when there is no
// such process.
std::string startTimeOf(long long pid) {
  const std::string stat = readSmallFile(("/proc/" + std::to_string(pid) + "/stat").c_str());
  // The name in parentheses may hold anything; the fields after it are plain.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return {};
  size_t at = close + 1;
  // The start time is the 20th field after the name.
  for (int field = 0; field < 20; ++field) {
    at = stat.find_first_not_of(' ', at);
    if (at == std::string::npos) return {};
    if (field == 19) return stat.substr(at, stat.find(' ', at) - at);
    at = stat.find(' ', at);
    if (at == std::string::npos) return {};
  }
  return {};
}

// The running system: its boot and the process-id namespace, so that a process id
// means the same process.
std::string systemMark() {
  static const std::string mark = [] {
    std::string boot = readSmallFile("/proc/sys/kernel/random/boot_id");
    struct stat ns {};
    if (::stat("/proc/self/ns/pid", &ns) == 0) boot += std::to_string(ns.st_ino);
    // FNV-1a, eight hex digits.
    uint32_t h = 2166136261u;
    for (const char c : boot) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(h));
    return std::string(hex);
  }();
  return mark;
}

bool allOf(std::string_view s, bool (*fits)(char)) { return !s.empty() && std::all_of(s.begin(), s.end(), fits); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return kLetters.find(c) != std::string_view::npos; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> parts;
  for (size_t dot; (dot = s.find('.')) != std::string_view::npos; s.remove_prefix(dot + 1))
    parts.push_back(s.substr(0, dot));
  parts.push_back(s);
  return parts;
}

// Whether the writer a name carries is known to be gone: it ran under this system,
// and no process of its id runs now, or one that started at another time.
bool writerGone(std::string_view pid, std::string_view start, std::string_view mark) {
  if (mark != systemMark() || pid.size() > 9) return false;
  long long id = 0;
  std::from_chars(pid.data(), pid.data() + pid.size(), id);
  const std::string now = startTimeOf(id);
  return now.empty() || now != start;
}

}  // namespace

std::string thisWriter() {
  const long long pid = ::getpid();
  return std::to_string(pid) + "." + startTimeOf(pid) + "." + systemMark();
}

std::string temporaryName(std::string_view base) {
  return "." + std::string(base) + "." + randomLetters() + "." + thisWriter() + ".tmp";
}

bool isLeftoverOf(std::string_view name, std::string_view base, long long mtime, long long now) {
  if (!name.starts_with('.')) return false;
  name.remove_prefix(1);
  if (!name.starts_with(base)) return false;
  name.remove_prefix(base.size());
  if (!name.starts_with('.') || !name.ends_with(".tmp") || name.size() < 5) return false;
  const std::vector<std::string_view> parts = split(name.substr(1, name.size() - 5));
  const bool old = mtime <= now - kStaleAfterSeconds;
  if (parts.size() == 4 && parts[0].size() == kRandomLetters && allOf(parts[0], isLetter) && allOf(parts[1], isDigit) &&
      allOf(parts[2], isDigit) && parts[3].size() == 8 && allOf(parts[3], isHex))
    return old || writerGone(parts[1], parts[2], parts[3]);
  // Names of earlier versions carry no writer.
  if (parts.size() == 1) return old && parts[0].size() == kRandomLetters && allOf(parts[0], isLetter);
  return old && parts.size() == 2 && allOf(parts[0], isDigit) && allOf(parts[1], isDigit);
}

}  // namespace morvik
