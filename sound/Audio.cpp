/*
 * Renders the effects up front and the songs on demand, and starts both on players of one mixer.
 * An effect takes the next player in turn and plays a sound prepared at construction. A song
 * request is first recorded as the wanted one under songLock, then rendered or found again on the
 * worker queue, and finally started through mainQueue when that is set. Because rendering takes
 * time, startSong compares its song with the wanted one again before it touches the music player.
 */
#include "sound/Audio.h"

#include "engine/audio/Convert.h"
#include "sound/MusicSynth.h"
#include "sound/SfxSynth.h"

#include <iostream>

Audio& Audio::shared() {
  static Audio audio;
  return audio;
}

Audio::Audio(int deviceRate)
    : engine(deviceRate), music(engine.mixer().attach(format)), voice(engine.mixer().attach(voiceFormat)) {
  for (int i = 0; i < playerCount; ++i) players.push_back(&engine.mixer().attach(format));
  music.setVolume(0.3f);
  voice.setVolume(1.0f);
  for (Sfx sfx : allCases<Sfx>) {
    const auto i = static_cast<std::size_t>(sfx);
    buffers[i] = std::make_shared<const eng::PcmBuffer>(Synth::sfx(sfx, format));
    // Ready for the device's rate now, so playing never converts.
    if (auto sound = players.front()->prepare(*buffers[i], eng::Schedule::interrupts)) sounds[i] = *sound;
  }
  if (!engine.start()) {
    std::cout << "audio: no se pudo iniciar: " << engine.error() << std::endl;
    return;
  }
  for (auto* p : players) p->play();
  voice.play();
}

// Members go in reverse order of declaration: queue is last in the class, so it is torn down while
// the songs, the lock and the engine its tasks use still exist.
Audio::~Audio() = default;

std::optional<Buzz> Audio::buzz(Sfx sfx) {
  switch (sfx) {
    case Sfx::spin:
    case Sfx::squish:
    case Sfx::bounce:
    case Sfx::shoot:
    case Sfx::clonk: return Buzz::tap;
    case Sfx::hurt:
    case Sfx::fail: return Buzz::hit;
    case Sfx::rescue:
    case Sfx::powerup: return Buzz::party;
    case Sfx::crack:
    case Sfx::splash:
    case Sfx::smash: return Buzz::bump;
    case Sfx::goal:
    case Sfx::portal: return Buzz::long_;
    default: return std::nullopt;
  }
}

void Audio::play(Sfx sfx, float volume) {
  const auto& sound = sounds[static_cast<std::size_t>(sfx)];
  // Returning before nextPlayer moves means a skipped effect uses up no turn. With twelve players,
  // the thirteenth effect played lands on the first one's player.
  if (muted || !running() || !sound) return;
  eng::Mixer::Player& player = *players[static_cast<std::size_t>(nextPlayer)];
  nextPlayer = (nextPlayer + 1) % static_cast<int>(players.size());
  player.setVolume(volume * 0.75f);
  player.schedule(sound, eng::Schedule::interrupts);
  if (!player.playing()) player.play();
}

void Audio::playMusic(const MusicStyle& style) {
  // Leaving before currentSong is set lets the same style still start when asked for again after
  // unmuting.
  if (muted) return;
  {
    std::lock_guard guard(songLock);
    if (currentSong == style) return;
    currentSong = style;
  }
  // The worker dies with this object, so it may use it; the main queue may outlive it.
  queue.async([this, style, weak = std::weak_ptr<int>(alive)] {
    auto found = songs.find(style);
    if (found == songs.end()) {
      Song fresh;
      fresh.buffer = std::make_shared<const eng::PcmBuffer>(Synth::song(style, format));
      if (auto sound = music.prepare(*fresh.buffer, eng::Schedule::loops)) fresh.sound = *sound;
      found = songs.emplace(style, std::move(fresh)).first;
    }
    const eng::Sound sound = found->second.sound;
    auto start = [this, style, sound, weak] {
      if (!weak.expired()) startSong(style, sound);
    };
    if (mainQueue)
      mainQueue(std::move(start));
    else
      start();
  });
}

void Audio::startSong(const MusicStyle& style, const eng::Sound& sound) {
  {
    // If song B is asked for while A renders, A's start finds B here and leaves the player alone.
    std::lock_guard guard(songLock);
    if (currentSong != style) return;
  }
  if (!running() || !sound) return;
  music.stop();
  music.schedule(sound, eng::Schedule::loops);
  music.play();
}

eng::PcmRef Audio::convert(const eng::PcmRef& buffer, eng::AudioFormat target) {
  if (!buffer) return nullptr;
  if (buffer->format == target) return buffer;
  auto converted = eng::convert(*buffer, target);
  if (!converted) return nullptr;
  return std::make_shared<const eng::PcmBuffer>(std::move(*converted));
}
