/*
 * Checks the scenery a level sets around and beyond its course: which nodes and actors each far
 * kind adds, where they stand and how many random numbers they use. Each test starts from a bare
 * level, builds the backdrop or a single island or cloud, and compares the resulting pieces. Two
 * generators matter here: one seeded from the world's name places the far pieces, while the
 * level's own generator may advance only for clouds. Counting draws guards that split, since one
 * extra draw would shift whatever is placed later.
 */
#include <gtest/gtest.h>

#include "actors/Cloud.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "tests/worlds/SceneryTesting.h"
#include "worlds/Biome.h"

using namespace scenery;

namespace {

// Keeps the order of the actor list, so index k is the k-th cloud built.
std::vector<std::shared_ptr<Cloud>> clouds(const Level& l) {
  std::vector<std::shared_ptr<Cloud>> v;
  for (const auto& a : l.actors)
    if (auto c = std::dynamic_pointer_cast<Cloud>(a)) v.push_back(c);
  return v;
}

std::shared_ptr<Level> backdrop(std::vector<Far> far, float length = 200.0f, WorldID id = WorldID::bosque) {
  auto l = bareLevel(id);
  l->backdrop(far, length);
  return l;
}

}  // namespace

// The generator's state is compared too, so an empty list may not even draw a number.
TEST(Backdrop, EmptyListBuildsNothing) {
  auto l = bareLevel();
  const RNG before = l->rng;
  l->backdrop({}, 150.0f);
  EXPECT_TRUE(l->staticRoot->children().empty());
  EXPECT_TRUE(l->root->children().empty());
  EXPECT_EQ(l->rng.s, before.s);
}

// Two builds must match piece for piece, and the level's generator must end where a fresh level's
// starts. Clouds are left out of the long list and tested apart: nine clouds cost nine draws, one
// each.
TEST(Backdrop, SameOnEveryBuildAndOnlyCloudsTouchTheLevelGenerator) {
  using K = Far::Kind;
  const std::vector<Far> all{{K::mountains, 0x3E7D4F, 0xFFFFFF},
                             {K::dunes, 0xE8C27A},
                             K::islands,
                             K::palmIslands,
                             K::mesas,
                             K::volcano,
                             K::castle,
                             K::planets,
                             K::pyramids,
                             K::stars,
                             K::aurora};
  auto a = backdrop(all), b = backdrop(all);
  EXPECT_EQ(pieces(*a), pieces(*b));
  EXPECT_EQ(a->rng.s, bareLevel()->rng.s);
  // Another world draws another backdrop.
  EXPECT_NE(pieces(*a), pieces(*backdrop(all, 200.0f, WorldID::selva)));

  auto c = bareLevel();
  const RNG before = c->rng;
  c->backdrop(std::vector<Far>{K::clouds}, 200.0f);
  EXPECT_EQ(drawsBetween(before, c->rng), 9);
  EXPECT_EQ(clouds(*c).size(), 9u);
  EXPECT_TRUE(c->staticRoot->children().empty());
}

// Each snowy mountain is followed by its cap, so mountain k sits at index 2k: the third, k = 2, is
// piece 4. A cap that drew a far number would move the mountains after it.
TEST(Backdrop, SnowCapsChangeNothingElse) {
  auto bare = pieces(*backdrop({{Far::Kind::mountains, 0x8796AD}}));
  auto snowy = pieces(*backdrop({{Far::Kind::mountains, 0x8796AD, 0xF7FBFF}}));
  ASSERT_EQ(bare.size(), 7u);
  ASSERT_EQ(snowy.size(), 14u);
  for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(bare[k], snowy[2 * k]) << k;
  // Six along the sides, alternating left and right, and one beyond the far end.
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(bare[k].position.x < 0.0f, k % 2 == 0) << k;
  EXPECT_LT(bare[6].position.z, -200.0f);
  EXPECT_FLOAT_EQ(bare[6].position.y, 45.0f - 24.0f);
}

// Clouds listed after mountains continue the same far sequence instead of restarting it. The
// mountains use 26 numbers, so the expected values begin after skipping that many. Each cloud then
// takes three in a fixed order: x, y and scale.
TEST(Backdrop, KindsRunOnOneFarGenerator) {
  auto alone = backdrop({Far::Kind::clouds});
  auto after = backdrop({{Far::Kind::mountains, 0x3E7D4F}, Far::Kind::clouds});
  for (int skip : {0, 26}) {
    RNG far(stableHash("farbosque"));
    for (int n = 0; n < skip; ++n) far.next();
    const auto cs = clouds(skip == 0 ? *alone : *after);
    ASSERT_EQ(cs.size(), 9u);
    for (int k = 0; k < 9; ++k) {
      const float x = far.r(20.0f, 45.0f);
      const float y = far.r(-4.0f, 20.0f);
      far.next();  // the scale
      EXPECT_EQ(cs[k]->origin, glm::vec3(k % 2 == 0 ? -x : x, y, -200.0f * static_cast<float>(k) / 9.0f)) << k;
      EXPECT_EQ(cs[k]->speed, 0.5f);
      EXPECT_EQ(cs[k]->span, 50.0f);
    }
  }
}

