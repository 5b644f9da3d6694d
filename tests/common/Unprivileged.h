#pragma once
// Permission checks that must also run as root, which permissions do not bind (CI
// runs as root): the checked code runs in a child process that, when started by
// root, first becomes the unprivileged user "nobody".

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace morvik::test {

inline constexpr uid_t kNobody = 65534;

inline bool runningAsRoot() { return ::geteuid() == 0; }

// The user the child runs as: nobody under root, else the user running the test.
inline uid_t unprivilegedUid() { return runningAsRoot() ? kNobody : ::geteuid(); }
inline gid_t unprivilegedGid() { return runningAsRoot() ? static_cast<gid_t>(kNobody) : ::getegid(); }

// Gives path, and everything below it, to the child's user (nothing to do unless
// root), so the child finds its files as their owner would. False on failure.
inline bool handOver(const std::filesystem::path& path) {
  if (!runningAsRoot()) return true;
  const auto give = [](const std::filesystem::path& p) {
    return ::lchown(p.c_str(), unprivilegedUid(), unprivilegedGid()) == 0;
  };
  bool ok = give(path);
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) return ok;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec)) ok = give(entry.path()) && ok;
  return ok && !ec;
}

// Runs body in a child process, as the unprivileged user when asked. body returns
// what went wrong, empty when nothing did; that text comes back through a pipe and
// the exit status. Returns it, or why the child failed otherwise; empty means
// success. A child still running after watchdogSeconds (0: no limit) is ended by
// SIGALRM, which fails the check instead of hanging the test.
inline std::string inChildProcess(const std::function<std::string()>& body, bool unprivileged,
                                  unsigned watchdogSeconds = 0) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "no child process";
  if (pid == 0) {
    ::close(fds[0]);
    if (watchdogSeconds > 0) ::alarm(watchdogSeconds);
    std::string failure;
    if (unprivileged && runningAsRoot() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedGid()) != 0 || ::setuid(unprivilegedUid()) != 0 ||
         ::setuid(0) == 0)) {
      failure = "cannot drop root's privileges";
    } else {
      try {
        failure = body();
      } catch (const std::exception& e) {
        failure = std::string("exception: ") + e.what();
      }
    }
    const char* p = failure.data();
    size_t left = failure.size();
    while (left > 0) {
      const ssize_t n = ::write(fds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
    // No exit handlers: they belong to the parent (test reports, leak checks).
    ::_exit(failure.empty() ? 0 : 1);
  }
  ::close(fds[1]);
  std::string failure;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) failure.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status)) return failure + " (child ended by signal " + std::to_string(WTERMSIG(status)) + ")";
  if (WEXITSTATUS(status) != 0 && failure.empty()) return "child exited with " + std::to_string(WEXITSTATUS(status));
  return failure;
}

// Runs body in a child process as the unprivileged user (see inChildProcess).
inline std::string asUnprivilegedUser(const std::function<std::string()>& body) { return inChildProcess(body, true); }

// A line for asUnprivilegedUser's report when got differs from want.
inline std::string unlessEqual(const std::string& what, const std::string& got, const std::string& want) {
  return got == want ? std::string() : what + ": got \"" + got + "\", want \"" + want + "\"\n";
}

}  // namespace morvik::test
