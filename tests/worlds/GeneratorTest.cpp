#include "worlds/Generator.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "collision/CollisionWorld.h"
#include "worlds/Level.h"

namespace {

Generator makeGenerator(Biome biome = {}, float difficulty = 0.0f, WorldID world = WorldID::bosque) {
  auto level = std::make_shared<Level>(world, std::make_shared<CollisionWorld>(), SaveData{});
  return Generator(level, std::move(biome), difficulty);
}

std::map<Conn, int> picks(Generator& g, std::span<const Conn> offered, int n = 3000) {
  std::map<Conn, int> count;
  for (int i = 0; i < n; ++i) ++count[g.pickConn(offered)];
  return count;
}

}  // namespace

// The stream's state is 1 + stableHash("gen-" + world) × 0x9E3779B97F4A7C15, worked out by hand;
// the level's own stream (seeded from the bare world name) is another one.
TEST(Generator, StartsOnTheStartIslandWithItsOwnStream) {
  const struct {
    WorldID world;
    std::uint64_t state, levelState;
  } cases[] = {{WorldID::bosque, 0xa9350bd0bbd4cae4ull, 0x19dd7e57435212f3ull},
               {WorldID::galaxia, 0xa25c44448d2afefeull, 0x59fbc12d5fe8e32full}};
  for (const auto& c : cases) {
    SCOPED_TRACE(rawValue(c.world));
    Generator g = makeGenerator({}, 0.0f, c.world);
    EXPECT_EQ(g.cur, glm::vec3(0.0f));
    EXPECT_EQ(g.curR, 7.0f);
    EXPECT_EQ(g.minY, 0.0f);
    EXPECT_TRUE(g.hops.empty());
    EXPECT_FALSE(g.pending);
    EXPECT_EQ(g.r.s, c.state);
    EXPECT_EQ(g.L->rng.s, c.levelState);
  }
}

TEST(Generator, ConnectorChoiceFiltersAndWeighs) {
  static constexpr std::array offered{Conn::saltos, Conn::rotator, Conn::slide, Conn::mover};
  {
    Generator g = makeGenerator({}, 0.125f);  // too early for the rotator, no ice for the slide
    const auto count = picks(g, offered);
    EXPECT_EQ(count.count(Conn::rotator), 0u);
    EXPECT_EQ(count.count(Conn::slide), 0u);
    EXPECT_GT(count.at(Conn::saltos), 0);
  }
  {
    static constexpr std::array favorite{Conn::rotator, Conn::slide, Conn::mover};
    Biome biome;
    biome.favorite = favorite;
    Generator g = makeGenerator(biome, 0.0f);
    const auto count = picks(g, offered, 6000);
    // The slide stays out even as a favourite; the favourite rotator joins once, from the second
    // pass; the offered favourite mover weighs three.
    EXPECT_EQ(count.count(Conn::slide), 0u);
    EXPECT_NEAR(count.at(Conn::saltos) / 6000.0, 1.0 / 5.0, 0.03);
    EXPECT_NEAR(count.at(Conn::rotator) / 6000.0, 1.0 / 5.0, 0.03);
    EXPECT_NEAR(count.at(Conn::mover) / 6000.0, 3.0 / 5.0, 0.03);
  }
  {
    Biome biome;
    biome.ice = true;
    Generator g = makeGenerator(biome, 0.5f);
    EXPECT_EQ(picks(g, offered).size(), 4u);
  }
  {
    Generator g = makeGenerator();
    const auto before = g.r;
    EXPECT_EQ(g.pickConn(std::span<const Conn>{}), Conn::saltos);  // the fallback still draws once
    auto expected = before;
    expected.next();
    EXPECT_EQ(g.r.s, expected.s);
  }
}

