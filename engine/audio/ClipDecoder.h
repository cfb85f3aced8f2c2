#pragma once
// Reads a whole recorded clip (any container and codec libavformat opens) into 32-bit float,
// at the clip's own rate and channel count.

#include "engine/audio/PcmBuffer.h"

#include <optional>
#include <string>

namespace eng {

// None when the file cannot be opened, holds no audio stream, does not decode or gives no samples.
std::optional<PcmBuffer> readClip(const std::string& path);

}  // namespace eng
