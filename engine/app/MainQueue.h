#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Jobs handed to the main thread from anywhere; the app loop runs them after each frame is
// shown, in the order posted. A job posted while the queue runs waits for the next frame.
class MainQueue {
public:
  static MainQueue& shared();

  void post(std::function<void()> job);
  // Runs the jobs posted so far; returns how many ran.
  size_t run();

private:
  std::mutex lock;
  std::vector<std::function<void()>> jobs;
};

}  // namespace eng
