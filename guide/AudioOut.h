#pragma once
// The game's sound through the shared sound engine.

#include "core/Services.h"
#include "guide/Audio.h"

class AudioOut final : public SoundOut {
public:
  void play(Audio::Sfx effect, float volume) override { Audio::shared().play(effect, volume); }
  void playMusic(const MusicStyle& style) override { Audio::shared().playMusic(style); }
  void setMuted(bool m) override { Audio::shared().muted = m; }
};
