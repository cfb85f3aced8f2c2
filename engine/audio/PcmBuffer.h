/*
 * Holds sound as a format plus its samples, the form in which clips are decoded and converted.
 * frames() looks at the first channel only, so code that fills or resizes `channels` must keep
 * them equally long and matching format.channels.
 */
#pragma once
// Sampled sound in 32-bit float, one array per channel (non-interleaved).

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

struct AudioFormat {
  double rate = 44100.0;
  int channels = 1;
  // Rates compare exactly, with no tolerance: 44100.0 and 44100.5 are different formats.
  bool operator==(const AudioFormat&) const = default;
};

struct PcmBuffer {
  AudioFormat format;
  std::vector<std::vector<float>> channels;

  PcmBuffer(AudioFormat f, std::size_t frames)
      : format(f), channels(static_cast<std::size_t>(f.channels), std::vector<float>(frames, 0.0f)) {}

  std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
  std::vector<float>& samples(int channel = 0) { return channels[static_cast<std::size_t>(channel)]; }
  const std::vector<float>& samples(int channel = 0) const { return channels[static_cast<std::size_t>(channel)]; }
};

using PcmRef = std::shared_ptr<const PcmBuffer>;

}  // namespace eng
