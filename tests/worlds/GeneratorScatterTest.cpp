/*
 * Checks the generator's smaller steps: small, which lays one footing, decorate, which scatters
 * props around a centre, and the foe methods. Of these, groundFoe picks a walking entry from the
 * biome's list, foeActor turns an entry into an actor without adding it, and addFoe puts one into
 * the level. They share the stream g.r, so besides the colliders and actors left in the level the
 * tests check how many draws a call takes, copying g.r before it. Some expected values are exact
 * results of that stream and change if a draw is added or moved.
 */
#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "actors/Armored.h"
#include "actors/Flame.h"
#include "actors/Flyer.h"
#include "actors/Ghost.h"
#include "actors/Spiky.h"
#include "actors/Walker.h"
#include "tests/worlds/GeneratorFixture.h"

namespace {

// The sea is there or not by the optional alone. Its height is set in both cases, so a test
// without a sea also shows that seaY is then ignored.
Biome styled(PlatformStyle style, bool sea) {
  Biome b = Biome::of(WorldID::bosque, "");
  b.small = style;
  b.sea = sea ? std::optional<std::uint32_t>(0x2F9E8F) : std::nullopt;
  b.seaY = -9.0f;
  return b;
}

// The ground under a point straight down within 5, and what carries it.
std::optional<std::pair<float, std::shared_ptr<Collider>>> below(const Level& level, glm::vec3 p) {
  return level.world->nearestBelow(p, 5.0f);
}

}  // namespace

TEST(GeneratorSmall, EveryStyleStandsOnItsPointWithItsDraws) {
  struct Case {
    PlatformStyle style;
    int draws;
  };
  static constexpr std::array<Case, 8> cases{{{PlatformStyle::island, 0},
                                              {PlatformStyle::block, 0},
                                              {PlatformStyle::pillar, 0},
                                              {PlatformStyle::cloud, 0},
                                              {PlatformStyle::ice, 1},
                                              {PlatformStyle::candy, 1},
                                              {PlatformStyle::metal, 0},
                                              {PlatformStyle::log, 0}}};
  // Away from the origin on all axes, so a footing that ignored part of its point would be missed
  // by the probes.
  const glm::vec3 p{2.0f, 1.5f, -20.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.style)));
    Generator g = fixtureGenerator(styled(c.style, false), 0.0f);
    const RNG before = g.r;
    g.small(p, 1.6f, false);
    EXPECT_EQ(drawsBetween(before, g.r), c.draws);
    ASSERT_EQ(g.L->world->colliders.size(), 1u);  // puffs, lamps and rings are only looks
    // Probing from 0.6 above and finding ground at 0.6 shows that the point is the footing's top
    // surface, not its middle.
    const auto top = below(*g.L, p + glm::vec3(0.0f, 0.6f, 0.0f));
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->first, 0.6f, 1e-5f);
    EXPECT_FALSE(below(*g.L, p + glm::vec3(1.9f, 0.6f, 0.0f)));  // 1.6 is half its width
    EXPECT_TRUE(g.L->actors.empty());
  }
}

TEST(GeneratorSmall, ColumnsReachBelowTheSeaOrNineDown) {
  for (PlatformStyle style : {PlatformStyle::pillar, PlatformStyle::log}) {
    for (bool sea : {true, false}) {
      Generator g = fixtureGenerator(styled(style, sea), 0.0f);
      g.small({0.0f, 2.0f, -10.0f}, 1.5f, false);
      const Collider& c = *g.L->world->colliders.at(0);
      const float bottom = c.position().y - c.shape.halfHeight;
      // With a sea the foot is 1 below its height of -9; without one it is 9 below the top, 2 - 9
      // = -7.
      EXPECT_FLOAT_EQ(bottom, sea ? -10.0f : -7.0f);
      EXPECT_FLOAT_EQ(c.position().y + c.shape.halfHeight, 2.0f);
    }
  }
}

