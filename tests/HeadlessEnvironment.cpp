// Every test program runs headless: no display, no sound card, few rendering threads each,
// unless the caller chose otherwise. No test may touch the player's own save, so each program
// gets a save folder of its own, removed when it ends.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
std::string& dataHome() {
  static std::string path;
  return path;
}

const bool headless = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  std::string dir = (std::filesystem::temp_directory_path() / "dovidu-test-XXXXXX").string();
  if (mkdtemp(dir.data())) {
    dataHome() = dir;
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dataHome(), ignored);
    });
  }
  return true;
}();
}  // namespace
