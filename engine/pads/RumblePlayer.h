#pragma once
// Plays haptic patterns on a controller's two rumble motors, on its own serial worker
// ("dovidu.vibracion"). A pattern's events become timed rumble calls: a continuous event
// holds its amplitude for its duration, a transient one is a short pulse; sharpness shares the
// intensity out between the high-frequency motor (sharp) and the low-frequency one (dull).
// A new pattern for a controller replaces what is left of its previous one.

#include "engine/pads/PadRegistry.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

struct HapticEvent {
  bool continuous = false;
  double time = 0.0;       // seconds from the pattern's start
  double duration = 0.0;   // seconds; continuous events only
  float intensity = 0.0f;  // 0..1
  float sharpness = 0.0f;  // 0..1
};

// One motor command of a pattern's timeline: amplitudes 0..0xFFFF for `ms` milliseconds;
// (0, 0, 0) stops the motors.
struct RumbleStep {
  double time = 0.0;
  std::uint16_t low = 0;
  std::uint16_t high = 0;
  std::uint32_t ms = 0;
  bool operator==(const RumbleStep&) const = default;
};

// A transient event's pulse.
inline constexpr double transientPulse = 0.05;

std::vector<RumbleStep> rumbleTimeline(const std::vector<HapticEvent>& events);

// Time as the worker sees it; tests replace it with a fake that never really waits.
class RumbleClock {
public:
  virtual ~RumbleClock() = default;
  virtual double now() = 0;
  // Waits until `time` or until `wake` is notified, with `lock` held on return.
  virtual void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, double time) = 0;
  static RumbleClock& steady();
};

class RumblePlayer {
public:
  // Sends one step to a controller; false when the controller is gone or cannot rumble,
  // which drops the rest of its pattern.
  using Sink = std::function<bool(PadId, const RumbleStep&)>;

  static constexpr const char* label = "dovidu.vibracion";

  // The default sink rumbles through PadRegistry::shared().
  explicit RumblePlayer(RumbleClock& clock = RumbleClock::steady(), Sink sink = {});
  ~RumblePlayer();
  RumblePlayer(const RumblePlayer&) = delete;
  RumblePlayer& operator=(const RumblePlayer&) = delete;

  // Returns at once; the worker plays the pattern.
  void play(PadId pad, const std::vector<HapticEvent>& events);
  // Forgets what is left to play on a controller (it disconnected).
  void forget(PadId pad);
  // Blocks until nothing is left to play.
  void waitIdle();

private:
  struct Pending {
    double time;
    PadId pad;
    RumbleStep step;
  };

  void run();

  RumbleClock& clock;
  Sink sink;
  std::mutex lock;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Pending> pending;  // by time
  bool busy = false;
  bool quit = false;
  std::thread worker;
};

}  // namespace eng
