#include "core/SaveLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "core/RNG.h"

namespace SaveLock {

namespace {

// The folder of our locks, made with only the owner's rights; one that is a link, another user's
// or writable by others is never used.
std::optional<std::filesystem::path> folder() {
  std::filesystem::path dir;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    std::error_code ec;
    std::filesystem::create_directories(runtime, ec);
    dir = std::filesystem::path(runtime) / "dovidu";
  } else {
    dir = "/tmp/dovidu-" + std::to_string(geteuid());
  }
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat info {};
  if (lstat(dir.c_str(), &info) != 0) return std::nullopt;
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 022) != 0) {
    errno = EACCES;
    return std::nullopt;
  }
  return dir;
}

}  // namespace

std::filesystem::path realPath(const std::filesystem::path& save) {
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(save, ec);
  std::deque<std::filesystem::path> rest(whole.begin(), whole.end());
  std::filesystem::path out;
  for (int hops = 0; !rest.empty();) {
    const std::filesystem::path part = rest.front();
    rest.pop_front();
    const std::filesystem::path next = out / part;
    if (hops < 40 && std::filesystem::is_symlink(next, ec)) {
      const std::filesystem::path target = std::filesystem::read_symlink(next, ec);
      if (!ec) {
        ++hops;
        // The target's parts come before the rest; an absolute one starts again from the root.
        rest.insert(rest.begin(), target.begin(), target.end());
        if (target.is_absolute()) out.clear();
        continue;
      }
    }
    out = next;
  }
  return out.lexically_normal();
}

std::optional<Place> place(const std::filesystem::path& real) {
  const auto dir = folder();
  if (!dir) return std::nullopt;
  char key[17];
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(stableHash(real.string())));
  return Place{*dir / (std::string(key) + ".lock"), *dir / (std::string(key) + ".sock")};
}

int open(const std::filesystem::path& lock) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat info {};
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()) return fd;
    if (fd >= 0) close(fd);
    // The folder is ours alone: what stands at a lock's name is a leftover to take away.
    if (unlink(lock.c_str()) != 0 && rmdir(lock.c_str()) != 0) return -1;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace SaveLock
