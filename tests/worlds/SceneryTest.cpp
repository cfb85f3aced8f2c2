/*
 * Places single scenery models in a bare level and checks what they leave behind: the pieces under
 * the static root, the colliders in the world and the state of the level's generator. Pieces and
 * colliders are read by index in the order they were added, so reordering the parts of a model
 * breaks these tests even if it looks the same. The draw counts matter beyond this place, since
 * the world tests add them up to predict a level's final generator state.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "base/Clay.h"
#include "base/Math.h"
#include "tests/worlds/SceneryTesting.h"

using namespace scenery;

TEST(Scenery, TreeLeavesAndColliders) {
  auto l = bareLevel();
  l->tree({1.0f, 2.0f, 3.0f}, 1.0f, std::nullopt, false);
  auto p = pieces(*l);
  ASSERT_EQ(p.size(), 5u);
  // Materials are compared by address, which works because Clay::mat gives the same object for the
  // same arguments.
  for (int i = 1; i < 5; ++i) EXPECT_EQ(p[i].material, Clay::mat(0x3FA34D, 0.7f, 1.2f, 0.0f).get());
  EXPECT_TRUE(l->world->colliders.empty());

  l->tree({0.0f, 0.0f, 0.0f}, 2.0f, 0xFF0000, true);
  // The first tree takes indices 0 to 4 and this one starts at 5, so 6 is its first leaf piece.
  EXPECT_EQ(pieces(*l)[6].material, Clay::mat(0xFF0000, 0.7f, 1.2f, 0.0f).get());
  ASSERT_EQ(l->world->colliders.size(), 2u);
  const Collider& trunk = *l->world->colliders[0];
  EXPECT_EQ(trunk.shape.kind, Collider::Shape::Kind::cylinder);
  // The sizes grow with the scale of 2. The trunk's centre is as high as its half height, so it
  // stands on the foot and reaches up to 3.6, into the crown, which starts at 4.4 - 2.0 = 2.4.
  EXPECT_FLOAT_EQ(trunk.shape.radius, 0.6f);
  EXPECT_FLOAT_EQ(trunk.shape.halfHeight, 1.8f);
  EXPECT_EQ(trunk.position(), glm::vec3(0.0f, 1.8f, 0.0f));
  const Collider& crown = *l->world->colliders[1];
  EXPECT_EQ(crown.shape.kind, Collider::Shape::Kind::sphere);
  EXPECT_FLOAT_EQ(crown.shape.radius, 2.0f);
  EXPECT_EQ(crown.position(), glm::vec3(0.0f, 4.4f, 0.0f));
  EXPECT_FALSE(crown.dynamic);
  EXPECT_EQ(crown.surface, SurfaceKind::normal);
}

TEST(Scenery, PineWithAndWithoutSnow) {
  for (bool snow : {false, true}) {
    auto l = bareLevel();
    l->pine({0.0f, 1.0f, 0.0f}, 2.0f, snow);
    // Snow adds three pieces but leaves the collider as it is.
    EXPECT_EQ(l->staticRoot->children().size(), snow ? 7u : 4u);
    ASSERT_EQ(l->world->colliders.size(), 1u);
    EXPECT_FLOAT_EQ(l->world->colliders[0]->shape.radius, 0.7f);
    EXPECT_FLOAT_EQ(l->world->colliders[0]->shape.halfHeight, 3.0f);
    // The foot at 1 plus the half height of 3 puts the centre at 4.
    EXPECT_EQ(l->world->colliders[0]->position(), glm::vec3(0.0f, 4.0f, 0.0f));
  }
}

TEST(Scenery, PalmDependsOnlyOnItsPoint) {
  const glm::vec3 at{4.0f, 0.5f, -12.0f};
  auto a = bareLevel(WorldID::selva);
  a->palm(at, 1.2f, 0.3f);
  auto b = bareLevel(WorldID::oasis);
  // Another world and two draws in advance give b a different generator state, so a palm that used
  // the level's generator would differ from a's.
  b->rng.next();
  b->rng.next();
  const RNG before = b->rng;
  b->palm(at, 1.2f, 0.3f);
  // Besides looking the same, the palm must not move the generator, or it would change what is
  // drawn after it.
  EXPECT_EQ(b->rng.s, before.s);
  EXPECT_EQ(pieces(*a), pieces(*b));
  EXPECT_EQ(pieces(*a).size(), 6u + 7u + 3u);
  ASSERT_EQ(a->world->colliders.size(), 1u);
  // The palm leans by 0.3, yet its collider stays centred straight above the foot, 2.16 up at this
  // scale.
  EXPECT_EQ(a->world->colliders[0]->position(), at + glm::vec3(0.0f, 1.8f * 1.2f, 0.0f));

  auto straight = bareLevel();
  straight->palm(at, 1.0f, 0.0f);
  const auto p = pieces(*straight);
  // The first six pieces are the trunk. Without a lean they stand exactly over the foot, unturned.
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(p[i].position.x, at.x);
    EXPECT_FLOAT_EQ(p[i].position.z, at.z);
    EXPECT_EQ(p[i].euler, glm::vec3(0.0f));
  }
  // The coconuts hang round the crown straight above the foot.
  EXPECT_NEAR(p[13].position.x, at.x + 0.22f, 1e-5f);
  EXPECT_NEAR(p[13].position.y, at.y + 3.35f, 1e-5f);
}

TEST(Scenery, DrawsFromTheLevelGenerator) {
  struct Case {
    const char* name;
    std::function<void(Level&)> build;
    // How many steps the model may advance the level's generator. A flower takes one to choose its
    // colour and none when the colour is given.
    int draws;
  } cases[] = {
      {"rock", [](Level& l) { l.rock({}, 1.0f, std::nullopt, false); }, 1},
      {"solid coloured rock", [](Level& l) { l.rock({}, 2.0f, 0x123456, true); }, 1},
      {"starfish", [](Level& l) { l.starfish({}, 0xFF8C42); }, 1},
      {"flower", [](Level& l) { l.flower({}); }, 1},
      {"coloured flower", [](Level& l) { l.flower({}, 0xFFFFFF); }, 0},
      {"tree", [](Level& l) { l.tree({}, 1.0f, std::nullopt, true); }, 0},
      {"pine", [](Level& l) { l.pine({}, 1.0f, true); }, 0},
      {"bush", [](Level& l) { l.bush({}, 1.0f, 0x4CAF50); }, 0},
      {"mushroom", [](Level& l) { l.mushroom({}, 1.0f); }, 0},
      {"snowman", [](Level& l) { l.snowman({}); }, 0},
      {"umbrella", [](Level& l) { l.umbrella({}, 0xFF5D8F); }, 0},
      {"crystal", [](Level& l) { l.crystal({}, 1.0f); }, 0},
  };
  for (const auto& c : cases) {
    auto l = bareLevel();
    // A copy by value, which stays at the old state while the model draws from the level's own
    // generator.
    const RNG before = l->rng;
    c.build(*l);
    EXPECT_EQ(drawsBetween(before, l->rng), c.draws) << c.name;
  }
}

TEST(Scenery, RockAndFlowerColours) {
  auto l = bareLevel(WorldID::canon);
  l->rock({}, 1.0f, std::nullopt, false);
  EXPECT_EQ(pieces(*l)[0].material, Clay::mat(l->theme.rock, 0.8f, 1.6f, 0.0f).get());
  l->flower({}, 0xFFD23F);
  l->flower({}, 0xFF5D8F);
  const auto p = pieces(*l);
  // The rock is piece 0, the first flower 1 to 7 and the second 8 to 14, so 7 and 14 are the last
  // pieces of each flower.
  ASSERT_EQ(p.size(), 1u + 7u + 7u);
  // A flower in 0xFFD23F gets a last piece in another colour, because 0xFFD23F is what the other
  // flower gets there and it would not stand out from the petals.
  EXPECT_EQ(p[7].material, Clay::mat(0xFF8C42, 0.62f, 1.0f, 0.0f).get());
  EXPECT_EQ(p[14].material, Clay::mat(0xFFD23F, 0.62f, 1.0f, 0.0f).get());
  // The first petal on +x, the next turning towards +z.
  EXPECT_NEAR(p[2].position.x, 0.12f, 1e-6f);
  EXPECT_GT(p[3].position.z, 0.0f);

  // A flower without a colour takes the list entry of its one draw.
  auto drawn = bareLevel();
  // The copy has to be taken before the flower is placed: it then yields the same index as the
  // flower's own draw without using up that draw.
  RNG copy = drawn->rng;
  const std::uint32_t expected =
      std::array{0xFF5D8Fu, 0xFFD23Fu, 0xB388EBu, 0xFF8C42u, 0xFFFFFFu, 0x4DA3FFu}[copy.i(6)];
  drawn->flower({});
  EXPECT_EQ(pieces(*drawn)[1].material, Clay::mat(expected, 0.55f, 0.6f, 0.0f).get());
}

TEST(Scenery, FixedSizeModelsAndSnowmanCollider) {
  auto l = bareLevel();
  l->snowman({2.0f, 1.0f, 0.0f});
  ASSERT_EQ(l->staticRoot->children().size(), 7u);
  ASSERT_EQ(l->world->colliders.size(), 1u);
  EXPECT_EQ(l->world->colliders[0]->position(), glm::vec3(2.0f, 2.2f, 0.0f));
  EXPECT_FLOAT_EQ(l->world->colliders[0]->shape.radius, 0.6f);
  // The nose points along +z: its long side turned from y to z.
  const auto nose = l->staticRoot->children()[3];
  // The local point 0.175 up the long side should land 0.175 further along z than the nose's
  // centre at 0.45. Turned the wrong way, it would end at 0.275.
  const glm::vec3 tip = glm::vec3(nose->transform() * glm::vec4(0.0f, 0.175f, 0.0f, 1.0f));
  EXPECT_NEAR(tip.z, 0.45f + 0.175f, 1e-5f);

  auto star = bareLevel();
  star->starfish({}, 0xFF8C42);
  const auto s = pieces(*star);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_NEAR(s[0].size.x, 0.8f, 0.1f);
  EXPECT_NEAR(s[0].size.z, 0.12f, 1e-4f);
  // The star is modelled upright and thin along z; a quarter turn about x lays it flat, with its
  // thickness of 0.12 pointing up.
  EXPECT_FLOAT_EQ(s[0].euler.x, -math::pi / 2.0f);
}
