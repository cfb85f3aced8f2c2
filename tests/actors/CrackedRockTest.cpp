/*
 * Checks a rock that stands up to everything but the hammer. Its look is fixed by its spot, which
 * the first test compares with numbers worked out by hand. The others send blows through struck,
 * whose result tells whether the blow was stopped, or place the player and call update, where
 * spins and the hint are handled. Time passes for the rock only through update, so the tests
 * choose how blows and steps interleave.
 */
#include "actors/CrackedRock.h"

#include <gtest/gtest.h>

#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Geometry.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct RockWorld : PlayWorld {
  // The default spot and radius are the ones the hand-worked crack table belongs to; changing them
  // makes that table wrong. The player starts 20 units off, out of reach of both spin and hint,
  // until a test moves him.
  explicit RockWorld(glm::vec3 spot = {2.0f, 0.0f, -12.5f}, float r = 1.2f) {
    rock = std::make_shared<CrackedRock>(spot, r, 0x8A7F8E);
    add(rock, {rock->collider});
    player.pos = rock->center + glm::vec3(0.0f, 0.0f, 20.0f);
  }
  std::shared_ptr<CrackedRock> rock;
};

// The positions are relative to the rock's node, so rocks at different spots can be compared by
// pattern alone.
std::vector<glm::vec3> crackPlaces(const CrackedRock& rock) {
  std::vector<glm::vec3> places;
  for (const auto& child : rock.node->children()) places.push_back(child->position());
  return places;
}

TEST(CrackedRock, SolidSphereWithCracksDrawnFromItsSpot) {
  RockWorld a;
  // The centre sits 0.85 r above the spot: 0.85 * 1.2 = 1.02, which leaves the sphere partly sunk
  // in the ground.
  EXPECT_LT(glm::distance(a.rock->center, glm::vec3(2.0f, 1.02f, -12.5f)), 1e-6f);
  EXPECT_EQ(a.rock->collider->shape.kind, Collider::Shape::Kind::sphere);
  EXPECT_FLOAT_EQ(a.rock->collider->bound, 1.2f);
  EXPECT_TRUE(a.rock->collider->enabled);
  const auto& parts = a.rock->node->children();
  ASSERT_EQ(parts.size(), 8u);  // stone, five cracks, two slashes
  // The spot (2, 0, -12.5) is seeded as "SIMD3<Float>(2.0, 0.0, -12.5)"; worked out by hand from
  // the hash and three draws per crack (f1 height, f2 and f3 place), r = 1.2.
  struct Crack {
    float height, x, y;
  };
  const Crack cracks[] = {{0.8995069f, 0.4350258f, 0.2872969f},
                          {0.9672247f, 0.03904141f, 0.2477209f},
                          {0.8624077f, -0.04774572f, -0.2083808f},
                          {0.7648423f, -0.2333658f, -0.02504279f},
                          {0.7925474f, 0.2356926f, 0.01122694f}};
  for (int k = 0; k < 5; ++k) {
    const eng::Node& crack = *parts[1 + k];
    EXPECT_NEAR(crack.position().x, cracks[k].x, 1e-5f) << k;
    EXPECT_NEAR(crack.position().y, cracks[k].y, 1e-5f) << k;
    // The cracks share one depth, 0.86 r, or 1.032 here, just under the surface.
    EXPECT_NEAR(crack.position().z, 1.032f, 1e-5f) << k;
    EXPECT_NEAR(crack.geometry->bounds().size().y, cracks[k].height, 1e-5f) << k;
    EXPECT_NEAR(crack.eulerAngles().z, 0.5f * static_cast<float>(k) - 1.0f, 1e-6f) << k;
  }
  // Half a unit along z changes the seed text and with it the pattern.
  RockWorld c({2.0f, 0.0f, -12.0f});
  EXPECT_NE(crackPlaces(*a.rock), crackPlaces(*c.rock));
  // A tiny rock keeps cracks of the least height.
  RockWorld tiny({0.0f, 0.0f, 0.0f}, 0.1f);
  ASSERT_EQ(tiny.rock->node->children().size(), 8u);
  // Counting to 7 holds the two slashes to the same least height as the five cracks.
  for (int k = 1; k < 8; ++k) EXPECT_NEAR(tiny.rock->node->children()[k]->geometry->bounds().size().y, 0.1f, 1e-6f);
}

