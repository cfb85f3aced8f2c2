#pragma once
// The SDL output device driving a Mixer from its callback (32-bit float, the device's own rate
// and channel count). When the device cannot open (no sound card) nothing runs: the mixer still
// takes commands, at 44100 Hz mono, and stays silent.

#include "engine/audio/Mixer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class AudioDevice {
public:
  // Opens the default output, paused; `wantedRate` is a wish the device may change.
  explicit AudioDevice(int wantedRate = 44100);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Starts the callback; false (with error() set) when the device never opened.
  bool start();
  bool running() const { return started; }
  const std::string& error() const { return failure; }
  Mixer& mixer() { return *mix; }

private:
  static void callback(void* user, std::uint8_t* stream, int bytes);

  std::uint32_t id = 0;
  bool sdlAudio = false;
  bool started = false;
  std::string failure;
  std::unique_ptr<Mixer> mix;
};

}  // namespace eng
