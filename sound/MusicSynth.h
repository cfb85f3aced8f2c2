#pragma once
// A world's song from its recipe: an eight-bar loop in 4/4 over I–vi–IV–V with bass, a swung
// arpeggio, kick, off-beat hats and a seeded pentatonic melody. Everything is written modulo the
// loop's length, so the loop repeats without a seam.

#include "engine/audio/PcmBuffer.h"
#include "base/MusicStyle.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Synth {

// Start and length in beats from its phrase's start; degree 0...9 of the pentatonic scale.
struct PhraseNote {
  double start = 0.0;
  double length = 0.0;
  int degree = 0;
};
using Phrase = std::vector<PhraseNote>;

// A melody note as it sounds in the song.
struct MelodyNote {
  double start = 0.0;  // seconds from the loop's start
  double held = 0.0;   // seconds before the release
  int pitch = 0;       // MIDI note number
};

// The song's two phrases, drawn from its seed.
std::array<Phrase, 2> phrases(std::uint64_t seed);
// The four melody sections of the song, in order (the last note falls on the key note).
std::vector<MelodyNote> melody(const MusicStyle& style);
// Loop length in frames: the whole part of 32 beats × 44100.
std::size_t songFrames(const MusicStyle& style);
// The normalised loop (peak 0.8) in the first channel of a buffer in `format`.
eng::PcmBuffer song(const MusicStyle& style, eng::AudioFormat format);

}  // namespace Synth
