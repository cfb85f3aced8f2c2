/*
 * Sums the players into a mono buffer, limits the sum and copies it to each output channel.
 * prepare() does the slow conversion without taking the lock; schedule(), play() and stop() then
 * change a player's state under the mixer's lock, which render() holds while it mixes. Old samples
 * are released after that lock is let go, to keep the callback from waiting on a free.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/Convert.h"

#include <algorithm>
#include <cmath>

namespace eng {

float softLimit(float x) {
  constexpr float knee = 0.75f;
  const float a = std::fabs(x);
  if (a <= knee) return x;
  // The slope is 1 at the knee, so the curve joins the straight part without a corner. An input of
  // 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
  const float bent = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
  return std::copysign(bent, x);
}

Mixer::Mixer(AudioFormat output) : out(output), sum(chunk, 0.0f) {}

Mixer::Player& Mixer::attach(AudioFormat input) {
  std::lock_guard guard(lock);
  // Each player has its own allocation, so growing the vector does not move it and references
  // given out earlier stay good.
  players.push_back(std::unique_ptr<Player>(new Player(*this, input)));
  return *players.back();
}

void Mixer::render(float* dest, std::size_t frames) {
  const auto channels = static_cast<std::size_t>(std::max(out.channels, 1));
  std::lock_guard guard(lock);
  while (frames > 0) {
    // `sum` holds one chunk, so longer requests go in pieces: 2500 frames are mixed as 1024, 1024
    // and 452.
    const std::size_t n = std::min(frames, chunk);
    std::fill(sum.begin(), sum.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
    for (auto& p : players) p->mixInto(sum.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      const float v = softLimit(sum[i]);
      for (std::size_t c = 0; c < channels; ++c) dest[i * channels + c] = v;
    }
    dest += n * channels;
    frames -= n;
  }
}

void Mixer::Player::mixInto(float* into, std::size_t frames) {
  const std::size_t length = sound.frames();
  if (!started || length == 0) return;
  const float* s = sound.samples();
  const float v = gain.load(std::memory_order_relaxed);
  std::size_t i = 0;
  while (i < frames) {
    // A finished one-shot stays at its end and adds nothing more, but `started` remains true, so
    // playing() does too. A loop of 1000 frames at position 900 asked for 512 adds 100, wraps and
    // adds 412.
    if (position >= length) {
      if (!looping) return;
      position = 0;
    }
    const std::size_t n = std::min(frames - i, length - position);
    for (std::size_t k = 0; k < n; ++k) into[i + k] += s[position + k] * v;
    i += n;
    position += n;
  }
}

std::optional<Sound> Mixer::Player::prepare(const PcmBuffer& buffer, Schedule mode) const {
  if (buffer.format != input) return std::nullopt;
  const AudioFormat target{mixer.out.rate, 1};
  // Already mono at the output's rate: the samples are copied unchanged, loop or not.
  if (buffer.format == target) return Sound(buffer.samples());
  auto converted = mode == Schedule::loops ? convertLoop(buffer, target) : convert(buffer, target);
  if (!converted) return std::nullopt;
  return Sound(std::move(converted->samples()));
}

void Mixer::Player::schedule(const Sound& next, Schedule mode) {
  // Copying the handle before locking leaves only a swap and two assignments under the lock.
  // `started` is not touched, so a stopped player stays silent until play().
  Sound previous = next;
  {
    std::lock_guard guard(mixer.lock);
    std::swap(sound, previous);
    position = 0;
    looping = mode == Schedule::loops;
  }
  // `previous` lets go of the old samples here, outside the lock and off the callback.
}

void Mixer::Player::play() {
  std::lock_guard guard(mixer.lock);
  started = true;
}

void Mixer::Player::stop() {
  // Declared before the guard so that it is destroyed after it: the old samples are let go once
  // the lock is free.
  Sound previous;
  std::lock_guard guard(mixer.lock);
  std::swap(sound, previous);
  position = 0;
  looping = false;
  started = false;
}

bool Mixer::Player::playing() const {
  std::lock_guard guard(mixer.lock);
  return started;
}

Sound Mixer::Player::scheduled() const {
  std::lock_guard guard(mixer.lock);
  return sound;
}

}  // namespace eng
