#pragma once
// The short texts for the screen that wait their turn on the HUD's notice line: the save's and the
// HUD's own callers' alike, from any thread. One rule for repeats: words that are up on screen or
// waiting already are not added again.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

class NoticeQueue {
public:
  void push(std::string words);
  // The oldest waiting words, now up on screen (the ones up before are over); none when none wait.
  std::optional<std::string> next();
  // The words up go back to the front, to come again whole (a message took them down).
  void putBack();
  // The words up are over.
  void over();
  // How many words were added so far: a watcher sees that new ones came.
  std::size_t added() const;

private:
  mutable std::mutex guard;
  std::deque<std::string> queue;  // oldest first
  std::optional<std::string> up;
  std::size_t count = 0;
};
