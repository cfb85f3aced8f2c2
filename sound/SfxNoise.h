#pragma once
// The synthesiser's noise source: a 32-bit linear congruential generator, restarted at the same
// state for every effect and every song, so noise repeats exactly.

#include <cstdint>

struct SfxNoise {
  std::uint32_t state = 22222;

  // A value in [-1, 1).
  double next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }
};