// Landings from the start island worked out by hand: each pulls 35 % back towards x = 0, keeps
// within [-8, 8], steps at most 3.5 and at most m = sqrt(0.8 (rn + gap + curR) + 0.16) sideways.
TEST(Generator, LandingRule) {
  const struct {
    const char* what;
    float rn, gap, dy, dx;
    glm::vec3 to;
    float measured, rise, minY;
  } hops[] = {
      {"straight on", 2.0f, 3.0f, 0.5f, 0.0f, {0.0f, 0.5f, -12.0f}, 3.0f, 0.5f, 0.0f},
      {"a shift within reach", 1.5f, 2.0f, 0.0f, 2.0f, {2.0f, 0.5f, -17.5f}, 2.35235f, 0.0f, 0.0f},
      {"m = 2.0396 binds", 1.5f, 2.0f, 0.0f, 30.0f, {4.039608f, 0.5f, -22.5f}, 2.4f, 0.0f, 0.0f},
      {"m = 3.3106 binds", 6.0f, 6.0f, -1.0f, 30.0f, {7.350197f, -0.5f, -36.0f}, 6.4f, -1.0f, -0.5f},
      {"the band's edge binds", 6.0f, 6.0f, 0.25f, 5.0f, {8.0f, -0.25f, -54.0f}, 6.011724f, 0.25f, -0.5f},
      {"3.5 binds under m = 3.816", 6.0f, 6.0f, 0.0f, -30.0f, {4.5f, -0.25f, -72.0f}, 6.33712f, 0.0f, -0.5f},
      {"pulled back, dropping", 1.5f, 2.0f, -3.0f, 0.0f, {2.925f, -3.25f, -81.5f}, 2.129674f, -3.0f, -3.25f},
  };
  Generator g = makeGenerator();
  for (const auto& h : hops) {
    SCOPED_TRACE(h.what);
    const glm::vec3 from = g.cur;
    const glm::vec3 to = g.hop(h.rn, h.gap, h.dy, h.dx, StopKind::salto);
    EXPECT_NEAR(to.x, h.to.x, 1e-5f);
    EXPECT_EQ(to.y, h.to.y);
    EXPECT_EQ(to.z, h.to.z);
    const Hop& last = g.hops.back();
    EXPECT_EQ(last.from, from);
    EXPECT_EQ(last.to, to);
    EXPECT_NEAR(last.gap, h.measured, 1e-5f);
    EXPECT_EQ(last.rise, h.rise);
    EXPECT_EQ(last.r, h.rn);
    EXPECT_EQ(last.kind, StopKind::salto);
    EXPECT_EQ(g.cur, to);
    EXPECT_EQ(g.curR, h.rn);
    EXPECT_EQ(g.minY, h.minY);
  }
  EXPECT_EQ(g.hops.size(), std::size(hops));
}

TEST(Generator, SeaAndPendingOverride) {
  Biome biome;
  biome.sea = 0x2277AA;
  biome.seaY = -2.0f;
  Generator g = makeGenerator(biome);
  EXPECT_FLOAT_EQ(g.hop(2.0f, 2.0f, -5.0f, 0.0f, StopKind::cae).y, -0.6f);

  g.pending = Generator::Pending{4.0f, -0.2f};
  g.hop(2.0f, 1.0f, 1.0f, 0.0f, StopKind::salto);
  EXPECT_FLOAT_EQ(g.hops.back().gap, 4.0f);
  EXPECT_FLOAT_EQ(g.hops.back().rise, 0.0f);  // -0.2 is lifted to the sea floor line
  EXPECT_FALSE(g.pending);
  g.hop(2.0f, 1.0f, 1.0f, 0.0f, StopKind::salto);  // only one landing takes it
  EXPECT_FLOAT_EQ(g.hops.back().gap, 1.0f);
  EXPECT_FLOAT_EQ(g.hops.back().rise, 1.0f);
}

TEST(Generator, NeededWeaponsFoesFirstEachOnce) {
  static constexpr std::array foes{Foe{Foe::Kind::walker}, Foe{Foe::Kind::flyer}, Foe{Foe::Kind::spiky}};
  static constexpr std::array gates{Gate::rock, Gate::diana, Gate::fire, Gate::sprout};
  Biome biome;
  biome.foes = foes;
  biome.gates = gates;
  EXPECT_EQ(makeGenerator(biome).needed(), (std::vector<Weapon>{Weapon::honda, Weapon::martillo, Weapon::agua}));
  EXPECT_TRUE(makeGenerator().needed().empty());
}
