#include "save/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

#include "base/RNG.h"

namespace SaveLock {

namespace {

// A folder only this user may enter: this user's, no link, nothing for the group or others.
bool isPrivate(const std::filesystem::path& dir) {
  struct stat info {};
  if (lstat(dir.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
    errno = EACCES;
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> privateFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/' && isPrivate(runtime))
    return std::filesystem::path(runtime);
  const std::filesystem::path dir = "/tmp/dovidu-" + std::to_string(geteuid());
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!isPrivate(dir)) return std::nullopt;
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

int openFolder(const std::filesystem::path& real) {
  std::error_code made;
  std::filesystem::create_directories(real.parent_path(), made);
  const int fd = ::open(real.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that could not be made says why, not only that it is missing.
  if (fd < 0 && errno == ENOENT && made) errno = made.value();
  return fd;
}

Taken take(int folder, const std::string& name) {
  struct flock byte {};
  byte.l_whence = SEEK_SET;
  byte.l_start = static_cast<off_t>(stableHash(name) >> 2);
  byte.l_len = 1;
  // Another start takes its own byte under the folder's flock for a moment only: wait that out;
  // one that holds it on and on (an older game) holds the folder's saves.
  int tries = 0;
  while (flock(folder, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return Taken::failed;
    if (++tries == 500) return Taken::otherGame;
    usleep(1000);
  }
  struct flock held = byte;
  held.l_type = F_WRLCK;  // asks whether any other game holds the byte
  Taken taken = Taken::failed;
  if (fcntl(folder, F_OFD_GETLK, &held) == 0) {
    byte.l_type = F_RDLCK;
    taken = held.l_type != F_UNLCK                   ? Taken::otherGame
            : fcntl(folder, F_OFD_SETLK, &byte) == 0 ? Taken::yes
                                                     : Taken::failed;
  }
  const int error = errno;
  flock(folder, LOCK_UN);
  errno = error;
  return taken;
}

bool isFolderOf(int folder, const std::filesystem::path& real) {
  struct stat open {
  }, named{};
  return fstat(folder, &open) == 0 && stat(real.parent_path().c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

std::vector<std::filesystem::path> sockets(const std::filesystem::path& real) {
  constexpr std::string_view mark = ".dovidu-llamada";
  const long limit = pathconf(real.parent_path().c_str(), _PC_NAME_MAX);
  const std::size_t room = static_cast<std::size_t>(limit > 0 ? limit : NAME_MAX) - 1 - mark.size();
  std::string name = real.filename().string();
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  std::vector<std::filesystem::path> all{real.parent_path() / ("." + name + std::string(mark))};
  if (auto own = privateSocket(real)) all.push_back(std::move(*own));
  return all;
}

std::optional<std::filesystem::path> privateSocket(const std::filesystem::path& real) {
  struct stat folder {};
  if (stat(real.parent_path().c_str(), &folder) != 0) return std::nullopt;
  const auto dir = privateFolder();
  if (!dir) return std::nullopt;
  const std::string key =
      std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino) + "/" + real.filename().string();
  char name[40];
  std::snprintf(name, sizeof name, "dovidu-%016llx.sock", static_cast<unsigned long long>(stableHash(key)));
  return *dir / name;
}

}  // namespace SaveLock