TEST(Backdrop, FarEndPiecesStandBeyondTheWorld) {
  const float length = 180.0f;
  for (Far::Kind k : {Far::Kind::volcano, Far::Kind::castle}) {
    auto l = backdrop({k}, length);
    for (const auto& p : pieces(*l)) EXPECT_LT(p.position.z, -length) << rawValue(k);
  }
  auto aurora = backdrop({Far::Kind::aurora}, length);
  EXPECT_TRUE(aurora->staticRoot->children().empty());
  // Three bands of 14 panels, in band order: children 0 to 13 share the first band's material and
  // child 14 begins the second.
  ASSERT_EQ(aurora->root->children().size(), 3u * 14u);
  const auto& panel = aurora->root->children()[0];
  EXPECT_LT(panel->position().z, -length);
  EXPECT_FALSE(panel->castsShadow);
  const auto& m = *panel->geometry->materials.at(0);
  EXPECT_EQ(m.blendMode, eng::BlendMode::additive);
  EXPECT_TRUE(m.doubleSided);
  EXPECT_FLOAT_EQ(m.transparency, 0.35f);
  // One material per band.
  EXPECT_EQ(panel->geometry->materials[0], aurora->root->children()[13]->geometry->materials[0]);
  EXPECT_NE(panel->geometry->materials[0], aurora->root->children()[14]->geometry->materials[0]);

  // Stars sit on a dome of radius 170 around the middle of the world.
  for (const auto& p : pieces(*backdrop({Far::Kind::stars}, length)))
    EXPECT_NEAR(glm::length(p.position - glm::vec3(0.0f, 0.0f, -0.5f * length)), 170.0f, 1e-3f);
}

TEST(Backdrop, FarIslandTrees) {
  auto l = bareLevel();
  l->farIsland({0.0f, 5.0f, 0.0f}, 8.0f, 0, false);
  EXPECT_EQ(l->staticRoot->children().size(), 2u);
  EXPECT_TRUE(l->world->colliders.empty());

  auto t = bareLevel();
  t->farIsland({1.0f, 5.0f, 2.0f}, 8.0f, 3, false);
  const auto p = pieces(*t);
  // An island is two pieces and each tree adds five, trunk first, so the trunks are pieces 2, 7
  // and 12.
  ASSERT_EQ(p.size(), 2u + 3u * 5u);
  EXPECT_TRUE(t->world->colliders.empty());
  const float dist[] = {2.0f, 4.0f, 2.0f};
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 trunk = p[2 + 5 * i].position;
    // Trees turn 2.4 radians each. For the second, x is 1 + 4 · cos 2.4, about -1.95, and z is 2 +
    // 4 · sin 2.4, about 4.70.
    const float a = 2.4f * static_cast<float>(i);
    EXPECT_NEAR(trunk.x, 1.0f + dist[i] * std::cos(a), 1e-5f) << i;
    EXPECT_NEAR(trunk.z, 2.0f + dist[i] * std::sin(a), 1e-5f) << i;
    EXPECT_NEAR(trunk.y, 5.0f + 0.85f * 1.3f, 1e-5f);
  }

  // Palms differ from the other trees in bringing one collider each.
  auto palms = bareLevel();
  palms->farIsland({}, 8.0f, 2, true);
  EXPECT_EQ(palms->world->colliders.size(), 2u);
}

TEST(Backdrop, CloudIsALiveActorUnderRoot) {
  auto l = bareLevel();
  // Copied before the call, so the draws can be counted from it.
  RNG copy = l->rng;
  l->cloud({3.0f, 4.0f, -5.0f}, 2.0f, 0.5f, 50.0f);
  EXPECT_EQ(drawsBetween(copy, l->rng), 1);
  const auto cs = clouds(*l);
  ASSERT_EQ(cs.size(), 1u);
  EXPECT_EQ(cs[0]->node->parent(), l->root);
  EXPECT_EQ(cs[0]->node->children().size(), 5u);
  EXPECT_FALSE(cs[0]->node->castsShadow);
  EXPECT_TRUE(l->world->colliders.empty());
}
