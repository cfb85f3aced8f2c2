#pragma once
// The recipes of the 26 sound effects: oscillators, a seeded noise source, one-pole filters
// and envelopes, all in double precision at 44100 Hz, then one soft clip for all.

#include "engine/audio/PcmBuffer.h"
#include "sound/Audio.h"

#include <cstddef>

namespace Synth {

// Length in frames: the effect's duration × 44100, truncated.
std::size_t sfxFrames(Audio::Sfx sfx);
// The effect in the first channel of a buffer in `format` (the arithmetic stays at 44100 Hz).
eng::PcmBuffer sfx(Audio::Sfx sfx, eng::AudioFormat format);

}  // namespace Synth
