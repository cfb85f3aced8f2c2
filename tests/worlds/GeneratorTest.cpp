#include "worlds/Generator.h"

#include <array>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "core/CollisionWorld.h"
#include "worlds/Level.h"

namespace {

Generator makeGenerator(Biome biome = {}, float difficulty = 0.0f) {
  auto level = std::make_shared<Level>(WorldID::bosque, std::make_shared<CollisionWorld>(), SaveData{});
  return Generator(level, std::move(biome), difficulty);
}

std::map<Conn, int> picks(Generator& g, std::span<const Conn> offered, int n = 3000) {
  std::map<Conn, int> count;
  for (int i = 0; i < n; ++i) ++count[g.pickConn(offered)];
  return count;
}

}  // namespace

TEST(Generator, StartsOnTheStartIslandWithItsOwnStream) {
  Generator g = makeGenerator();
  EXPECT_EQ(g.cur, glm::vec3(0.0f));
  EXPECT_EQ(g.curR, 7.0f);
  EXPECT_TRUE(g.hops.empty());
  EXPECT_EQ(g.r.s, RNG(stableHash("gen-bosque")).s);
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

TEST(Generator, LandingRule) {
  Generator g = makeGenerator();
  const glm::vec3 to = g.hop(2.0f, 3.0f, 0.5f, 0.0f, "salto");
  EXPECT_EQ(to, glm::vec3(0.0f, 0.5f, -12.0f));
  ASSERT_EQ(g.hops.size(), 1u);
  EXPECT_FLOAT_EQ(g.hops[0].gap, 3.0f);
  EXPECT_FLOAT_EQ(g.hops[0].rise, 0.5f);
  EXPECT_EQ(g.hops[0].from, glm::vec3(0.0f));
  EXPECT_EQ(g.hops[0].r, 2.0f);
  EXPECT_EQ(g.curR, 2.0f);

  // Large sideways shifts: at most 3.5 and at most m per landing, never out of [-8, 8], and the
  // real jump at most 0.4 longer than asked.
  for (float dx : {30.0f, -30.0f, 6.0f, 30.0f, 30.0f, 30.0f, -30.0f}) {
    const glm::vec3 from = g.cur;
    const float fromR = g.curR;
    g.hop(1.5f, 2.0f, 0.0f, dx, "salto");
    const float m = std::sqrt(0.8f * (1.5f + 2.0f + fromR) + 0.16f);
    EXPECT_LE(std::fabs(g.cur.x - from.x), std::min(3.5f, m) + 1e-5f);
    EXPECT_LE(std::fabs(g.cur.x), 8.0f);
    EXPECT_LE(g.hops.back().gap, 2.0f + 0.4f + 1e-4f);
  }
  EXPECT_EQ(g.minY, 0.0f);
  g.hop(1.5f, 2.0f, -3.0f, 0.0f, "cae");
  EXPECT_FLOAT_EQ(g.minY, -2.5f);
}

TEST(Generator, SeaAndPendingOverride) {
  Biome biome;
  biome.sea = 0x2277AA;
  biome.seaY = -2.0f;
  Generator g = makeGenerator(biome);
  EXPECT_FLOAT_EQ(g.hop(2.0f, 2.0f, -5.0f, 0.0f, "cae").y, -0.6f);

  g.pending = Generator::Pending{4.0f, -0.2f};
  g.hop(2.0f, 1.0f, 1.0f, 0.0f, "salto");
  EXPECT_FLOAT_EQ(g.hops.back().gap, 4.0f);
  EXPECT_FLOAT_EQ(g.hops.back().rise, 0.0f);  // -0.2 is lifted to the sea floor line
  EXPECT_FALSE(g.pending);
  g.hop(2.0f, 1.0f, 1.0f, 0.0f, "salto");  // only one landing takes it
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
