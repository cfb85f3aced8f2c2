#pragma once
// A serial work queue: one worker thread runs the tasks handed to it, one at a time, in order.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

class SerialQueue {
public:
  // `label` also names the OS thread (cut to what the OS allows).
  explicit SerialQueue(std::string label);
  // Finishes the running task; tasks not yet begun are dropped.
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  void async(std::function<void()> task);
  // Blocks until the queue has nothing left to run.
  void drain();
  const std::string& label() const { return name; }

private:
  void run();

  std::string name;
  std::mutex lock;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> tasks;
  bool busy = false;
  bool closing = false;
  std::thread worker;
};

}  // namespace eng
