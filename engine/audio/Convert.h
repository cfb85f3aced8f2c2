#pragma once
// Sample-rate and channel conversion of whole buffers (libswresample), done ahead of playing
// so the audio callback only copies samples.

#include "engine/audio/PcmBuffer.h"

#include <optional>

namespace eng {

// The buffer in `target`'s rate and channel count; none when the converter cannot be set up
// or fails. Channels are mixed down or duplicated as libswresample's matrix does.
std::optional<PcmBuffer> convert(const PcmBuffer& source, AudioFormat target);

// For a buffer that loops: converts it as one turn of an endless repetition, so the seam
// stays as smooth as the rest (the filter sees the loop's own tail before its start and its
// head after its end). Same length as `convert` would give, rounded to whole frames.
std::optional<PcmBuffer> convertLoop(const PcmBuffer& source, AudioFormat target);

}  // namespace eng
