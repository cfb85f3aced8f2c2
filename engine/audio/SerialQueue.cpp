/*
 * Runs queued tasks one after another on a worker thread. async() appends under the lock and wakes
 * the worker, which takes the front task and runs it unlocked; drain() waits on a second condition
 * until the queue is empty and no task is running.
 */
#include "engine/audio/SerialQueue.h"

#include <pthread.h>

namespace eng {

namespace {

// Linux keeps 15 characters of a thread's name.
constexpr std::size_t threadNameLimit = 15;

}  // namespace

SerialQueue::SerialQueue(std::string label) : name(std::move(label)) {
  // Started in the body, when the members that run() uses are already constructed.
  worker = std::thread([this] { run(); });
}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard guard(lock);
    closing = true;
    tasks.clear();
  }
  wake.notify_all();
  worker.join();
}

void SerialQueue::async(std::function<void()> task) {
  {
    std::lock_guard guard(lock);
    tasks.push_back(std::move(task));
  }
  wake.notify_one();
}

void SerialQueue::drain() {
  std::unique_lock guard(lock);
  idle.wait(guard, [this] { return tasks.empty() && !busy; });
}

void SerialQueue::run() {
  pthread_setname_np(pthread_self(), name.substr(0, threadNameLimit).c_str());
  std::unique_lock guard(lock);
  for (;;) {
    wake.wait(guard, [this] { return closing || !tasks.empty(); });
    if (closing) break;
    auto task = std::move(tasks.front());
    tasks.pop_front();
    busy = true;
    // Unlocked while the task runs, so others, and the task itself, can call async(). `busy` tells
    // drain() about the task that has already left the queue.
    guard.unlock();
    task();
    guard.lock();
    busy = false;
    if (tasks.empty()) idle.notify_all();
  }
  busy = false;
  idle.notify_all();
}

}  // namespace eng
