// Every test program runs headless: no display, no sound card, few rendering threads each,
// unless the caller chose otherwise. No test may touch the player's own save, so each program
// gets a save folder of its own, removed when it ends. The controller service reads
// DOVIDU_SINPAD once per process, so the caller's value is dropped: the tests' virtual pads are
// seen, and a test that wants them hidden sets the variable itself.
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
    unsetenv("DOVIDU_SINPAD");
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
