// The hand-over on its own, the test standing in for the game's main queue: when a request is
// answered, and what it leaves behind.

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/app/MainQueue.h"
#include "save/SaveHandOver.h"
#include "save/SaveLock.h"
#include "tests/save/SaveFiles.h"

namespace {

using namespace savetest;

// A request is answered only where the game still plays a moment after it came to the front: a
// quit by signal that the frame did not see yet (another thread still handling it) shows by then,
// and the start is closed unanswered, to ask again. The game listens beside the save, and its
// socket is gone with the hand-over, never another one put at that name since.
TEST_F(SaveTest, TheHandOverAnswersOnlyAGameThatStillPlaysAMomentLater) {
  spit(file, "{}");
  const auto places = SaveLock::sockets(SaveLock::realPath(file));
  for (const int playing : {2, 1'000'000}) {  // how many times the game is seen to still play
    SCOPED_TRACE(playing);
    int seen = 0, raised = 0;
    std::optional<SaveHandOver> handOver;
    handOver.emplace(
        places, [&] { ++raised; }, [&] { return ++seen <= playing; });
    ASSERT_EQ(handOver->socket(), places.front());
    std::atomic<int> answered{-1};
    std::thread start([&] {
      answered = SaveHandOver::ask(places, std::chrono::steady_clock::now() + std::chrono::seconds(30)) ? 1 : 0;
    });
    while (answered < 0) {
      eng::MainQueue::shared().run();
      std::this_thread::yield();
    }
    start.join();
    EXPECT_EQ(answered, playing > 2 ? 1 : 0);
    EXPECT_EQ(raised, 1);
    EXPECT_GT(seen, 2);
    handOver.reset();
    EXPECT_FALSE(fs::exists(fs::symlink_status(places.front())));
  }
  std::optional<SaveHandOver> handOver;
  handOver.emplace(
      places, [] {}, [] { return true; });
  fs::remove(places.front());
  spit(places.front(), "de otro");
  handOver.reset();
  EXPECT_EQ(slurp(places.front()), "de otro");
  // Nothing but a dead game's socket is taken over: a file of that name stays, and the game
  // listens in the private folder instead.
  handOver.emplace(
      places, [] {}, [] { return true; });
  EXPECT_EQ(handOver->socket(), places.back());
  EXPECT_EQ(slurp(places.front()), "de otro");
}

}  // namespace
