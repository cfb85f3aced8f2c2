/*
 * Tests the pieces from which worlds are put together, one builder call at a time. The helper
 * level makes a bare level with its own collision world and a given save. The tests then call its
 * builders and read back the scenery, colliders, actors and random state they leave behind.
 * Several checks guard repeatability: which calls draw from the level's generator, and that equal
 * places give equal results.
 */
#include <gtest/gtest.h>

#include "actors/Coin.h"
#include "actors/Friend.h"
#include "collision/CollisionWorld.h"
#include "worlds/Level.h"
#include "base/PositionText.h"
#include "worlds/Worlds.h"

namespace {

std::shared_ptr<Level> level(WorldID id = WorldID::bosque, SaveData save = {}) {
  auto l = std::make_shared<Level>(id, std::make_shared<CollisionWorld>(), std::move(save));
  l->theme = Worlds::theme(id);
  return l;
}

// Returns coin positions in the order the coins were added, which the indices in CoinPatterns rely
// on.
std::vector<glm::vec3> coinSpots(const Level& l) {
  std::vector<glm::vec3> v;
  for (auto& a : l.actors)
    if (auto c = std::dynamic_pointer_cast<Coin>(a)) v.push_back(c->base);
  return v;
}

void expectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

// Whole numbers keep their ".0" and negative zero keeps its sign, so 0.0 and -0.0 give different
// texts. The exponent form starts between 0.0001, still written plainly, and 1e-05; at the large
// end 2^24 is written with an exponent.
TEST(WorldsBuildingBlocks, PositionText) {
  EXPECT_TRUE(positionText({0.0f, 0.0f, -42.5f}).ends_with("(0.0, 0.0, -42.5)"));
  EXPECT_NE(positionText({-0.0f, 0, 0}), positionText({0.0f, 0, 0}));
  const std::vector<std::pair<float, std::string>> cases{
      {2.0f, "2.0"},      {-14.0f, "-14.0"}, {0.5f, "0.5"},        {-0.0f, "-0.0"},
      {0.1f, "0.1"},      {1e-5f, "1e-05"},  {2.5e-7f, "2.5e-07"}, {16777216.0f, "1.6777216e+07"},
      {0.0001f, "0.0001"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(floatText(v), text);
}

TEST(WorldsBuildingBlocks, IslandLumpsColliderAndItsOwnSeed) {
  for (const auto& [r, lumps] : std::vector<std::pair<float, std::size_t>>{{1.2f, 0}, {5.0f, 4}, {7.0f, 5}}) {
    auto l = level();
    const std::uint64_t before = l->rng.s;
    l->island({1, 2, 3}, r, {}, {}, 3.0f);
    EXPECT_EQ(l->staticRoot->children().size(), 2 + lumps) << r;  // top, cone, lumps
    // An island leaves the level's generator untouched, so adding or resizing one does not shift
    // the random results of what is built after it.
    EXPECT_EQ(l->rng.s, before);
  }
  // The same place gives the same lumps, in any world.
  auto a = level(WorldID::bosque), b = level(WorldID::luna);
  a->island({4, 0, -20}, 6.0f, {}, {}, 3.0f);
  b->island({4, 0, -20}, 6.0f, {}, {}, 3.0f);
  // Starts at 2 to skip the top and the cone, which hold no random placement to compare.
  for (std::size_t i = 2; i < a->staticRoot->children().size(); ++i)
    EXPECT_EQ(a->staticRoot->children()[i]->position(), b->staticRoot->children()[i]->position());

  auto l = level();
  auto c = l->island({0, 1, 0}, 3.0f, {}, {}, 3.0f);
  EXPECT_EQ(l->world->colliders.size(), 1u);
  EXPECT_FALSE(c->dynamic);
  EXPECT_NEAR(*c->rayDown({0.5f, 1.6f, 0.0f}), 0.6f, 1e-5f);  // the top is at p.y
}

TEST(WorldsBuildingBlocks, BlockWithOrWithoutTopHasTheSameCollider) {
  auto l = level();
  auto plain = l->block({1, 2, 3}, {2, 1, 4}, {}, {}, {0, 0.5f, 0});
  auto topped = l->block({1, 2, 3}, {2, 1, 4}, {}, 0x00FF00u, {0, 0.5f, 0});
  EXPECT_EQ(plain->transform, topped->transform);
  EXPECT_EQ(plain->shape.half, topped->shape.half);
  // The collider stores half sizes: {2, 1, 4} becomes {1, 0.5, 2}.
  EXPECT_EQ(plain->shape.half, glm::vec3(1, 0.5f, 2));
  auto p = l->pillar({0, 5, 0}, 1.0f, 4.0f, {}, 0xFFFFFFu);
  // The ray starts at y 6 and meets the pillar after 1, so the given point at y 5 is its top and
  // not its centre.
  EXPECT_NEAR(*p->rayDown({0, 6, 0}), 1.0f, 1e-5f);
  // Two blocks and one pillar: the coloured top of the second block adds no collider.
  EXPECT_EQ(l->world->colliders.size(), 3u);
}

TEST(WorldsBuildingBlocks, EachCrateTakesOneDrawOfTheLevelsGenerator) {
  auto l = level();
  // Copied before the crate is built, then advanced by hand once. A change in the number of draws
  // per crate would shift every later draw in a generated world.
  RNG copy = l->rng;
  l->crate({0, 0, 0});
  copy.next();
  EXPECT_EQ(l->rng.s, copy.s);
  EXPECT_EQ(l->world->colliders.size(), 1u);
  EXPECT_EQ(l->actors.size(), 1u);
}

// Covers the small counts. One coin on a line sits at its start, one on an arc at the top halfway,
// and a count of 0 adds nothing, so 1 + 1 + 4 + 0 gives six coins. The ring starts on +x and turns
// toward +z in quarter turns. An arc of three has its last coin on the end point.
TEST(WorldsBuildingBlocks, CoinPatterns) {
  auto l = level();
  l->coinLine({1, 0, 0}, {5, 0, 0}, 1);
  l->coinArc({0, 0, 0}, {4, 0, 0}, 2.0f, 1);
  l->coinRing({0, 1, 0}, 2.0f, 4);
  l->coinLine({0, 0, 0}, {0, 0, -3}, 0);
  const auto s = coinSpots(*l);
  ASSERT_EQ(s.size(), 6u);
  expectNear(s[0], {1, 0, 0});
  expectNear(s[1], {2, 2, 0});
  expectNear(s[2], {2, 1, 0});
  expectNear(s[3], {0, 1, 2});
  expectNear(s[4], {-2, 1, 0});
  expectNear(s[5], {0, 1, -2});
  auto arc = level();
  arc->coinArc({0, 0, 0}, {4, 0, 0}, 2.0f, 3);
  expectNear(coinSpots(*arc)[1], {2, 2, 0});
  expectNear(coinSpots(*arc)[2], {4, 0, 0});
}

TEST(WorldsBuildingBlocks, FriendsRegisterTheirIds) {
  SaveData save;
  save.rescued = {"bosque-2"};
  auto l = level(WorldID::bosque, save);
  l->friendAt({0, 0, 0}, 2);
  ASSERT_EQ(l->friendIDs, std::vector<std::string>{"bosque-2"});
  auto f = std::dynamic_pointer_cast<Friend>(l->actors.back());
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->already);
  // Asking for an id also registers it in friendIDs; it is not a plain getter. The list holds
  // bosque-2, then bosque-3 from here, then bosque-3 again from friendAt.
  EXPECT_EQ(l->friendID(3), "bosque-3");
  l->friendAt({1, 0, 0}, 3);
  EXPECT_EQ(l->friendIDs.size(), 3u);  // promised and placed: counted twice
  EXPECT_FALSE(std::dynamic_pointer_cast<Friend>(l->actors.back())->already);
}
