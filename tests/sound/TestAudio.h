#pragma once
// The one sound engine of the guide's test program, on SDL's dummy driver: a process opens the
// audio device once, so every test that needs an engine shares this one.

#include <cstdlib>

#include "sound/Audio.h"

inline Audio& testAudio() {
  static Audio* audio = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return new Audio();
  }();
  return *audio;
}
