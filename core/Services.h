#pragma once
// What the gameplay asks of sound, voice and the system's random source. The app wires the real
// engines; headless runs and tests get silence or fakes, and a seeded random source so that
// camera shake, coin pops and blinks come out exactly.

#include <memory>
#include <random>
#include <string>

#include "guide/Audio.h"

class PadSource;

class SoundOut {
public:
  virtual ~SoundOut() = default;
  virtual void play(Audio::Sfx effect, float volume) = 0;
};

enum class VoicePrio { chatter, normal, high, story };

class VoiceOut {
public:
  virtual ~VoiceOut() = default;
  // True when the line started or was queued.
  virtual bool say(const std::string& id, VoicePrio prio, float cooldown) = 0;
};

// Silence, for headless runs.
class NoSound final : public SoundOut {
public:
  void play(Audio::Sfx, float) override {}
};

class NoVoice final : public VoiceOut {
public:
  bool say(const std::string&, VoicePrio, float) override { return false; }
};

// The system's random source, for cosmetic scatter only; what must repeat uses a seeded RNG.
class RandomSource {
public:
  virtual ~RandomSource() = default;
  // Uniform in [lo, hi].
  virtual float uniform(float lo, float hi) = 0;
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
  std::shared_ptr<PadSource> pads;  // none: keyboard and mouse only
};
