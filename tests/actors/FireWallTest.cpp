/*
 * Puts a wall of fire through its life: it burns while it has hit points, loses one for each drop
 * of water, and flattens once they are gone. The width given at construction sets both hit points
 * and number of flames. Water, pellets and the hammer arrive through struck, whereas burning the
 * player, asking for water and dying down happen in update, which the tests call directly with the
 * player held in place.
 */
#include "actors/FireWall.h"

#include <cmath>

#include <gtest/gtest.h>

#include "actors/Bits.h"
#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct WallWorld : PlayWorld {
  explicit WallWorld(float width = 3.4f, float yaw = 0.0f) {
    wall = std::make_shared<FireWall>(glm::vec3(1.0f, 0.0f, 2.0f), width, yaw);
    add(wall, {wall->collider});
    // At 30 units the player is beyond the reach of flames and hint, so tests about blows are not
    // disturbed by either.
    player.pos = wall->c + glm::vec3(0.0f, 0.0f, 30.0f);
  }
  std::shared_ptr<FireWall> wall;
};

TEST(FireWall, HitPointsAndFlamesFollowTheWidth) {
  struct Case {
    float width;
    int hp;
    std::size_t flames;
  };
  // The hit points fit 2.5 per unit of width with the fraction dropped: 3.4 gives 8.5 and so 8,
  // 4.0 gives 10, 1.6 gives 4.
  for (Case c : {Case{3.4f, 8, 6}, Case{4.0f, 10, 7}, Case{1.6f, 4, 3}}) {
    WallWorld w(c.width);
    EXPECT_EQ(w.wall->hp, c.hp) << c.width;
    EXPECT_EQ(w.wall->maxHP, c.hp) << c.width;
    EXPECT_EQ(w.wall->flames.size(), c.flames) << c.width;
    EXPECT_TRUE(w.wall->collider->enabled);
  }
}

TEST(FireWall, AWallTooShortForAHitPointBurnsSmallAndGoesOutAtTheFirstDrop) {
  WallWorld w(0.3f);
  ASSERT_EQ(w.wall->maxHP, 0);
  w.wall->update(step120, w.game);
  const glm::vec3 s = w.wall->flames[0]->scale();
  // With maxHP at 0, a height taken as hp / maxHP would be 0 / 0, so the scale must be shown to
  // stay finite.
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  // The flicker stretches one axis as it squeezes the other, so the product gives the height
  // without it.
  EXPECT_NEAR(s.y * s.x, 0.35f, 1e-5f);  // the least height
  EXPECT_TRUE(w.wall->struck(Blow::water, {}, w.game));
  EXPECT_EQ(w.wall->state, FireWall::State::goingOut);
}

TEST(FireWall, WaterPutsItOutHitByHit) {
  WallWorld w;
  std::vector<int> sizzledAt;
  for (int i = 0; i < 8; ++i) {
    const std::size_t before = w.sound->played.size();
    EXPECT_TRUE(w.wall->struck(Blow::water, {}, w.game));
    // Notes the hit points left after each drop that made a sound. Counting down from 8, these are
    // the multiples of three: 6, 3 and 0.
    if (w.sound->played.size() > before) sizzledAt.push_back(w.wall->hp);
  }
  EXPECT_EQ(sizzledAt, (std::vector<int>{6, 3, 0}));
  // One sound each at 6 and 3, and two at 0, make four.
  ASSERT_EQ(w.sound->played.size(), 4u);
  EXPECT_FLOAT_EQ(w.sound->played[2].second, 0.5f);  // the last hit sizzles at 0.5 and at 1 together
  EXPECT_FLOAT_EQ(w.sound->played[3].second, 1.0f);
  EXPECT_EQ(w.wall->state, FireWall::State::goingOut);
  EXPECT_FALSE(w.wall->collider->enabled);
  EXPECT_EQ(w.game.spawned.size(), 3u);
  for (Blow b : {Blow::water, Blow::pellet, Blow::hammer}) EXPECT_FALSE(w.wall->struck(b, {}, w.game));
  EXPECT_EQ(w.wall->hp, 0);

  // The flames flatten and the wall is gone after 0.3 s.
  int steps = 0;
  while (!w.wall->dead && steps < 100) {
    w.wall->update(step120, w.game);
    ++steps;
  }
  // 0.3 s is 36 steps, and rounding in the timer can add one.
  EXPECT_NEAR(steps, 37, 1);
  EXPECT_FLOAT_EQ(w.wall->flames[0]->scale().y, 0.01f);
}

