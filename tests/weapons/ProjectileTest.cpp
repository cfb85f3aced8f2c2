/*
 * Checks how clay pellets, water drops and bombs fly, what they hit and what makes them pop: a
 * target that accepts the blow, the player, solid ground, the kill height or the end of their
 * life. Some tests launch a projectile into the level and step the whole game until it is dead.
 * Others keep one outside the level and call its update directly, which allows any time step, even
 * zero, and leaves it exactly where it was put.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "actors/Bits.h"
#include "actors/Projectile.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "tests/weapons/WeaponWorld.h"

namespace {

using namespace weapons;
using Kind = Projectile::Kind;

// The level and the test share the projectile, so its last position and life can still be read
// after it has popped and left the level.
std::shared_ptr<Projectile> launch(WeaponWorld& w, Kind kind, glm::vec3 at, glm::vec3 vel,
                                   std::uint32_t color = Projectile::defaultColor) {
  auto p = std::make_shared<Projectile>(kind, at, vel, color);
  w.add(p);
  return p;
}

// Steps until the projectile pops; the number of steps it lived.
int flight(WeaponWorld& w, const Projectile& p, int limit = 1200) {
  // The limit of 1200 steps is 10 s, well beyond the longest life of 4 s. A projectile that never
  // pops returns the limit, so callers check the count, dead or another effect of the pop.
  int n = 0;
  while (!p.dead && n < limit) {
    w.step();
    ++n;
  }
  return n;
}

TEST(Projectile, PelletFallsUnderItsGravityAndPopsWhenItsTimeIsUp) {
  WeaponWorld w;
  // In 1.3 s it falls about 5 units, so it is still high above the floor when its time runs out.
  auto p = launch(w, Kind::clay, {0.0f, 20.0f, 5.0f}, {0.0f, 0.0f, 0.0f});
  w.steps(60);
  // 0.5 * 6 * t^2 = 3 t^2, stepped semi-implicitly: a little more each step.
  const float t = 0.5f;
  // The steps add up to 6 / 120² * (60 * 61 / 2) = 0.7625 instead of 0.75, well within the
  // tolerance.
  EXPECT_NEAR(p->p.y, 20.0f - 3.0f * t * t, 0.03f);
  EXPECT_NEAR(60 + flight(w, *p), 1.3f * 120.0f, 1.0f);  // life 1.3 s in all
  // Popping also takes the node out of the scene.
  EXPECT_EQ(p->node->parent(), nullptr);
}

TEST(Projectile, LifeAndGravityByKind) {
  struct Case {
    Kind kind;
    float life;
    float gravity;
  };
  for (const Case c : {Case{Kind::clay, 1.3f, 6.0f}, Case{Kind::water, 0.75f, 18.0f}, Case{Kind::bomb, 4.0f, 14.0f}}) {
    WeaponWorld w;
    Projectile p(c.kind, {0.0f, 100.0f, 0.0f}, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(p.life, c.life);
    p.update(0.1f, w.game);
    EXPECT_FLOAT_EQ(p.v.y, -0.1f * c.gravity);
    // The new velocity is used for the move in the same update. Clay gets -0.6 and drops 0.06 at
    // once; moving with the old velocity would leave it at 100.
    EXPECT_FLOAT_EQ(p.p.y, 100.0f - 0.01f * c.gravity);
    EXPECT_EQ(p.node->position(), p.p);
    EXPECT_EQ(p.node->children().at(0)->castsShadow, c.kind != Kind::water);
  }
}

TEST(Projectile, WaterDropShrinksAsItFlies) {
  WeaponWorld w;
  auto p = launch(w, Kind::water, {0.0f, 30.0f, 0.0f}, glm::vec3(0.0f));
  w.step();
  // The scale is 0.7 plus the life left, so a drop starts at 1.45 and ends near 0.7.
  EXPECT_NEAR(p->node->scale().x, 1.45f - 1.0f / 120.0f, 1e-5f);
  w.steps(80);
  EXPECT_NEAR(p->node->scale().x, 0.7f + 0.75f - 81.0f / 120.0f, 1e-4f);
  EXPECT_NEAR(81 + flight(w, *p), 0.75f * 120.0f, 1.0f);
  EXPECT_NEAR(p->node->scale().x, 0.7f, 0.01f);
}

TEST(Projectile, TargetThatAnswersFalseLetsItFlyOn) {
  for (const Kind kind : {Kind::clay, Kind::water}) {
    SCOPED_TRACE(kind == Kind::clay ? "clay" : "water");
    WeaponWorld w;
    const glm::vec3 from(0.0f, 10.0f, 0.0f);
    // The last argument is the answer the dummy gives when hit; false means the blow had no
    // effect.
    auto shrug = w.dummy({0.0f, 10.0f, 2.0f}, 0.5f, false);
    // Close enough behind the first for both to be in reach at once, so one refusal must not end
    // the search through the targets.
    auto second = w.dummy({0.0f, 10.0f, 2.2f}, 0.5f, false);
    auto taker = w.dummy({0.0f, 10.0f, 4.0f}, 0.5f, true);
    auto behind = w.dummy({0.0f, 10.0f, 6.0f}, 0.5f, true);
    auto p = launch(w, kind, from, {0.0f, 0.0f, 20.0f});
    flight(w, *p);
    // A refusing target can be asked again on each step the projectile is near it, so its number
    // of blows isn't fixed. The taker ends the flight and gets exactly one.
    ASSERT_FALSE(shrug->blows.empty());
    EXPECT_FALSE(second->blows.empty());  // tested in the same step after the first said no
    ASSERT_EQ(taker->blows.size(), 1u);
    EXPECT_EQ(taker->blows[0].blow, kind == Kind::clay ? Blow::pellet : Blow::water);
    EXPECT_EQ(taker->blows[0].from, from);
    EXPECT_TRUE(behind->blows.empty());
    // It pops at the edge of the taker's reach, before its centre.
    EXPECT_LT(p->p.z, 4.0f);
  }
}

TEST(Projectile, ReachAddsItsMarginToTheAimRadius) {
  struct Case {
    Kind kind;
    float margin;
  };
  // The margin is added to the target's aimRadius of 0.3. Clay reaches 0.55, so a dummy at 0.54 is
  // hit and one at 0.56 isn't; water reaches 0.7.
  for (const Case c : {Case{Kind::clay, 0.25f}, Case{Kind::water, 0.4f}}) {
    for (const float off : {-0.01f, 0.01f}) {
      WeaponWorld w;
      Projectile p(c.kind, {0.0f, 10.0f, 0.0f}, glm::vec3(0.0f));
      // Where the projectile is after a step of zero length.
      auto d = w.dummy({0.0f, 10.0f, 0.3f + c.margin + off}, 0.3f);
      p.update(0.0f, w.game);
      EXPECT_EQ(d->blows.size(), off < 0.0f ? 1u : 0u) << c.margin << " " << off;
      EXPECT_EQ(p.dead, off < 0.0f);
    }
  }
}

TEST(Projectile, DeadTargetsAreSkipped) {
  WeaponWorld w;
  // Right on top of the projectile, so nothing but the dead flag can prevent the hit.
  auto d = w.dummy({0.0f, 10.0f, 0.0f});
  d->dead = true;
  Projectile p(Kind::clay, {0.0f, 10.0f, 0.0f}, glm::vec3(0.0f));
  p.update(0.0f, w.game);
  EXPECT_TRUE(d->blows.empty());
  EXPECT_FALSE(p.dead);
}

TEST(Projectile, BombHurtsThePlayerOnceAndPops) {
  WeaponWorld w;
  // In line below the falling bomb, where a pellet would strike it.
  auto target = w.dummy({0.0f, 1.5f, 0.0f});
  auto bomb = launch(w, Kind::bomb, {0.0f, 3.0f, 0.0f}, glm::vec3(0.0f));
  flight(w, *bomb);
  EXPECT_EQ(w.player.hearts, 2);
  EXPECT_EQ(w.sound->count(Sfx::hurt), 1);
  EXPECT_EQ(w.sound->count(Sfx::squish), 1);
  EXPECT_TRUE(target->blows.empty());  // bombs ignore targets
  EXPECT_GT(bomb->p.y, 0.42f);         // popped at the body, not the ground
}

TEST(Projectile, BombNextToAHiddenPlayerPopsOnTheGround) {
  WeaponWorld w;
  w.player.hidden = true;
  w.game.respawnT = 100.0f;  // gone for the whole test
  auto bomb = launch(w, Kind::bomb, {0.0f, 3.0f, 0.0f}, glm::vec3(0.0f));
  flight(w, *bomb);
  // flight() also returns when its limit runs out, so the pop itself has to be checked.
  EXPECT_TRUE(bomb->dead);
  EXPECT_EQ(w.player.hearts, 3);
  // Lower than the 0.42 of the test before: with the player hidden, the bomb falls through to the
  // floor.
  EXPECT_LT(bomb->p.y, 0.2f);
  EXPECT_EQ(w.sound->count(Sfx::squish), 1);
}

TEST(Projectile, PopsOnSolidGroundButNotOnASwitchedOffCollider) {
  WeaponWorld w;
  auto wall = w.box({0.0f, 3.0f, 3.0f}, {2.0f, 2.0f, 0.2f});
  wall->enabled = false;
  auto wall2 = w.box({0.0f, 3.0f, 6.0f}, {2.0f, 2.0f, 0.2f});
  // The small upward speed makes up for gravity. After 0.3 s, at z = 6, the height is 3 + 0.3 -
  // 0.27 = 3.03, still the middle of the walls.
  auto p = launch(w, Kind::clay, {0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 20.0f});
  flight(w, *p);
  EXPECT_GT(p->p.z, 5.0f);
  EXPECT_LT(p->p.z, 6.0f);
}

TEST(Projectile, PopsBelowTheKillHeight) {
  WeaponWorld w;
  w.game.level->killY = 1.0f;
  // Far from every collider.
  auto p = launch(w, Kind::bomb, {200.0f, 2.0f, 0.0f}, glm::vec3(0.0f));
  flight(w, *p);
  EXPECT_LT(p->p.y, 1.0f);
  // At the kill height the bomb falls about 0.04 per step, so it can't be far below when it pops.
  EXPECT_GT(p->p.y, 0.8f);
  // Falling 1 unit takes about 0.38 s of its 4 s, so it wasn't time that ended it.
  EXPECT_GT(p->life, 3.0f);
}

TEST(Projectile, PelletsOfEveryColourSplashGold) {
  WeaponWorld w;
  for (std::uint32_t color : {0xFF7A2Fu, 0x4CC9F0u}) {
    // Without this the second colour would be counted together with the splash of the first.
    w.game.bits().clear();
    Projectile p(Kind::clay, {0.0f, 0.1f, 0.0f}, glm::vec3(0.0f), color);
    p.update(0.01f, w.game);  // in the floor
    ASSERT_TRUE(p.dead);
    ASSERT_EQ(w.game.bits().count(), 5u);
    for (const auto& bit : w.game.bits().root->children())
      EXPECT_EQ(bit->geometry->firstMaterial()->diffuse, eng::srgb(0xFFC12E));
  }
}

TEST(Projectile, OneSharedGeometryPerKindAndColour) {
  Projectile a(Kind::clay, glm::vec3(0.0f), glm::vec3(0.0f), 0xFF7A2F);
  Projectile b(Kind::clay, glm::vec3(1.0f), glm::vec3(0.0f), 0xFF7A2F);
  Projectile c(Kind::clay, glm::vec3(0.0f), glm::vec3(0.0f), 0xFFD23F);
  Projectile d(Kind::bomb, glm::vec3(0.0f), glm::vec3(0.0f), 0xFF7A2F);
  Projectile e(Kind::water, glm::vec3(0.0f), glm::vec3(0.0f), 0xFF7A2F);
  Projectile f(Kind::water, glm::vec3(0.0f), glm::vec3(0.0f));
  // Hands back the pointer, so the comparisons below ask for the same object, not for equal
  // contents.
  auto geo = [](const Projectile& p) { return p.node->children().at(0)->geometry; };
  EXPECT_EQ(geo(a), geo(b));
  EXPECT_NE(geo(a), geo(c));
  EXPECT_NE(geo(a), geo(d));
  // Water ignores the colour it is given: a drop made with orange shares its geometry with a
  // default one, and both are blue.
  EXPECT_EQ(geo(e), geo(f));
  EXPECT_EQ(geo(e)->firstMaterial()->diffuse, eng::srgb(0x6EC6FF));
  EXPECT_FLOAT_EQ(geo(a)->params.radius, 0.17f);
  EXPECT_FLOAT_EQ(geo(d)->params.radius, 0.24f);
  EXPECT_FLOAT_EQ(geo(e)->params.radius, 0.11f);
}

}  // namespace
