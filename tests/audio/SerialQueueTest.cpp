/*
 * Checks that a serial queue runs its tasks one after another on a thread of its own, and that
 * destroying it waits for the running task but discards those still waiting.
 */
#include "engine/audio/SerialQueue.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST(SerialQueue, RunsTasksInOrderOnItsNamedThread) {
  eng::SerialQueue queue("dovidu.music.with.a.long.name");
  std::vector<int> done;
  char name[32] = {};
  queue.async([&] { pthread_getname_np(pthread_self(), name, sizeof name); });
  for (int i = 0; i < 50; ++i) queue.async([&, i] { done.push_back(i); });
  queue.drain();
  ASSERT_EQ(done.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(done[static_cast<std::size_t>(i)], i);
  // Linux keeps at most 15 characters of a thread name, so the longer name arrives cut.
  EXPECT_STREQ(name, "dovidu.music.wi");
}

TEST(SerialQueue, DestructionFinishesTheRunningTaskAndDropsTheRest) {
  std::atomic<int> ran{0};
  std::atomic<bool> started{false};
  std::atomic<bool> release{false};
  std::thread releaser;
  {
    eng::SerialQueue queue("dovidu.test");
    queue.async([&] {
      started = true;
      while (!release) std::this_thread::yield();
      ++ran;
    });
    while (!started) std::this_thread::yield();
    for (int i = 0; i < 10; ++i) queue.async([&] { ++ran; });
    releaser = std::thread([&] {
      // The pause lets the queue's destructor begin while the first task still spins; releasing at
      // once could let waiting tasks run.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      release = true;
    });
  }
  releaser.join();
  EXPECT_EQ(ran.load(), 1);
}
