#pragma once
// The game's sound through a sound engine, with the controller's rumble for the effects that
// have one: it rumbles first, even when muted or silent.

#include <memory>
#include <utility>

#include "base/Services.h"
#include "sound/Audio.h"

class AudioOut final : public SoundOut {
public:
  AudioOut(Audio& audio, std::shared_ptr<PadOut> pads) : audio(audio), pads(std::move(pads)) {}
  void play(Sfx effect, float volume) override {
    if (auto pattern = Audio::buzz(effect)) pads->buzz(*pattern);
    audio.play(effect, volume);
  }
  void playMusic(const MusicStyle& style) override { audio.playMusic(style); }
  void setMuted(bool m) override { audio.muted = m; }
  bool started() const override { return audio.running(); }

private:
  Audio& audio;
  std::shared_ptr<PadOut> pads;
};
