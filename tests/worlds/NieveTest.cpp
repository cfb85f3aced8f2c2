/*
 * Builds the nieve world and compares it with fixed expectations: settings, actor counts, the
 * floor under its route and the use of its generator. Tests that probe the floor keep their own
 * pointer to the collision world they pass in, because the build fills it with the colliders they
 * query. The numbers mirror the world's layout, so moving a stop or adding a coin there means
 * changing them here.
 */
#include <gtest/gtest.h>

#include "actors/Coin.h"
#include "actors/Crate.h"
#include "actors/Goal.h"
#include "actors/Hint.h"
#include "collision/CollisionWorld.h"
#include "tests/worlds/LevelActors.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

TEST(Nieve, SettingsFriendsAndCoins) {
  auto level = Worlds::build(WorldID::nieve, std::make_shared<CollisionWorld>(), SaveData{});
  EXPECT_EQ(level->spawn, glm::vec3(0.0f, 0.0f, 4.0f));
  EXPECT_EQ(level->killY, -10.0f);
  EXPECT_EQ(level->length, 130.0f);
  EXPECT_EQ(level->marks.at(Mark::meta), glm::vec3(12.0f, 8.5f, -106.0f));
  EXPECT_EQ(level->marks.at(Mark::plaza), glm::vec3(-4.2f, 0.0f, 2.6f));
  ASSERT_EQ(level->route.size(), 14u);
  EXPECT_EQ(level->route.back().kind, StopKind::meta);
  EXPECT_EQ(level->route.back().p, glm::vec3(12.0f, 8.5f, -103.0f));
  // The comparison minds the order, which is not the numeric one: nieve-2 comes before nieve-1.
  EXPECT_EQ(level->friendIDs, (std::vector<std::string>{"nieve-0", "nieve-2", "nieve-1", "nieve-3"}));
  EXPECT_EQ(actorsOf<Coin>(*level).size(), 25u);
  EXPECT_EQ(actorsOf<Goal>(*level).size(), 1u);
  EXPECT_EQ(actorsOf<Hint>(*level).size(), 5u);
}

// Every stop, the lift and the ferries at their starting ends included, stands on its floor;
// only the bridge and the slide are ice.
TEST(Nieve, EveryStopStandsOnItsFloorAndTheIceIsWhereItSlides) {
  auto world = std::make_shared<CollisionWorld>();
  auto level = Worlds::build(WorldID::nieve, world, SaveData{});
  for (const auto& stop : level->route) {
    // The probe starts 0.5 above the stop, so a floor exactly at the stop's height is found at
    // distance 0.5. Starting at the stop itself could miss a floor that lies slightly higher.
    const auto below = world->nearestBelow(stop.p + glm::vec3(0.0f, 0.5f, 0.0f), 2.0f);
    ASSERT_TRUE(below) << rawValue(stop.kind) << " at z " << stop.p.z;
    // The slide's stop lies on its tilted slab's middle plane, not on its top.
    const float slack = stop.kind == StopKind::tobogan ? 0.3f : 0.06f;
    EXPECT_NEAR(below->first, 0.5f, slack) << rawValue(stop.kind) << " at z " << stop.p.z;
    // Comparing the two truths works both ways: ice under another kind of stop fails, and so does
    // a bridge or slide without it.
    EXPECT_EQ(below->second->surface == SurfaceKind::ice,
              stop.kind == StopKind::puente || stop.kind == StopKind::tobogan)
        << rawValue(stop.kind);
  }
  int ice = 0;
  // Counting over the whole world also catches ice that lies under no stop.
  for (auto& c : world->colliders) ice += c->surface == SurfaceKind::ice;
  EXPECT_EQ(ice, 2);
  EXPECT_TRUE(world->nearestBelow(level->spawn + glm::vec3(0.0f, 0.5f, 0.0f), 2.0f));
}

TEST(Nieve, TwoBuildsGiveTheSameCrates) {
  auto colors = [] {
    std::vector<std::uint32_t> c;
    // The vector shares ownership of the crates, so they can be read even when the temporary level
    // is already gone.
    for (auto& crate : actorsOf<Crate>(*Worlds::build(WorldID::nieve, std::make_shared<CollisionWorld>(), SaveData{})))
      c.push_back(crate->color);
    return c;
  };
  EXPECT_EQ(colors().size(), 2u);
  EXPECT_EQ(colors(), colors());
  RNG expected(stableHash("nieve"));
  // That makes 34 draws from the same seed. One draw more or fewer in the build leaves another
  // state, which would shift the random choices that follow it.
  for (int i = 0; i < 2 + 8 * 4; ++i) expected.f();  // two crates, eight clouds
  EXPECT_EQ(Worlds::build(WorldID::nieve, std::make_shared<CollisionWorld>(), SaveData{})->rng.s, expected.s);
}

}  // namespace
