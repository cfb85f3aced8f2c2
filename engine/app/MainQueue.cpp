/*
 * Swaps the posted jobs out under the lock and runs them after releasing it, so a job can call
 * post without deadlocking.
 */
#include "engine/app/MainQueue.h"

namespace eng {

MainQueue& MainQueue::shared() {
  static MainQueue queue;
  return queue;
}

void MainQueue::post(std::function<void()> job) {
  std::lock_guard<std::mutex> guard(lock);
  jobs.push_back(std::move(job));
}

size_t MainQueue::run() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> guard(lock);
    due.swap(jobs);
  }
  for (auto& job : due) job();
  return due.size();
}

}  // namespace eng
