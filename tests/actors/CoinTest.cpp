/*
 * Runs coins through the three things that can happen to them: being drawn to the player and
 * taken, popping out and landing, or falling into the void. Most tests step the whole PlayWorld,
 * so spawning, saving, sound and removal of dead actors take part. The last one swaps the game for
 * a recorder and updates the coin alone, which shows what the coin itself asks for.
 */
#include "actors/Coin.h"

#include <cmath>

#include <gtest/gtest.h>

#include "actors/Bits.h"
#include "tests/actors/StubServices.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct CoinWorld : PlayWorld {
  CoinWorld() {
    floor();
    stand({0.0f, 0.0f, 0.0f});
  }
  // Rewinds the scripted random before each coin, so that every coin starts with its clock at 0
  // whatever was drawn earlier. Without a pop the coin hovers at p; with one it starts falling at
  // that velocity.
  std::shared_ptr<Coin> coin(glm::vec3 p, std::optional<glm::vec3> pop = std::nullopt) {
    random->fractions = {0.0f};  // clock starts at 0
    random->next = 0;
    auto c = std::make_shared<Coin>(p, false, pop, *random);
    add(c);
    return c;
  }
};

TEST(Coin, MagnetPullsFromInsideOnePointSeven) {
  CoinWorld w;
  const glm::vec3 center = w.player.center();
  auto near = w.coin(center + glm::vec3(1.5f, 0.0f, 0.0f));
  auto far = w.coin(center + glm::vec3(0.0f, 0.0f, 1.7f));
  w.step();
  // t = dt after the step: bob 0.08 sin(3 dt), then pulled by 1 - e^(-9 dt).
  const float t = step120;
  // With dt = 1/120 the pull covers 1 - e^(-0.075), about 7.2% of the way, so the near coin moves
  // roughly 0.11 of its 1.5 units.
  const glm::vec3 shown = center + glm::vec3(1.5f, 0.08f * std::sin(3.0f * t), 0.0f);
  const glm::vec3 want = shown + (w.player.center() - shown) * (1.0f - std::exp(-9.0f * t));
  EXPECT_NEAR(near->node->position().x, want.x, 1e-4f);
  EXPECT_NEAR(near->node->position().y, want.y, 1e-4f);
  EXPECT_NEAR(far->node->position().z, center.z + 1.7f, 1e-6f);
}

TEST(Coin, TakenOnceThenRisesAndDies) {
  CoinWorld w;
  auto c = w.coin(w.player.center() + glm::vec3(0.79f, 0.0f, 0.0f));
  w.step();
  EXPECT_TRUE(c->taken);
  EXPECT_EQ(w.game.save.coins, 1);
  EXPECT_EQ(w.sound->count(Sfx::coin), 1);
  EXPECT_EQ(w.game.bits().count(), 9u);  // the sparkle
  const float y = c->node->position().y;
  // The coin lives on for 0.34 to 0.36 s after it is taken: still there after 41 more steps, gone
  // after 43. The second look at the save shows that rising through this time adds no further
  // coin.
  w.steps(41);
  EXPECT_EQ(w.game.save.coins, 1);
  EXPECT_FALSE(c->dead);
  EXPECT_GT(c->node->position().y, y + 1.3f);
  w.steps(2);
  EXPECT_TRUE(c->dead);
  EXPECT_TRUE(w.game.level->actors.empty());
  EXPECT_EQ(c->node->parent(), nullptr);
}

TEST(Coin, HiddenPlayerNeitherPullsNorTakes) {
  CoinWorld w;
  // Half a unit is inside both the pull and the pickup distance, so only the hidden player can
  // explain a coin that stays put.
  auto c = w.coin(w.player.center() + glm::vec3(0.5f, 0.0f, 0.0f));
  w.player.hidden = true;
  w.game.respawnT = 5.0f;
  w.steps(10);
  EXPECT_FALSE(c->taken);
  EXPECT_NEAR(c->node->position().x, w.player.center().x + 0.5f, 1e-6f);
}

