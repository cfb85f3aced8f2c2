#include <gtest/gtest.h>

#include "tests/weapons/WeaponWorld.h"

namespace {

using namespace weapons;

TEST(GameWeapons, BeamLightsItsConeAndEverythingNearTheLamp) {
  WeaponWorld w;
  EXPECT_FALSE(w.game.inBeam({0.0f, 0.0f, 3.0f}));  // no beam
  w.game.beam = Game::Beam{{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  struct Case {
    glm::vec3 p;
    bool lit;
  };
  const Case cases[] = {
      {{0.0f, 1.0f, 5.0f}, true},     // straight ahead
      {{0.0f, 1.0f, 9.4f}, true},
      {{0.0f, 1.0f, 9.6f}, false},    // too far
      {{0.0f, 1.0f, -1.1f}, true},    // behind, but within 1.2 of the lamp
      {{0.0f, 1.0f, -1.3f}, false},
      {{2.0f, 1.0f, 4.0f}, false},    // cosine 0.894
      {{1.9f, 1.0f, 4.0f}, true},     // cosine 0.903
  };
  for (const Case& c : cases) EXPECT_EQ(w.game.inBeam(c.p), c.lit) << c.p.x << " " << c.p.z;
}

TEST(GameWeapons, AimTargetPicksTheBestScoredTargetAhead) {
  const glm::vec3 o(0.0f, 1.0f, 0.0f);
  const glm::vec3 ahead(0.0f, 0.0f, 1.0f);
  {
    SCOPED_TRACE("nothing in reach");
    WeaponWorld w;
    w.dummy({0.0f, 1.0f, -5.0f});   // behind
    w.dummy({0.0f, 1.0f, 0.5f});    // closer than 0.6
    w.dummy({0.0f, 1.0f, 20.5f});   // beyond the range
    w.dummy({5.0f, 1.0f, 5.0f});    // 45 degrees aside
    w.dummy({0.0f, 1.0f, 4.0f})->canAim = false;
    auto dead = w.dummy({0.0f, 1.0f, 6.0f});
    dead->dead = true;
    EXPECT_FALSE(w.game.aimTarget(o, ahead, 20.0f));
  }
  {
    SCOPED_TRACE("a nearer target aside beats a far one straight ahead");
    WeaponWorld w;
    w.dummy({0.0f, 1.0f, 12.0f});   // score 12 * 1.2 = 14.4
    w.dummy({3.0f, 1.0f, 6.0f});    // L 6.71, k 0.894: 8.76
    const auto t = w.game.aimTarget(o, ahead, 20.0f);
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, glm::vec3(3.0f, 1.0f, 6.0f));
  }
  {
    SCOPED_TRACE("of two equal scores the earlier wins");
    WeaponWorld w;
    w.dummy({2.0f, 1.0f, 6.0f});
    w.dummy({-2.0f, 1.0f, 6.0f});
    EXPECT_EQ(*w.game.aimTarget(o, ahead, 20.0f), glm::vec3(2.0f, 1.0f, 6.0f));
  }
  {
    SCOPED_TRACE("straight overhead counts as ahead");
    WeaponWorld w;
    w.dummy({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(*w.game.aimTarget(o, {0.0f, 1.0f, 0.0f}, 20.0f), glm::vec3(0.0f, 5.0f, 0.0f));
  }
}

}  // namespace
