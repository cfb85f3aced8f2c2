// Every test program runs headless: no display, no sound card, few rendering threads each,
// unless the caller chose otherwise.
#include <cstdlib>

namespace {
const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    return true;
}();
}  // namespace
