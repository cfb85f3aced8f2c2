#pragma once
// The recipe of a generated song; equal recipes are the same song.

#include <cstddef>
#include <cstdint>
#include <functional>

struct MusicStyle {
  int root = 60;           // key note, MIDI number (69 is A at 440 Hz)
  double bpm = 120.0;      // beats per minute
  std::uint64_t seed = 0;  // seed of the melody
  double swing = 0.0;      // lateness of the arpeggio's off-beat eighths, as a fraction of half a beat

  bool operator==(const MusicStyle&) const = default;
};

template <>
struct std::hash<MusicStyle> {
  std::size_t operator()(const MusicStyle& m) const noexcept {
    std::size_t h = std::hash<int>{}(m.root);
    for (std::size_t v : {std::hash<double>{}(m.bpm), std::hash<std::uint64_t>{}(m.seed), std::hash<double>{}(m.swing)})
      h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
  }
};
