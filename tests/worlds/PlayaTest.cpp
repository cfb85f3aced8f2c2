#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "actors/Coin.h"
#include "actors/Goal.h"
#include "actors/Hint.h"
#include "collision/CollisionWorld.h"
#include "tests/worlds/LevelActors.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

TEST(Playa, SettingsFriendsCoinsAndHints) {
  auto level = Worlds::build(WorldID::playa, std::make_shared<CollisionWorld>(), SaveData{});
  EXPECT_EQ(level->spawn, glm::vec3(0.0f, 0.6f, 5.0f));
  EXPECT_EQ(level->killY, -0.5f);
  EXPECT_EQ(level->marks.at(Mark::meta), glm::vec3(4.0f, 14.0f, -100.0f));
  EXPECT_EQ(level->marks.at(Mark::plaza), glm::vec3(-4.6f, 0.6f, 3.2f));
  ASSERT_EQ(level->route.size(), 24u);
  EXPECT_EQ(level->route.front().p, glm::vec3(0.0f, 0.6f, 0.0f));
  EXPECT_EQ(level->route.back().kind, StopKind::meta);
  EXPECT_EQ(level->friendIDs, (std::vector<std::string>{"playa-3", "playa-2", "playa-0", "playa-1"}));
  EXPECT_EQ(actorsOf<Coin>(*level).size(), 22u);
  EXPECT_EQ(actorsOf<Goal>(*level).size(), 1u);
  const auto hints = actorsOf<Hint>(*level);
  ASSERT_EQ(hints.size(), 2u);
  for (auto& h : hints) EXPECT_EQ(h->cue, (Cue{"⬆️", Cue::Button::jump, false}));
}

TEST(Playa, TheSpiralClimbsToTheLighthouseTop) {
  auto world = std::make_shared<CollisionWorld>();
  auto level = Worlds::build(WorldID::playa, world, SaveData{});
  // Step 0 on the near side of the tower, step 8 near the top.
  EXPECT_NEAR(level->route[14].p.z, -94.5f, 1e-4f);
  EXPECT_NEAR(level->route[22].p.x, 1.25f, 0.01f);
  EXPECT_NEAR(level->route[22].p.y, 13.4f, 1e-4f);
  for (const auto& stop : level->route) {
    if (stop.kind == StopKind::movil) continue;
    const auto below = world->nearestBelow(stop.p + glm::vec3(0.0f, 0.5f, 0.0f), 2.0f);
    ASSERT_TRUE(below) << rawValue(stop.kind) << " at z " << stop.p.z;
    EXPECT_NEAR(below->first, 0.5f, 0.06f) << rawValue(stop.kind) << " at z " << stop.p.z;
  }
  // Nothing stands on the water.
  EXPECT_FALSE(world->nearestBelow({2.0f, 1.0f, -44.0f}, 3.0f));
}

// Four starfish, a rock, the crate, a rock and a starfish draw once each; eight clouds four times.
TEST(Playa, DrawsFromItsGeneratorInBuildOrder) {
  RNG expected(stableHash("playa"));
  for (int i = 0; i < 8 + 8 * 4; ++i) expected.f();
  EXPECT_EQ(Worlds::build(WorldID::playa, std::make_shared<CollisionWorld>(), SaveData{})->rng.s, expected.s);
}

TEST(Playa, TheLighthouseHasEighteenColliders) {
  auto world = std::make_shared<CollisionWorld>();
  Worlds::build(WorldID::playa, world, SaveData{});
  int near = 0;
  for (auto& c : world->colliders) {
    const glm::vec3 p(c->transform[3]);
    near += glm::length(glm::vec2(p.x - 4.0f, p.z + 100.0f)) < 5.0f;
  }
  EXPECT_EQ(near, 18);
}

// The red roof is solid all through: a ball as wide as the room the camera keeps (0.3) anywhere
// in the cone, just inside its slanted face or on its axis, touches a collider.
TEST(Playa, TheLighthouseRoofKeepsTheCameraOut) {
  auto world = std::make_shared<CollisionWorld>();
  Worlds::build(WorldID::playa, world, SaveData{});
  const glm::vec3 axis(4.0f, 18.5f, -100.0f);
  for (float h = 0.05f; h < 2.2f; h += 0.1f) {
    const float edge = 3.3f - 3.1f * h / 2.2f;
    for (float a = 0.0f; a < 6.28f; a += 0.4f) {
      for (const float r : {0.0f, 0.5f * edge, edge - 0.05f}) {
        const glm::vec3 p = axis + glm::vec3(r * std::sin(a), h, r * std::cos(a));
        const bool touched = std::any_of(world->colliders.begin(), world->colliders.end(),
                                         [&](const auto& c) { return c->collide(p, 0.3f).has_value(); });
        EXPECT_TRUE(touched) << "height " << h << ", " << r << " out at " << a;
      }
    }
  }
}

}  // namespace
