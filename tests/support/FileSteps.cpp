// Preloaded (LD_PRELOAD) into a save writer by the save tests, to see the order of the steps that
// make a write last and to kill the writer between any two of them, as a power cut or a kill
// would. Each flush, rename and removal of a file appends one line to the file that
// DOVIDU_HOOK_STEPS names ("fsync PATH", "rename FROM TO", "rename-noreplace FROM TO",
// "rename-exchange FROM TO", "unlink PATH"), paths absolute. With DOVIDU_HOOK_KILL_AT=N, the N-th
// step is written down and the process then killed before it is made. With DOVIDU_HOOK_PUT_AT=N,
// the file DOVIDU_HOOK_PUT_FROM is renamed to DOVIDU_HOOK_PUT_TO just before the N-th step is made,
// as another program's rewrite would land there. With DOVIDU_HOOK_ARMED naming a file, only the
// steps made while that file exists count.

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

std::string pathOf(int fd) {
  char target[4096];
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
}

std::string pathAt(int dir, const char* name) {
  if (name[0] == '/') return name;
  const char* cwd = "/proc/self/cwd";
  char base[4096];
  const ssize_t n = dir == AT_FDCWD ? readlink(cwd, base, sizeof base) : -1;
  return (dir == AT_FDCWD ? (n > 0 ? std::string(base, static_cast<std::size_t>(n)) : "?") : pathOf(dir)) + "/" + name;
}

int count = 0;  // the steps counted so far

void step(const std::string& line) {
  const int saved = errno;
  if (const char* log = std::getenv("DOVIDU_HOOK_STEPS")) {
    const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
      const std::string text = line + "\n";
      if (write(fd, text.data(), text.size()) < 0) std::abort();
      close(fd);
    }
  }
  const char* armed = std::getenv("DOVIDU_HOOK_ARMED");
  if (armed && access(armed, F_OK) != 0) {
    errno = saved;
    return;
  }
  ++count;
  const auto isNow = [](const char* variable) {
    const char* at = std::getenv(variable);
    return at && count == std::atoi(at);
  };
  if (isNow("DOVIDU_HOOK_KILL_AT")) raise(SIGKILL);
  if (isNow("DOVIDU_HOOK_PUT_AT")) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    const char *from = std::getenv("DOVIDU_HOOK_PUT_FROM"), *to = std::getenv("DOVIDU_HOOK_PUT_TO");
    if (from && to) real(from, to);
  }
  errno = saved;
}

std::string renameWord(unsigned flags) {
  return flags & RENAME_EXCHANGE ? "rename-exchange " : flags & RENAME_NOREPLACE ? "rename-noreplace " : "rename ";
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = next<int (*)(int)>("fsync");
  step("fsync " + pathOf(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  step("rename " + pathAt(AT_FDCWD, from) + " " + pathAt(AT_FDCWD, to));
  return real(from, to);
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  step("rename " + pathAt(fromDir, from) + " " + pathAt(toDir, to));
  return real(fromDir, from, toDir, to);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static const auto real = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  step(renameWord(flags) + pathAt(fromDir, from) + " " + pathAt(toDir, to));
  return real(fromDir, from, toDir, to, flags);
}

extern "C" int unlink(const char* path) {
  static const auto real = next<int (*)(const char*)>("unlink");
  step("unlink " + pathAt(AT_FDCWD, path));
  return real(path);
}

extern "C" int unlinkat(int dir, const char* path, int flags) {
  static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
  step("unlink " + pathAt(dir, path));
  return real(dir, path, flags);
}
