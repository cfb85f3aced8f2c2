#pragma once
// Our mixer: player slots summed into one output inside the audio callback. Every buffer is
// prepared for the output's rate beforehand (prepare), so the callback only adds ready samples
// under the mixer's own short lock; it never allocates and never frees.

#include "engine/audio/PcmBuffer.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace eng {

// Mono samples at the mixer's output rate, ready to play; copies share the same samples.
class Sound {
public:
  Sound() = default;
  explicit Sound(std::vector<float> samples) : data(std::make_shared<const std::vector<float>>(std::move(samples))) {}
  std::size_t frames() const { return data ? data->size() : 0; }
  const float* samples() const { return data ? data->data() : nullptr; }
  bool operator==(const Sound& o) const { return data == o.data; }
  explicit operator bool() const { return data != nullptr; }

private:
  std::shared_ptr<const std::vector<float>> data;
};

enum class Schedule {
  interrupts,  // play once, cutting off what the player was sounding
  loops,       // repeat without a gap until something else is scheduled or the player stops
};

// Keeps the sum of many players within full scale: linear below the knee, then bending
// smoothly towards ±1.
float softLimit(float x);

class Mixer {
public:
  class Player {
  public:
    // A buffer in this player's input format, converted for the output (allocates; not for
    // the callback's thread). None when the buffer is in another format or cannot be converted.
    std::optional<Sound> prepare(const PcmBuffer& buffer, Schedule mode) const;
    void schedule(const Sound& sound, Schedule mode);
    void play();
    // Silences the player and forgets what was scheduled.
    void stop();
    bool playing() const;
    void setVolume(float v) { gain.store(v); }
    float volume() const { return gain.load(); }
    const AudioFormat& format() const { return input; }
    // What is scheduled (empty when nothing is), for inspection.
    Sound scheduled() const;

  private:
    friend class Mixer;
    Player(Mixer& m, AudioFormat f) : mixer(m), input(f) {}
    void mixInto(float* sum, std::size_t frames);

    Mixer& mixer;
    AudioFormat input;
    std::atomic<float> gain{1.0f};
    // Guarded by the mixer's lock.
    Sound sound;
    std::size_t position = 0;
    bool looping = false;
    bool started = false;
  };

  // `output` is the device's rate and channel count.
  explicit Mixer(AudioFormat output);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // A new slot mixed from now on; the reference stays valid for the mixer's life.
  Player& attach(AudioFormat input);
  // Fills `frames` interleaved frames of the output format. The callback's whole work.
  void render(float* out, std::size_t frames);
  const AudioFormat& output() const { return out; }

private:
  static constexpr std::size_t chunk = 1024;

  AudioFormat out;
  mutable std::mutex lock;
  std::vector<std::unique_ptr<Player>> players;
  std::vector<float> sum;
};

}  // namespace eng