TEST(GeneratorSmall, IceFloesAreBareAndSlipperyOnAFewDraws) {
  Generator g = fixtureGenerator(styled(PlatformStyle::ice, false), 0.0f);
  int bare = 0;
  for (int i = 0; i < 400; ++i) {
    // Copied afresh on each round, so the peeked value is the very draw that the next call to
    // small will take.
    RNG peek = g.r;
    const bool icy = peek.f() < 0.4f;
    g.small({0.0f, 0.0f, -6.0f * static_cast<float>(i)}, 1.5f, false);
    // The newest footing is the last collider, as small adds exactly one.
    const Collider& c = *g.L->world->colliders.back();
    EXPECT_EQ(c.surface, icy ? SurfaceKind::ice : SurfaceKind::normal);
    if (c.surface == SurfaceKind::ice) ++bare;
  }
  // The tolerance allows from 132 to 188 icy floes out of 400, around the expected 160.
  EXPECT_NEAR(bare / 400.0, 0.4, 0.07);

  const RNG before = g.r;
  g.small({0.0f, 0.0f, 10.0f}, 1.5f, true);  // slippery on purpose: no draw
  EXPECT_EQ(drawsBetween(before, g.r), 0);
  EXPECT_EQ(g.L->world->colliders.back()->surface, SurfaceKind::ice);
}

TEST(GeneratorDecorate, KeepsTheLaneAndTheAvoidedPointsClear) {
  // Trees are the one kind used because their trunks are cylinder colliders, which lets the test
  // read back where they were placed.
  static constexpr std::array<Deco, 1> trees{Deco(Deco::Kind::tree, 0x2E8B3E)};
  Biome biome = Biome::of(WorldID::bosque, "");
  biome.deco = trees;
  const glm::vec3 m{1.0f, 2.0f, -30.0f};
  // About 4.03 from the centre, inside the ring from 3.5 to 5.74 where trees may go, so the point
  // really takes away room.
  const glm::vec3 avoid{4.5f, 2.0f, -28.0f};
  int placedAll = 0;
  for (WorldID world : {WorldID::bosque, WorldID::selva, WorldID::luna, WorldID::canon}) {
    Generator g = fixtureGenerator(biome, 0.0f, world);
    const RNG before = g.r;
    g.decorate(m, 7.0f, 3, {avoid});
    // Every tree stands on a trunk collider above the point it was placed at.
    std::vector<glm::vec3> placed;
    for (const auto& c : g.L->world->colliders)
      if (c->shape.kind == Collider::Shape::Kind::cylinder) placed.push_back(c->position());
    // An upper bound rather than an exact count: tries that hit the lane, the avoided point or
    // another tree are dropped, and the tries can run out first.
    EXPECT_LE(placed.size(), 3u);
    placedAll += static_cast<int>(placed.size());
    const int draws = drawsBetween(before, g.r);
    // Three trees placed in five tries would take 15 + 6 = 21 draws; without the trees' own six, a
    // multiple of three is left.
    EXPECT_EQ((draws - 2 * static_cast<int>(placed.size())) % 3, 0);  // three a try, two more a tree
    // Twelve tries are allowed for each tree asked for, so 36 for three.
    EXPECT_LE(draws, 3 * 36 + 2 * 3);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const glm::vec3 q = placed[i];
      // The lane is a strip along z, 2.2 to either side of the centre, so x alone decides.
      EXPECT_GE(std::fabs(q.x - m.x), 2.2f);
      const float s = std::hypot(q.x - m.x, q.z - m.z);
      EXPECT_GE(s, 0.5f * 7.0f - 1e-4f);
      EXPECT_LE(s, 0.82f * 7.0f + 1e-4f);
      EXPECT_GE(std::hypot(q.x - avoid.x, q.z - avoid.z), 2.4f);
      for (std::size_t j = 0; j < i; ++j) EXPECT_GE(std::hypot(q.x - placed[j].x, q.z - placed[j].z), 2.4f);
    }
  }
  // At most twelve trees are possible over the four worlds. Asking for more than four keeps the
  // checks in the loop from passing on empty lists.
  EXPECT_GT(placedAll, 4);
}

