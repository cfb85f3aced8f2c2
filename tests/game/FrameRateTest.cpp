// The same play whatever the machine's frame rate: frames of 1/2 s (counted as 0.1 s, in twelve
// sub-steps), of 1/45 s and of 1/60 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "actors/Coin.h"
#include "player/Player.h"
#include "tests/game/GameRun.h"

using gamerun::GameRun;

namespace {

constexpr double rates[] = {2.0, 45.0, 60.0};

// Frames at that rate for that much game time, the first one included (it would count as 1/60 s).
void playFor(GameRun& run, double hz, double seconds) {
  if (run.game.clock.last == 0.0) run.game.clock.last = run.t;
  const int frames = static_cast<int>(std::lround(seconds / std::min(1.0 / hz, 0.1)));
  run.frames(frames, 1.0 / hz);
}

}  // namespace

// A walk with a hop on the way, whose press is shorter than a slow frame. A key acts from the
// sub-step its time falls in, so rates whose sub-steps differ in length (1/120 s at 2 fps, 1/135 s
// at 45) part by at most a sub-step's way, a few centimetres, not a frame's.
TEST(FrameRate, ScriptedKeysGoDownAndUpAtTheirOwnTimes) {
  std::vector<glm::vec3> midHop, end;
  for (double hz : rates) {
    GameRun run({"--play", "--world", "bosque", "--script", "0.504-1.454:w;0.773-0.8:space"});
    playFor(run, hz, 1.0);
    midHop.push_back(run.game.player->pos);
    playFor(run, hz, 1.0);
    end.push_back(run.game.player->pos);
  }
  EXPECT_GT(midHop[0].y - end[0].y, 0.5f);  // in the air
  EXPECT_GT(glm::distance(end[0], midHop[0]), 2.0f);
  for (std::size_t i = 1; i < end.size(); ++i) {
    SCOPED_TRACE(rates[i]);
    EXPECT_LT(glm::distance(midHop[i], midHop[0]), 0.1f);
    EXPECT_LT(glm::distance(end[i], end[0]), 0.1f);
  }
}

// A coin within reach of a standing player comes to it in a straight line and is taken at the
// same place at every rate; its bob stays an offset instead of adding up once per sub-step.
TEST(FrameRate, ADrawnCoinFliesStraightToThePlayer) {
  std::vector<glm::vec3> takenAt;
  for (double hz : rates) {
    SCOPED_TRACE(hz);
    GameRun run({"--play", "--world", "bosque"});
    playFor(run, hz, 0.5);
    const glm::vec3 center = run.game.player->center();
    play::ScriptedRandom topOfItsBob;
    topOfItsBob.fractions = {0.0873f};  // 3t = pi / 2
    auto coin = std::make_shared<Coin>(center + glm::vec3(1.6f, 0.0f, 0.0f), false, std::nullopt, topOfItsBob);
    run.game.level->add(coin, {});
    const long before = run.game.save.coins;
    playFor(run, hz, 0.2);
    ASSERT_TRUE(coin->taken);
    EXPECT_EQ(run.game.save.coins, before + 1);
    EXPECT_LT(std::abs(coin->base.y - center.y), 0.1f);
    takenAt.push_back(coin->base - center);
  }
  for (const glm::vec3& at : takenAt) EXPECT_LT(glm::distance(at, takenAt[0]), 0.1f);
}
