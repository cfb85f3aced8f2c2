#pragma once
// What the gameplay asks of sound, voice, the controllers, the system's random source and the
// save. The app wires the real engines; headless runs and tests get silence or fakes, and a
// seeded random source so that camera shake, coin pops and blinks come out exactly.

#include <memory>
#include <optional>
#include <random>
#include <string>

#include "base/RandomSource.h"
#include "base/MusicStyle.h"
#include "base/Sfx.h"
#include "base/VoicePrio.h"
#include "base/VoiceStyle.h"
#include "base/PadOut.h"

class PadSource;
class SaveStore;

class SoundOut {
public:
  virtual ~SoundOut() = default;
  virtual void play(Sfx effect, float volume) = 0;
  // Switches the looping song when the style differs from the current one.
  virtual void playMusic(const MusicStyle&) {}
  virtual void setMuted(bool) {}
  // False when the sound device could not start, so that neither effects, music nor voice are heard.
  virtual bool started() const { return true; }
};

class VoiceOut {
public:
  virtual ~VoiceOut() = default;
  // True when the line started or was queued.
  virtual bool say(const std::string& id, VoicePrio prio, float cooldown) = 0;
  // Silences the line being spoken and empties the queue.
  virtual void stop() {}
  virtual void update(float) {}
  // No line speaking and none queued.
  virtual bool idle() const { return true; }
  // Loudness 0 to 1 of the line being spoken.
  virtual float level() const { return 0.0f; }
  // Nothing is speaking but, at most, the line `id` (a voice that cannot tell answers idle()).
  virtual bool quietBut(const std::string&) const { return idle(); }
  // The id of the line being spoken, as it was asked for; none when silent or unknown.
  virtual std::optional<std::string> speaking() const { return std::nullopt; }
  // No line waits behind the one being spoken (a voice that cannot tell answers idle()).
  virtual bool queueEmpty() const { return idle(); }
  // The voice has a line for `id` (family ids and button-family variants resolved).
  virtual bool hasLine(const std::string&) { return false; }
  virtual void setStyle(VoiceStyle) {}
  virtual void setMuted(bool) {}
};

// Silence, for headless runs.
class NoSound final : public SoundOut {
public:
  void play(Sfx, float) override {}
};

class NoVoice final : public VoiceOut {
public:
  bool say(const std::string&, VoicePrio, float) override { return false; }
};

class SystemRandom final : public RandomSource {
public:
  SystemRandom() : engine(std::random_device{}()) {}
  explicit SystemRandom(unsigned seed) : engine(seed) {}
  float uniform(float lo, float hi) override {
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(engine);
  }

private:
  std::mt19937 engine;
};

struct Services {
  std::shared_ptr<SoundOut> sound = std::make_shared<NoSound>();
  std::shared_ptr<VoiceOut> voice = std::make_shared<NoVoice>();
  std::shared_ptr<RandomSource> random = std::make_shared<SystemRandom>();
  std::shared_ptr<PadSource> pads;                              // what Input reads; none: keyboard and mouse only
  std::shared_ptr<PadOut> padOut = std::make_shared<NoPads>();  // rumble, light bars, connections
  std::shared_ptr<SaveStore> saves = nullptr;                   // the save's one store; none: progress in memory only
};
