/*
 * Loads the weapon test field into a running game and checks what lies there and how it behaves
 * over time. Each test builds its own Field, finds actors by type with actorsOf, and advances the
 * game with steps where a change needs time. The save handed to the build already owns the weapons
 * and has the friend rescued, so the tests also show that the field ignores such progress.
 */
#include <gtest/gtest.h>

#include "actors/Armored.h"
#include "actors/Cage.h"
#include "actors/Flame.h"
#include "actors/Flyer.h"
#include "actors/Ghost.h"
#include "actors/Diana.h"
#include "actors/Friend.h"
#include "actors/Goal.h"
#include "actors/Reveal.h"
#include "collision/CollisionWorld.h"
#include "actors/WeaponPickup.h"
#include "tests/core/PlayWorld.h"
#include "tests/worlds/LevelActors.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

// The field loaded into a running game, from progress that owns every weapon and rescued the
// caged friend before.
struct Field : play::PlayWorld {
  Field() {
    SaveData save;
    save.weapons = {Weapon::giro, Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna};
    save.rescued = {"prueba-0"};
    save.completed = {"prueba"};
    // The world is emptied before the build, which puts the field's own colliders into it.
    // Clearing afterwards would remove the field's ground, and leftover colliders could answer the
    // nearestBelow checks in its place.
    game.world->colliders.clear();
    game.world->dynamics.clear();
    game.level = Worlds::build(WorldID::prueba, game.world, save);
    level = game.level;
  }
  std::shared_ptr<Level> level;
};

// With no route, marks, paths or Goal there is nothing to finish, even though the save lists the
// field as completed.
TEST(TestField, CannotBeCompletedAndHoldsOneCagedFriend) {
  Field f;
  EXPECT_EQ(f.level->friendIDs, std::vector<std::string>{"prueba-0"});
  EXPECT_TRUE(f.level->route.empty());
  EXPECT_TRUE(f.level->marks.empty());
  EXPECT_TRUE(f.level->paths.empty());
  EXPECT_TRUE(actorsOf<Goal>(*f.level).empty());
  EXPECT_EQ(f.level->spawn, glm::vec3(0.0f, 0.0f, 8.0f));
  EXPECT_EQ(f.level->killY, -5.0f);
  EXPECT_TRUE(f.game.world->nearestBelow(f.level->spawn + glm::vec3(0.0f, 1.0f, 0.0f), 5.0f));

  // Rescued before or not, the friend waits behind closed bars.
  const auto friends = actorsOf<Friend>(*f.level);
  ASSERT_EQ(friends.size(), 1u);
  // The save names prueba-0 as rescued, yet the friend must not take that over.
  EXPECT_FALSE(friends[0]->already);
  const auto cages = actorsOf<Cage>(*f.level);
  ASSERT_EQ(cages.size(), 1u);
  EXPECT_FALSE(cages[0]->open);
  f.steps(120);
  EXPECT_FALSE(cages[0]->open);
  EXPECT_TRUE(friends[0]->locked);
}

TEST(TestField, EveryWeaponLiesThereEvenWhenOwnedBesideItsFoe) {
  Field f;
  EXPECT_EQ(actorsOf<Armored>(*f.level).size(), 1u);
  EXPECT_EQ(actorsOf<Flyer>(*f.level).size(), 1u);
  EXPECT_EQ(actorsOf<Flame>(*f.level).size(), 1u);
  EXPECT_EQ(actorsOf<Ghost>(*f.level).size(), 1u);
  std::vector<Weapon> laid;
  for (auto& p : actorsOf<WeaponPickup>(*f.level)) laid.push_back(p->weapon);
  // The giro is owned too but is not laid out. The vectors are compared in order, so moving a
  // pickup in the build order fails this as well.
  EXPECT_EQ(laid, (std::vector<Weapon>{Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna}));
}

TEST(TestField, TheBoardShowsTheHiddenPathOnce) {
  Field f;
  const auto boards = actorsOf<Diana>(*f.level);
  const auto paths = actorsOf<Reveal>(*f.level);
  ASSERT_EQ(boards.size(), 1u);
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_EQ(paths[0]->blocks.size(), 5u);
  for (auto& c : paths[0]->colliders()) EXPECT_FALSE(c->enabled);
  // The hidden blocks bridge the field and the far island.
  EXPECT_FALSE(f.game.world->nearestBelow({0.0f, 2.0f, -25.5f}, 10.0f));

  ASSERT_TRUE(boards[0]->onHit);
  // The callback is called directly, without a pellet, so this tests what a hit sets off and not
  // the aiming.
  boards[0]->onHit(f.game);
  EXPECT_TRUE(paths[0]->shown);
  f.steps(30);
  const float t = paths[0]->t;
  EXPECT_GT(t, 0.0f);
  boards[0]->onHit(f.game);
  // No step runs between reading t and this check, so exact equality holds unless the second hit
  // restarts the reveal.
  EXPECT_EQ(paths[0]->t, t);
  // The blocks get time to finish appearing; the gap at z -25.5 that had no ground before must now
  // carry the player.
  f.steps(240);
  for (auto& c : paths[0]->colliders()) EXPECT_TRUE(c->enabled);
  EXPECT_TRUE(f.game.world->nearestBelow({0.0f, 2.0f, -25.5f}, 10.0f));
}

// The sea is recognised by its exact height of -6 and by casting no shadow. The kill height of -5
// lies above it, so a falling player crosses that height before reaching the water.
TEST(TestField, TheSeaLiesBelowTheKillHeight) {
  Field f;
  bool sea = false;
  for (auto& child : f.level->root->children())
    if (child->position().y == -6.0f && !child->castsShadow) sea = true;
  EXPECT_TRUE(sea);
  EXPECT_GT(f.level->killY, -6.0f);
}

}  // namespace