TEST(GeneratorDecorate, SpendsItsTriesOnATinyIslandAndNothingWithoutKinds) {
  Generator g = fixtureGenerator(Biome::of(WorldID::bosque, ""), 0.0f);
  RNG before = g.r;
  // Candidates reach at most 0.82 * 2.5 = 2.05 from the centre, short of the lane's 2.2, so all 24
  // tries for two props fail at three draws each: 72.
  g.decorate({0.0f, 0.0f, 0.0f}, 2.5f, 2, {});  // every candidate lies in the lane
  EXPECT_EQ(drawsBetween(before, g.r), 72);
  EXPECT_TRUE(g.L->staticRoot->children().empty());

  Biome bare = Biome::of(WorldID::bosque, "");
  bare.deco = {};
  Generator h = fixtureGenerator(bare, 0.0f);
  before = h.r;
  h.decorate({0.0f, 0.0f, 0.0f}, 7.0f, 3, {});
  // Comparing the stream's state shows that nothing at all was drawn; the same holds below when no
  // props are asked for.
  EXPECT_EQ(h.r.s, before.s);
  EXPECT_TRUE(h.L->staticRoot->children().empty());
  before = g.r;
  g.decorate({0.0f, 0.0f, 0.0f}, 7.0f, 0, {});
  EXPECT_EQ(g.r.s, before.s);
}

// Worked through bosque's generator stream ("gen-bosque"): a draw f() against 0.35 + 0.5 d, and on
// a foe one more, i(2), between the frog and the spiky ball, the only walking entries.
TEST(GeneratorFoes, GroundFoeIsAWalkerOrSpikyMoreOftenWhenHarder) {
  {
    // None of these entries walks, so groundFoe gives up before its first draw, even at difficulty
    // 1 where the chance would be 0.85.
    static constexpr std::array foes{Foe::flyer(FlyerStyle::bee), Foe::plain(Foe::Kind::ghost),
                                     Foe::armored(ArmoredStyle::golem), Foe::plain(Foe::Kind::flame),
                                     Foe::plain(Foe::Kind::spark)};
    Biome biome;
    biome.foes = foes;
    Generator g = fixtureGenerator(biome, 1.0f);
    const RNG before = g.r;
    EXPECT_FALSE(g.groundFoe());
    EXPECT_EQ(drawsBetween(before, g.r), 0);
  }
  static constexpr std::array foes{Foe::flyer(FlyerStyle::bee), Foe::walker(Walker::Style::frog),
                                   Foe::plain(Foe::Kind::ghost), Foe::spiky(0x8338EC, 0xFFFFFF)};
  Biome biome;
  biome.foes = foes;
  // The counts lie close to 3000 times the chance: 1050, 1800 and 2550. They are exact for this
  // stream, so any change in the order of draws shows up here.
  const struct {
    float d;
    const char* first;  // the first twelve answers: - none, f the frog, s the spiky ball
    int found;          // in 3000 calls
  } cases[] = {{0.0f, "--f-s--f-fss", 1058}, {0.5f, "--fsff-sssf-", 1797}, {1.0f, "sfsffffsssfs", 2541}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    Generator g = fixtureGenerator(biome, c.d);
    const RNG before = g.r;
    std::string first;
    int found = 0;
    for (int i = 0; i < 3000; ++i) {
      const auto foe = g.groundFoe();
      found += foe.has_value();
      // A question mark would reveal an entry that does not walk, since none of the expected
      // strings contains one.
      if (i < 12) first += !foe ? '-' : *foe == foes[1] ? 'f' : *foe == foes[3] ? 's' : '?';
    }
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(found, c.found);
    // One draw for each call and a second for each foe found: 3000 + 1058 = 4058 at difficulty 0.
    EXPECT_EQ(drawsBetween(before, g.r), 3000 + c.found);
  }
}

