/*
 * Opens the default SDL output and lets its callback pull sound from the Mixer. The mixer is built
 * from the format the device really got, or from a fallback format when opening fails, so mix is
 * set on each way out of the constructor and mixer() can dereference it. The device opens paused,
 * and start() lets the callback run.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

namespace eng {

namespace {

constexpr AudioFormat silentFormat{44100.0, 1};

}  // namespace

// SDL calls this on its own thread, only after start() (the device opens paused).
void AudioDevice::callback(void* user, std::uint8_t* stream, int bytes) {
  Mixer& mixer = *static_cast<AudioDevice*>(user)->mix;
  const auto channels = static_cast<std::size_t>(mixer.output().channels);
  // SDL counts bytes and the mixer counts frames: 4096 bytes of stereo float make 4096 / (4 * 2) =
  // 512 frames.
  mixer.render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (sizeof(float) * channels));
}

AudioDevice::AudioDevice(int wantedRate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
    mix = std::make_unique<Mixer>(silentFormat);
    return;
  }
  sdlAudio = true;
  SDL_AudioSpec want{};
  want.freq = wantedRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only rate and channel count may differ from the request. The sample format may not, because
  // the callback writes floats into the stream.
  id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (id == 0) {
    failure = SDL_GetError();
    mix = std::make_unique<Mixer>(silentFormat);
    return;
  }
  mix = std::make_unique<Mixer>(AudioFormat{static_cast<double>(have.freq), have.channels});
}

AudioDevice::~AudioDevice() {
  // Closing the device ends the callback, which uses `mix`, so it must come before the members are
  // destroyed.
  if (id != 0) SDL_CloseAudioDevice(id);
  if (sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::start() {
  if (id == 0) return false;
  SDL_PauseAudioDevice(id, 0);
  started = true;
  return true;
}

}  // namespace eng
