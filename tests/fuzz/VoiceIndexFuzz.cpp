// Any text read as a voice index: every clip it names lies in the voice folder itself, and every
// line's numbers are in range: no line lasts longer than a clip is read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/ClipDecoder.h"
#include "sound/Voice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = "/voz";
  const auto lines = Voice::parseIndex(std::string_view(reinterpret_cast<const char*>(data), size), folder);
  for (const auto& [id, line] : lines) {
    if (line.file.parent_path() != folder || line.file.lexically_normal() != line.file) __builtin_trap();
    if (line.file.filename() != id + ".m4a") __builtin_trap();
    if (id.find('\n') != std::string::npos || id.find('\t') != std::string::npos) __builtin_trap();
    if (!std::isfinite(line.duration) || line.duration > eng::longestClip) __builtin_trap();
    for (const float e : line.env)
      if (!(e >= 0.0f && e <= 1.0f)) __builtin_trap();
  }
  return 0;
}
