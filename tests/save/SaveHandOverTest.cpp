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
// socket is gone with the hand-over, never another one put at that name since. The quitting game
// is given an hour's moment, so that however slowly the queue comes round it ends within it; the
// playing one answers no sooner than the moment.
TEST_F(SaveTest, TheHandOverAnswersOnlyAGameThatStillPlaysAMomentLater) {
  spit(file, "{}");
  const auto places = SaveLock::sockets(SaveLock::realPath(file));
  using std::chrono::milliseconds;
  struct Case {
    int playing;                         // how many times the game is seen to still play
    std::optional<milliseconds> moment;  // none: the game's own, a quarter of a second
  };
  for (const Case c : {Case{2, std::chrono::hours(1)}, Case{1'000'000, std::nullopt}}) {
    SCOPED_TRACE(c.playing);
    int seen = 0, raised = 0;
    std::optional<SaveHandOver> handOver;
    if (!c.moment)
      handOver.emplace(
          places, [&] { ++raised; }, [&] { return ++seen <= c.playing; });
    else
      handOver.emplace(
          places, [&] { ++raised; }, [&] { return ++seen <= c.playing; }, *c.moment);
    ASSERT_EQ(handOver->socket(), places.front());
    std::atomic<int> answered{-1};
    const auto asked = std::chrono::steady_clock::now();
    std::thread start([&] {
      answered = SaveHandOver::ask(places, std::chrono::steady_clock::now() + std::chrono::hours(1)) ? 1 : 0;
    });
    while (answered < 0) {
      eng::MainQueue::shared().run();
      std::this_thread::yield();
    }
    const auto took = std::chrono::steady_clock::now() - asked;
    start.join();
    EXPECT_EQ(answered, c.playing > 2 ? 1 : 0);
    if (answered == 1) {
      EXPECT_GE(took, c.moment.value_or(milliseconds(250)));
    }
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
