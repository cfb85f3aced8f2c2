#include "worlds/Level.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "collision/CollisionWorld.h"
#include "engine/scene/Primitives.h"

namespace {

class Figure final : public Actor {
public:
  bool figure() const override { return true; }
};

std::shared_ptr<Level> makeLevel(WorldID id = WorldID::prueba) {
  return std::make_shared<Level>(id, std::make_shared<CollisionWorld>(), SaveData{});
}

TEST(Level, DefaultsWhenTheBuilderSetsNothing) {
  auto level = makeLevel();
  EXPECT_EQ(level->spawn, glm::vec3(0.0f));
  EXPECT_EQ(level->spawnYaw, 0.0f);
  EXPECT_EQ(level->killY, -8.0f);
  EXPECT_EQ(level->gravity, 1.0f);
  EXPECT_EQ(level->length, 130.0f);
  EXPECT_TRUE(level->actors.empty());
}

TEST(Level, GeneratorStartsFromTheWorldName) {
  EXPECT_EQ(makeLevel(WorldID::bosque)->rng.s, makeLevel(WorldID::bosque)->rng.s);
  EXPECT_NE(makeLevel(WorldID::bosque)->rng.s, makeLevel(WorldID::pradera)->rng.s);
  EXPECT_EQ(makeLevel(WorldID::hub)->rng.s, RNG(stableHash("hub")).s);
}

TEST(Level, AddRegistersColliders) {
  auto level = makeLevel();
  auto plain = std::make_shared<Actor>();
  level->add(plain, {});
  EXPECT_EQ(level->actors.size(), 1u);
  EXPECT_EQ(plain->node->parent(), level->root);
  EXPECT_TRUE(level->world->colliders.empty());
  // A piece of the level with nothing solid (a portal and its sign, a clock) is cut away where it
  // hides the doll all the same; a figure (a friend, a foe, a coin) only right before the eye.
  EXPECT_TRUE(plain->node->seeThrough);
  EXPECT_FALSE(plain->node->clearedNearEye);
  auto figure = std::make_shared<Figure>();
  level->add(figure, {});
  EXPECT_FALSE(figure->node->seeThrough);
  EXPECT_TRUE(figure->node->clearedNearEye);  // one before the eye would fill the picture

  auto still = std::make_shared<Collider>(Collider::Shape::box(glm::vec3(1.0f)), glm::mat4(1.0f));
  auto moving = std::make_shared<Collider>(Collider::Shape::box(glm::vec3(1.0f)), glm::mat4(1.0f));
  moving->dynamic = true;
  auto solid = std::make_shared<Actor>();
  level->add(solid, {still, moving});
  EXPECT_EQ(level->world->colliders.size(), 2u);
  ASSERT_EQ(level->world->dynamics.size(), 1u);
  EXPECT_EQ(level->world->dynamics[0], moving);
  // What stands solid is its actor's, and is cut away where it hides the doll.
  EXPECT_EQ(still->owner.lock(), solid);
  EXPECT_EQ(moving->owner.lock(), solid);
  EXPECT_TRUE(solid->node->seeThrough);
  // A figure with colliders stands solid in the way too.
  auto riding = std::make_shared<Figure>();
  level->add(riding, {std::make_shared<Collider>(Collider::Shape::box(glm::vec3(1.0f)), glm::mat4(1.0f))});
  EXPECT_TRUE(riding->node->seeThrough);
  EXPECT_FALSE(riding->node->clearedNearEye);
}

TEST(Level, FinishMergesTheStaticScenery) {
  auto merged = makeLevel();
  auto rock = eng::Node::make(eng::makeBox(1.0f, 1.0f, 1.0f, 0.0f));
  rock->setPosition({3.0f, 0.0f, 0.0f});
  merged->staticRoot->addChild(rock);
  merged->finish();
  ASSERT_EQ(merged->root->children().size(), 1u);
  EXPECT_NE(merged->root->children()[0], merged->staticRoot);
  EXPECT_EQ(merged->staticRoot->parent(), nullptr);

  auto whole = makeLevel();
  whole->finish(false);
  ASSERT_EQ(whole->root->children().size(), 1u);
  EXPECT_EQ(whole->root->children()[0], whole->staticRoot);
}

}  // namespace
