#include "engine/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

namespace {

// Keeps the first error: closing must not hide why the file was refused.
void closeKeepingError(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
}

}  // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t cap, bool* failed) {
  if (failed) *failed = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (failed) *failed = errno != ENOENT;
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) <= cap) {
    bytes.emplace();
    bytes->reserve(static_cast<std::size_t>(info.st_size));
    char chunk[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && failed) *failed = true;
      // A file that grows while it is read, or one whose size the system does not tell.
      if (n < 0 || bytes->size() + static_cast<std::size_t>(n) > cap) {
        bytes.reset();
        break;
      }
      if (n == 0) break;
      bytes->append(chunk, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return bytes;
}

int createRegularFile(const std::filesystem::path& path) {
  // Not emptied on opening: only once it is known to be a regular file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    closeKeepingError(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  if (::ftruncate(fd, 0) != 0) {
    closeKeepingError(fd);
    return -1;
  }
  // Writes to a regular file never wait anyway; the descriptor is handed on as a plain one.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace eng