TEST(FireWall, PelletsAreSwallowedAndTheHammerPasses) {
  WallWorld w;
  EXPECT_TRUE(w.wall->struck(Blow::pellet, {}, w.game));
  EXPECT_FALSE(w.wall->struck(Blow::hammer, {}, w.game));
  EXPECT_EQ(w.wall->hp, 8);
  EXPECT_TRUE(w.sound->played.empty());
}

TEST(FireWall, OneDropInThreeSteams) {
  // The two fractions lie just either side of one third, so only the first lets steam rise.
  for (auto [fraction, steams] : {std::pair{0.3f, true}, std::pair{0.34f, false}}) {
    WallWorld w;
    w.random->fractions = {fraction, 1.0f};
    w.wall->struck(Blow::water, {}, w.game);
    EXPECT_EQ(w.game.bits().count() > 0, steams) << fraction;
  }
}

TEST(FireWall, FlamesBurnAPlayerInFrontButNotOnTop) {
  struct Case {
    float yaw;
    glm::vec3 centre;  // the player's centre, from the foot of the wall
    bool burns;
    float pushSide;  // the side the harm comes from along the wall's own z
  };
  const float quarter = math::pi / 2.0f;
  // Half the width is 1.7, and the flames reach a little past it: 1.9 along the wall burns, 2.0
  // does not. Across the wall the limit lies between 0.9 and 1.0. The quarter turn swaps the two
  // axes and keeps the limits, and a centre level with the wall's plane is pushed to its negative
  // side.
  for (Case c : {Case{0.0f, {0.0f, 1.0f, 0.9f}, true, 1.0f}, Case{0.0f, {0.0f, 1.0f, -0.9f}, true, -1.0f},
                 Case{0.0f, {0.0f, 1.0f, 1.0f}, false, 0.0f}, Case{0.0f, {0.0f, 3.62f, 0.0f}, false, 0.0f},
                 Case{0.0f, {1.9f, 1.0f, 0.0f}, true, -1.0f}, Case{0.0f, {2.0f, 1.0f, 0.0f}, false, 0.0f},
                 Case{quarter, {0.9f, 1.0f, 0.0f}, true, 1.0f}, Case{quarter, {1.0f, 1.0f, 0.0f}, false, 0.0f},
                 Case{quarter, {0.0f, 1.0f, 1.9f}, true, -1.0f}, Case{quarter, {0.0f, 1.0f, 2.0f}, false, 0.0f}}) {
    WallWorld w(3.4f, c.yaw);
    // The cases give the player's centre, which lies 0.42 above pos.
    w.player.pos = w.wall->c + c.centre - glm::vec3(0.0f, 0.42f, 0.0f);
    w.wall->update(step120, w.game);
    EXPECT_EQ(w.player.hearts, c.burns ? 2 : 3) << c.yaw << " " << c.centre.x << " " << c.centre.y << " " << c.centre.z;
    if (c.burns) {
      // Knocked away from the wall on its own side.
      const glm::vec3 z(std::sin(c.yaw), 0.0f, std::cos(c.yaw));
      EXPECT_GT(glm::dot(w.player.vel, z) * c.pushSide, 0.0f) << c.centre.z;
    }
  }
}

TEST(FireWall, AsksForWaterWithinReach) {
  // The reach ends between 6.6 and 6.8 from the middle of the wall.
  for (auto [x, asks] : {std::pair{6.6f, true}, std::pair{6.8f, false}}) {
    WallWorld w;
    w.player.pos = w.wall->c + glm::vec3(x, 0.0f, 0.0f);
    w.wall->update(step120, w.game);
    ASSERT_EQ(w.game.hint.text.has_value(), asks) << x;
    if (asks) {
      EXPECT_NE(w.game.hint.text->find("apagar el fuego"), std::string::npos);
    }
  }
}

}  // namespace
