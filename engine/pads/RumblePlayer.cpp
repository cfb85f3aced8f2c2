/*
 * Turns haptic events into a time-ordered queue of motor commands and sends them from one worker
 * thread. play() converts a pattern with rumbleTimeline() and queues it at clock times; run()
 * sleeps until the front step is due and hands it to the sink. The lock guards pending, busy and
 * quit; wake rouses the worker, and idle rouses waitIdle().
 */
#include "engine/pads/RumblePlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#ifdef __linux__
#include <pthread.h>
#endif

namespace eng {

namespace {

std::uint16_t amplitude(float share) {
  return static_cast<std::uint16_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * 65535.0f));
}

class SteadyClock final : public RumbleClock {
public:
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, double time) override {
    auto at = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(time)));
    wake.wait_until(lock, at);
  }
};

}  // namespace

RumbleClock& RumbleClock::steady() {
  static SteadyClock clock;
  return clock;
}

std::vector<RumbleStep> rumbleTimeline(const std::vector<HapticEvent>& events) {
  std::vector<HapticEvent> sorted;
  for (const auto& e : events) {
    // A zero duration would tell SDL to rumble until told otherwise.
    if (e.continuous && !(e.duration > 0.0)) continue;
    sorted.push_back(e);
  }
  // Stable, so of two events at the same time the one given later is sent last and holds the
  // motors.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.time < b.time; });

  std::vector<RumbleStep> steps;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const auto& e = sorted[i];
    double length = e.continuous ? e.duration : transientPulse;
    float intensity = std::clamp(e.intensity, 0.0f, 1.0f);
    float sharpness = std::clamp(e.sharpness, 0.0f, 1.0f);
    // Intensity 0.8 at sharpness 0.25 gives low 0.6 (39321) and high 0.2 (13107).
    steps.push_back({e.time, amplitude(intensity * (1.0f - sharpness)), amplitude(intensity * sharpness),
                     static_cast<std::uint32_t>(std::lround(length * 1000.0))});
    double end = e.time + length;
    // An event that starts before this one ends takes the motors over; no stop in between.
    bool overtaken = i + 1 < sorted.size() && sorted[i + 1].time < end;
    // A 0.3 s event at 0 and a transient at 0.2 s give steps at 0 and 0.2 and one stop at 0.25;
    // the first event does not resume.
    if (!overtaken) steps.push_back({end, 0, 0, 0});
  }
  return steps;
}

RumblePlayer::RumblePlayer(RumbleClock& clock, Sink sink) : clock(clock), sink(std::move(sink)) {
  if (!this->sink) {
    this->sink = [](PadId pad, const RumbleStep& s) { return PadRegistry::shared().rumble(pad, s.low, s.high, s.ms); };
  }
  worker = std::thread([this] { run(); });
}

RumblePlayer::~RumblePlayer() {
  {
    std::lock_guard guard(lock);
    // Set under the lock, so the worker cannot miss it between its check and its wait.
    quit = true;
  }
  wake.notify_all();
  worker.join();
}

void RumblePlayer::play(PadId pad, const std::vector<HapticEvent>& events) {
  auto steps = rumbleTimeline(events);
  {
    std::lock_guard guard(lock);
    std::erase_if(pending, [pad](const Pending& p) { return p.pad == pad; });
    double start = clock.now();
    for (const auto& step : steps) {
      Pending p{start + step.time, pad, step};
      // Places a step after those of equal time, so a stop at 0.3 s stays ahead of a start at 0.3
      // s that follows it in the pattern.
      auto at = std::upper_bound(pending.begin(), pending.end(), p.time,
                                 [](double t, const Pending& q) { return t < q.time; });
      pending.insert(at, p);
    }
  }
  wake.notify_all();
}

void RumblePlayer::forget(PadId pad) {
  std::lock_guard guard(lock);
  std::erase_if(pending, [pad](const Pending& p) { return p.pad == pad; });
  // The worker may be asleep until a step that is now gone, so waiters are told here.
  if (pending.empty() && !busy) idle.notify_all();
}

void RumblePlayer::waitIdle() {
  std::unique_lock guard(lock);
  idle.wait(guard, [this] { return pending.empty() && !busy; });
}

void RumblePlayer::run() {
#ifdef __linux__
  // Thread names hold 15 characters.
  pthread_setname_np(pthread_self(), std::string(label).substr(0, 15).c_str());
#endif
  std::unique_lock guard(lock);
  while (!quit) {
    if (pending.empty()) {
      idle.notify_all();
      wake.wait(guard, [this] { return quit || !pending.empty(); });
      continue;
    }
    double due = pending.front().time;
    if (clock.now() < due) {
      clock.waitUntil(guard, wake, due);
      continue;
    }
    Pending next = pending.front();
    pending.pop_front();
    // The sink runs unlocked, so play() and forget() need not wait for it; busy keeps waitIdle()
    // from returning while the last step is still being sent.
    busy = true;
    guard.unlock();
    bool sent = sink(next.pad, next.step);
    guard.lock();
    busy = false;
    if (!sent) std::erase_if(pending, [&](const Pending& p) { return p.pad == next.pad; });
    if (pending.empty()) idle.notify_all();
  }
}

}  // namespace eng
