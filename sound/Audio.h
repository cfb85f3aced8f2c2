#pragma once
// The game's one sound engine: twelve effect players taken in turn, a looping music player and
// the voice player, mixed on the audio device. Effects are synthesised once at construction;
// each song is synthesised on the "dovidu.music" worker the first time its recipe is asked for
// and kept for the rest of the run.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/SerialQueue.h"
#include "base/RawEnum.h"
#include "base/MusicStyle.h"
#include "base/Sfx.h"
#include "base/Buzz.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

class Audio {
public:
  using Sfx = ::Sfx;
  static constexpr std::size_t sfxCount = caseCount<Sfx>;
  static constexpr int playerCount = 12;

  // Made on first use: renders every effect and starts the device on the calling thread.
  static Audio& shared();
  // Its own engine (tools and tests); `deviceRate` is only a wish to the device.
  explicit Audio(int deviceRate = 44100);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The controller's vibration for an effect; none for the twelve that never vibrate. The
  // game's sound (AudioOut) plays it beside the effect.
  static std::optional<Buzz> buzz(Sfx sfx);

  // `volume` 0..1.
  void play(Sfx sfx, float volume);
  // Returns at once; the song starts once rendered, if it is still the one asked for last.
  void playMusic(const MusicStyle& style);
  // The buffer in `target`'s format: itself when it is already so, none when conversion fails.
  static eng::PcmRef convert(const eng::PcmRef& buffer, eng::AudioFormat target);

  // The engine is running: the device opened and started.
  bool running() const { return engine.running(); }
  // The device's rate and channels (44100 Hz mono when it did not open).
  const eng::AudioFormat& deviceFormat() { return engine.mixer().output(); }
  eng::PcmRef buffer(Sfx sfx) const { return buffers[static_cast<std::size_t>(sfx)]; }
  const std::vector<eng::Mixer::Player*>& effectPlayers() const { return players; }
  int nextEffectPlayer() const { return nextPlayer; }
  // Blocks until the music worker has nothing left to render.
  void finishRendering() { queue.drain(); }

private:
  struct Song {
    eng::PcmRef buffer;
    eng::Sound sound;
  };
  void startSong(const MusicStyle& style, const eng::Sound& sound);

  // Declared first: the players below live in its mixer.
  eng::AudioDevice engine;
  std::vector<eng::Mixer::Player*> players;
  int nextPlayer = 0;

public:
  eng::Mixer::Player& music;
  // Driven by the voice player, which hands it clips in voiceFormat.
  eng::Mixer::Player& voice;
  static constexpr eng::AudioFormat voiceFormat{24000.0, 1};
  // Ducking of the music, written by the voice player every frame.
  float musicLevel = 1.0f;
  // Every effect and song buffer.
  static constexpr eng::AudioFormat format{44100.0, 1};
  // Set once by the game before anything sounds; read on any thread.
  std::atomic<bool> muted{false};
  // Where a ready song is started: the app's main queue, set before the first song. Unset, it
  // starts on the music worker.
  std::function<void(std::function<void()>)> mainQueue;

private:
  std::array<eng::PcmRef, sfxCount> buffers;
  std::array<eng::Sound, sfxCount> sounds;
  // Only touched on the music worker.
  std::unordered_map<MusicStyle, Song> songs;
  std::mutex songLock;
  std::optional<MusicStyle> currentSong;
  // Tasks on the main queue only act while this lives.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  eng::SerialQueue queue{"dovidu.music"};
};
