#pragma once
// Reads a whole recorded clip (any container and codec libavformat opens) into 32-bit float,
// at the clip's own rate and channel count.

#include "engine/audio/PcmBuffer.h"

#include <cstddef>
#include <optional>
#include <string>

namespace eng {

// The longest a clip is read, in seconds: a voice line lasts seconds, and a minute is ten times
// the longest recorded one. What lies beyond is never decoded (a small file can hold hours of
// silence).
inline constexpr float longestClip = 60.0f;
// The most samples a clip is read into, all channels together: a minute of 48 kHz stereo (23 MB),
// so a clip of a higher rate or more channels is cut sooner.
inline constexpr std::size_t mostClipSamples = 60 * 48000 * 2;

// None when the file cannot be opened, holds no audio stream, does not decode or gives no samples;
// cut at `longestClip` seconds or `mostClipSamples` samples.
std::optional<PcmBuffer> readClip(const std::string& path);

}  // namespace eng