TEST(Coin, PopLandsHalfAUnitAboveTheGround) {
  CoinWorld w;
  auto c = w.coin({6.0f, 0.5f, 0.0f}, glm::vec3(0.0f, 7.5f, 0.0f));
  int rising = 0;
  while (c->falling && rising < 600) {
    w.step();
    if (c->vel.y > 0.0f) ++rising;
  }
  // Rising ends when gravity has used up the launch speed: 7.5 / 22 is 0.341 s, about 41 steps.
  EXPECT_NEAR(rising * step120, 7.5f / 22.0f, 2.0f * step120);
  EXPECT_FALSE(c->falling);
  EXPECT_NEAR(c->base.y, 0.5f, 1e-5f);
  w.steps(60);
  // Once landed, the coin bobs around its base by at most 0.08.
  EXPECT_LE(std::abs(c->node->position().y - 0.5f), 0.08f + 1e-6f);
}

TEST(Coin, PopOverTheVoidIsLostUncounted) {
  CoinWorld w;
  auto c = w.coin({100.0f, 0.5f, 0.0f}, glm::vec3(0.0f, 7.5f, 0.0f));
  w.steps(240);
  EXPECT_TRUE(c->dead);
  EXPECT_EQ(w.game.save.coins, 0);
}

TEST(Coin, SpawnedCoinsJoinAfterThePassAndMoveFromTheNextStep) {
  CoinWorld w;
  w.random->fractions = {0.0f, 1.0f, 0.25f, 0.0f};  // vx, vy, vz, then the coin's clock
  w.random->next = 0;
  w.game.spawnCoins({20.0f, 1.0f, 0.0f}, 1);
  // A count of zero must add nothing, hence the single entry expected below.
  w.game.spawnCoins({20.0f, 1.0f, 0.0f}, 0);
  ASSERT_EQ(w.game.spawned.size(), 1u);
  auto c = std::dynamic_pointer_cast<Coin>(w.game.spawned[0]);
  ASSERT_TRUE(c);
  // A fraction f gives a sideways speed of -2.5 + 5f, so 0 becomes -2.5 and 0.25 becomes -1.25;
  // the 1 gives the upward speed of 9.
  EXPECT_EQ(c->vel, glm::vec3(-2.5f, 9.0f, -1.25f));
  EXPECT_TRUE(c->falling);
  w.step();
  EXPECT_TRUE(w.game.spawned.empty());
  ASSERT_EQ(w.game.level->actors.size(), 1u);
  EXPECT_EQ(c->t, 0.0f);  // not updated in the step it joined
  w.step();
  EXPECT_EQ(c->t, step120);
}

// The coin against a stand-in for the game: taking it asks once for it to be collected, where it
// was taken, and the coin then goes its own way.
struct Collector final : StubServices {
  void collectCoin(Coin& coin, glm::vec3 at) override { taken.emplace_back(&coin, at); }
  std::vector<std::pair<Coin*, glm::vec3>> taken;
};

TEST(Coin, AsksTheGameOnceToCollectIt) {
  Collector game;
  game.player.place({0.0f, 0.0f, 0.0f}, 0.0f);
  ScriptedRandom random;
  auto coin = std::make_shared<Coin>(game.player.center() + glm::vec3(0.79f, 0.0f, 0.0f), false, std::nullopt, random);
  for (int i = 0; i < 60 && !coin->dead; ++i) coin->update(step120, game);
  ASSERT_EQ(game.taken.size(), 1u);
  EXPECT_EQ(game.taken[0].first, coin.get());
  // Nearer than the starting 0.79, because the magnet moves the coin before it is taken.
  EXPECT_LT(glm::distance(game.taken[0].second, game.player.center()), 0.79f);
  EXPECT_TRUE(coin->dead);
}

}  // namespace
