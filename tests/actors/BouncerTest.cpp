/*
 * Checks a bouncer's collider, the spring that squashes its cap and the launch it gives a landing
 * player. The spring keeps its offset in sq and its speed in sqv, and update turns the offset into
 * the cap's scale.
 */
#include "actors/Bouncer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "collision/CollisionWorld.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

TEST(Bouncer, CapTopMatchesItsCollider) {
  auto b = Bouncer::make({1.0f, 2.0f, 3.0f}, 0xFF3D5A, 0xFFFFFF);
  EXPECT_EQ(b->collider->surface, SurfaceKind::bouncy);
  EXPECT_EQ(b->collider->owner.lock(), b);
  EXPECT_FALSE(b->collider->dynamic);
  ASSERT_TRUE(b->collider->rayDown({1.0f, 10.0f, 3.0f}));
  // The ray returns a distance from y = 10, so the top is at 3.4, which is 1.4 above the bouncer's
  // base at 2.
  EXPECT_FLOAT_EQ(10.0f - *b->collider->rayDown({1.0f, 10.0f, 3.0f}), 3.4f);
}

TEST(Bouncer, SpringFlattensAndSettles) {
  PlayWorld w;
  auto b = Bouncer::make({0.0f, 0.0f, 0.0f}, 0xFF3D5A, 0xFFFFFF);
  w.steps(1);
  b->update(step120, w.game);
  EXPECT_EQ(b->cap->scale(), glm::vec3(1.0f));
  b->sqv = -7.0f;
  float lowest = 0.0f, lowestAt = 0.0f;
  for (int i = 1; i <= 120; ++i) {
    b->update(step120, w.game);
    if (b->sq < lowest) {
      lowest = b->sq;
      lowestAt = i * step120;
    }
    const glm::vec3 s = b->cap->scale();
    // The cap widens by half of what it loses in height: at y = 0.72, x is 1.14.
    EXPECT_NEAR(s.x - 1.0f, -0.5f * (s.y - 1.0f), 1e-6f);
  }
  EXPECT_NEAR(lowest, -0.28f, 0.01f);
  EXPECT_NEAR(lowestAt, 0.08f, 0.01f);
  EXPECT_LT(std::abs(b->sq), 0.01f);
}

TEST(Bouncer, LandingOnTheCapLaunchesThePlayer) {
  PlayWorld w;
  w.floor();
  auto b = Bouncer::make({0.0f, 0.0f, 0.0f}, 0xFF3D5A, 0xFFFFFF);
  w.add(b, {b->collider});
  w.player.place({0.0f, 3.0f, 0.0f}, 0.0f);
  float top = 0.0f;
  for (int i = 0; i < 120 && w.sound->count(Sfx::bounce) == 0; ++i) w.step();
  ASSERT_EQ(w.sound->count(Sfx::bounce), 1);
  EXPECT_FALSE(w.player.grounded);
  EXPECT_LT(b->sq, 0.0f);  // squashed by the player's kick
  for (int i = 0; i < 120; ++i) {
    w.step();
    top = std::max(top, w.player.pos.y);
  }
  // Rise of a launch at 19.5 under a gravity of 32: 380.25 / 64 = 5.94 above the cap's top at 1.4.
  EXPECT_NEAR(top - 1.4f, 19.5f * 19.5f / 64.0f, 0.3f);
}

}  // namespace
