/*
 * Keeps one line speaking and up to three waiting. say starts a line at once if none is speaking,
 * otherwise queues or refuses it; update ends the line when its time is up and starts the front of
 * the queue. Priority decides who gets in, not who goes first.
 */
#include "guide/Voice.h"

#include <algorithm>

void Voice::start(const Line& line) {
  speaking = line;
  left = lineSeconds;
  lastSaid[line.id] = clock;
}

bool Voice::say(const std::string& id, VoicePrio prio, float cooldown) {
  // Counted from when the line last started, not from when it was queued; stop does not clear
  // these times.
  if (auto it = lastSaid.find(id); it != lastSaid.end() && clock - it->second < static_cast<double>(cooldown)) return false;
  if (!speaking) {
    start({id, prio});
    return true;
  }
  if (speaking->id == id) return false;
  if (std::any_of(queue.begin(), queue.end(), [&](const Line& l) { return l.id == id; })) return false;
  if (prio < VoicePrio::high) return false;
  if (queue.size() >= 3) {
    // The lowest priority leaves first; a newcomer below everything queued is the one dropped.
    auto lowest = std::min_element(queue.begin(), queue.end(), [](const Line& a, const Line& b) { return a.prio < b.prio; });
    // A newcomer that only equals the lowest is refused too.
    if (lowest->prio >= prio) return false;
    queue.erase(lowest);
  }
  queue.push_back({id, prio});
  return true;
}

void Voice::stop() {
  speaking.reset();
  queue.clear();
}

void Voice::update(float dt) {
  clock += static_cast<double>(dt);
  if (!speaking) return;
  left -= dt;
  if (left > 0.0f) return;
  speaking.reset();
  if (!queue.empty()) {
    // Copied, because the erase would invalidate a reference to the front.
    const Line next = queue.front();
    queue.erase(queue.begin());
    start(next);
  }
}
