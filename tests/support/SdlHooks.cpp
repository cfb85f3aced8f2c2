// Preloaded into the game (LD_PRELOAD) by the hand-over tests, to see and time what a player
// would: each raise of the window prints "hook: raised". With DOVIDU_HOOK_QUIT_ON_RAISE naming a
// file, a raise while that file exists is followed by a quit, as a child closing the window just
// then. With DOVIDU_HOOK_TEARDOWN giving the number of an inherited descriptor (a pipe's read
// end), the video's shutdown at the end (after the last save) prints "hook: teardown" and reads
// that pipe to its end: a teardown as slow as the test that holds the other end wants.

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void say(const char* line) {
  std::fputs(line, stdout);
  std::fflush(stdout);
}

}  // namespace

extern "C" void SDL_RaiseWindow(SDL_Window* window) {
  static const auto real = next<void (*)(SDL_Window*)>("SDL_RaiseWindow");
  real(window);
  say("hook: raised\n");
  if (const char* armed = std::getenv("DOVIDU_HOOK_QUIT_ON_RAISE"); armed && access(armed, F_OK) == 0) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

extern "C" void SDL_QuitSubSystem(Uint32 flags) {
  static const auto real = next<void (*)(Uint32)>("SDL_QuitSubSystem");
  if (const char* gate = std::getenv("DOVIDU_HOOK_TEARDOWN"); gate && (flags & SDL_INIT_VIDEO)) {
    say("hook: teardown\n");
    const int fd = std::atoi(gate);
    for (char c = 0;;) {
      const ssize_t n = read(fd, &c, 1);
      if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
  }
  real(flags);
}
