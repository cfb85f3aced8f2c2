/*
 * Keeps a first-in, first-out line of texts plus the one now on screen, all under one mutex. next
 * moves the front text into up, where it goes on blocking repeats until it is over or replaced.
 */
#include "base/NoticeQueue.h"

#include <algorithm>
#include <utility>

void NoticeQueue::push(std::string words) {
  const std::lock_guard<std::mutex> hold(guard);
  if (words == up || std::find(queue.begin(), queue.end(), words) != queue.end()) return;
  queue.push_back(std::move(words));
  ++count;
}

std::optional<std::string> NoticeQueue::next() {
  const std::lock_guard<std::mutex> hold(guard);
  up.reset();
  if (queue.empty()) return std::nullopt;
  up = std::move(queue.front());
  queue.pop_front();
  return up;
}

void NoticeQueue::putBack() {
  const std::lock_guard<std::mutex> hold(guard);
  if (up) queue.push_front(std::move(*up));
  // Needed after the move: a moved-from optional still counts as holding a value.
  up.reset();
}

void NoticeQueue::over() {
  const std::lock_guard<std::mutex> hold(guard);
  up.reset();
}

std::size_t NoticeQueue::added() const {
  const std::lock_guard<std::mutex> hold(guard);
  return count;
}