TEST(CrackedRock, SpinsAndPelletsOnlyClonkAtTheirOwnPace) {
  RockWorld w;
  w.player.pos = w.rock->center + glm::vec3(2.0f, -0.42f, 0.0f);  // centre 2 away: within r + 1.2
  w.player.spinTime = 5.0f;
  // The 120 steps end just before a third clonk would be due at 1 s.
  for (int i = 0; i < 120; ++i) w.rock->update(step120, w.game);
  EXPECT_EQ(w.sound->count(Sfx::clonk), 2);  // at 0 and 0.5 s
  EXPECT_FALSE(w.rock->dead);
  EXPECT_TRUE(w.rock->collider->enabled);

  RockWorld s;
  int pellets = 0;
  for (int i = 0; i < 72; ++i) {  // 0.6 s of a stream, a pellet and a drop every step
    // Each true adds one, so the sum counts the pellets the rock stopped; the drops pass through
    // and make no sound.
    pellets += s.rock->struck(Blow::pellet, {}, s.game);
    EXPECT_FALSE(s.rock->struck(Blow::water, {}, s.game));
    s.rock->update(step120, s.game);
  }
  EXPECT_EQ(pellets, 72);
  EXPECT_EQ(s.sound->count(Sfx::clonk), 2);  // at 0 and 0.3 s
  for (const auto& [effect, volume] : s.sound->played) EXPECT_FLOAT_EQ(volume, 0.6f);
  EXPECT_FALSE(s.rock->dead);
}

TEST(CrackedRock, TheHammerBreaksItOnceAndNeverShortensAShake) {
  // Covers both sides of the maximum: from rest the shake rises to 0.25, while one with 0.4 left
  // keeps its 0.4.
  for (float running : {0.0f, 0.4f}) {
    RockWorld w;
    w.game.cam->shakeT = running;
    EXPECT_TRUE(w.rock->struck(Blow::hammer, {}, w.game));
    EXPECT_FALSE(w.rock->struck(Blow::hammer, {}, w.game));  // the slam in the same step
    EXPECT_TRUE(w.rock->dead);
    EXPECT_FALSE(w.rock->collider->enabled);
    // Breaking only switches the collider off. No world step has run, so the rock's collider is
    // still on the list.
    EXPECT_EQ(w.game.world->colliders.size(), 1u);  // still registered
    EXPECT_EQ(w.game.spawned.size(), 2u);
    EXPECT_EQ(w.sound->count(Sfx::smash), 1);
    EXPECT_EQ(w.sound->count(Sfx::crack), 1);
    EXPECT_FLOAT_EQ(w.game.cam->shakeT, std::max(running, 0.25f));
    for (Blow b : {Blow::pellet, Blow::water}) EXPECT_FALSE(w.rock->struck(b, {}, w.game));
  }
}

TEST(CrackedRock, AsksForTheHammerWithinReach) {
  struct Case {
    glm::vec3 offset;
    bool asks;
  };
  // The sideways limit lies between 6.1 and 6.3. Height has its own limit near 4: the last offset
  // is only 5.08 long, well within the sideways reach, yet gets no hint.
  for (Case c : {Case{{6.1f, 0.0f, 0.0f}, true}, Case{{6.3f, 0.0f, 0.0f}, false}, Case{{0.0f, 3.9f, 3.0f}, true},
                 Case{{0.0f, -4.1f, 3.0f}, false}}) {
    RockWorld w;
    w.player.pos = w.rock->center + c.offset;
    w.rock->update(step120, w.game);
    ASSERT_EQ(w.game.hint.text.has_value(), c.asks) << c.offset.x << " " << c.offset.y;
    if (c.asks) {
      EXPECT_NE(w.game.hint.text->find("romper las rocas rajadas"), std::string::npos);
    }
  }
}

}  // namespace