TEST(GeneratorFoes, ActorsOfEveryKindSpeedUpWithDifficulty) {
  Generator g = fixtureGenerator(Biome::of(WorldID::bosque, ""), 0.5f);
  const glm::vec3 a{1.0f, 2.0f, -3.0f}, b{5.0f, 2.0f, -3.0f}, spot{3.0f, 2.0f, -4.0f};
  const RNG before = g.r;

  // The cast gives null for any other actor type, so the assertion also checks which class was
  // made.
  auto walker = std::dynamic_pointer_cast<Walker>(g.foeActor(Foe::walker(Walker::Style::crab), a, b, spot));
  ASSERT_TRUE(walker);
  // The same walker moves at 1.8 at difficulty 0, as the addFoe test shows, so difficulty 0.5
  // makes it 1.2 times as fast.
  EXPECT_FLOAT_EQ(walker->patrol.speed, 2.16f);
  EXPECT_EQ(walker->patrol.a, a);
  EXPECT_EQ(walker->patrol.b, b);
  auto spiky = std::dynamic_pointer_cast<Spiky>(g.foeActor(Foe::spiky(0x123456, 0xFFFFFF), a, b, spot));
  ASSERT_TRUE(spiky);
  EXPECT_FLOAT_EQ(spiky->patrol.speed, 2.4f);
  EXPECT_EQ(spiky->color, 0x123456u);
  auto armored = std::dynamic_pointer_cast<Armored>(g.foeActor(Foe::armored(ArmoredStyle::robot), a, b, spot));
  ASSERT_TRUE(armored);
  EXPECT_FLOAT_EQ(armored->patrol.speed, 1.56f);
  auto flyer = std::dynamic_pointer_cast<Flyer>(g.foeActor(Foe::flyer(FlyerStyle::ufo), a, b, spot));
  ASSERT_TRUE(flyer);
  EXPECT_FLOAT_EQ(flyer->patrol.speed, 2.4f);
  EXPECT_FLOAT_EQ(flyer->height, 4.4f);
  auto flame = std::dynamic_pointer_cast<Flame>(g.foeActor(Foe::plain(Foe::Kind::flame), a, b, spot));
  ASSERT_TRUE(flame);
  EXPECT_FLOAT_EQ(flame->patrol.speed, 1.8f);
  EXPECT_FALSE(flame->electric);
  // Flame and spark share one class: the electric flag tells them apart, and the spark is the
  // faster.
  auto spark = std::dynamic_pointer_cast<Flame>(g.foeActor(Foe::plain(Foe::Kind::spark), a, b, spot));
  ASSERT_TRUE(spark);
  EXPECT_FLOAT_EQ(spark->patrol.speed, 2.16f);
  EXPECT_TRUE(spark->electric);
  auto ghost = std::dynamic_pointer_cast<Ghost>(g.foeActor(Foe::plain(Foe::Kind::ghost), a, b, spot));
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->home, spot + glm::vec3(0.0f, 1.0f, 0.0f));  // haunts the spot, not the patrol

  EXPECT_EQ(g.r.s, before.s);
  EXPECT_TRUE(g.L->actors.empty());  // made, not added
}

TEST(GeneratorFoes, AddFoePatrolsAcrossTheRoute) {
  Generator g = fixtureGenerator(Biome::of(WorldID::bosque, ""), 0.0f);
  g.addFoe(Foe::walker(Walker::Style::frog), {3.0f, 1.0f, -12.0f}, 2.0f);
  ASSERT_EQ(g.L->actors.size(), 1u);
  auto walker = std::dynamic_pointer_cast<Walker>(g.L->actors[0]);
  ASSERT_TRUE(walker);
  // The patrol runs along x, 2 to either side of the point, from 3 - 2 = 1 to 3 + 2 = 5, while the
  // route itself runs along z.
  EXPECT_EQ(walker->patrol.a, glm::vec3(1.0f, 1.0f, -12.0f));
  EXPECT_EQ(walker->patrol.b, glm::vec3(5.0f, 1.0f, -12.0f));
  EXPECT_FLOAT_EQ(walker->patrol.speed, 1.8f);
  EXPECT_TRUE(g.L->world->colliders.empty());
  // Unlike foeActor, addFoe hangs the foe's node in the level's tree as well as listing the actor.
  EXPECT_EQ(walker->node->parent(), g.L->root);
}
