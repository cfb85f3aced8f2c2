/*
 * Drives the weapons from button presses and checks what comes out: the current weapon, the blows
 * recorded by dummies, the sounds, the spawned projectiles, the flashlight beam and the arm pose.
 * Most tests build a fresh WeaponWorld, arm the player and advance the game in steps of 1/120 s,
 * so timings are counted in whole steps. Where a test needs its own time step or wants to look at
 * things before the game moves them, it calls the gear's update directly. Distances are tested in
 * pairs, one dummy just inside the reach and one just outside.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "actors/Projectile.h"
#include "doll/Doll.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "tests/weapons/WeaponWorld.h"

namespace {

using namespace weapons;

// The sign is the direction through the owned weapons: 1 goes forward, -1 goes back, and both wrap
// around.
InputFrame cycle(int s) {
  InputFrame f;
  f.switchWeapon = s;
  return f;
}

// The index counts from 0 in the order of the owned list, so pick(2) with three weapons owned
// takes the third.
InputFrame pick(int k) {
  InputFrame f;
  f.pickWeapon = k;
  return f;
}

// Runs each case in a world of its own, so the saved weapon, the sound log and the tip timer of
// one case can't leak into the next.
TEST(Gear, SwitchingOrder) {
  struct Case {
    const char* name;
    std::vector<Weapon> owned;
    Weapon from;
    InputFrame frame;
    Weapon to;
  };
  const std::vector<Weapon> three{Weapon::giro, Weapon::martillo, Weapon::agua};
  // Both inputs in one frame give away their order. From martillo, cycling first goes to agua and
  // the key then takes giro; the other way round, the key would take giro and cycling would end on
  // martillo.
  InputFrame both = cycle(1);
  both.pickWeapon = 0;
  const Case cases[] = {
      {"only the spin: cycling does nothing", {Weapon::giro}, Weapon::giro, cycle(1), Weapon::giro},
      {"forward from the last wraps to the first", three, Weapon::agua, cycle(1), Weapon::giro},
      {"backward from the first wraps to the last", three, Weapon::giro, cycle(-1), Weapon::agua},
      {"forward", three, Weapon::giro, cycle(1), Weapon::martillo},
      {"current not owned counts as the first", three, Weapon::linterna, cycle(1), Weapon::martillo},
      {"number key", three, Weapon::giro, pick(2), Weapon::agua},
      {"number key beyond the owned", three, Weapon::giro, pick(3), Weapon::giro},
      {"cycling first, then the number key", three, Weapon::martillo, both, Weapon::giro},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeaponWorld w;
    w.arm(c.owned, c.from);
    // A marker value: a switch puts the timer back to 0, while a frame that changes nothing must
    // leave exactly 5.
    w.game.weaponTip.t = 5.0f;
    w.step(c.frame);
    EXPECT_EQ(w.player.gear.current, c.to);
    // A switch has to reach the save, the doll's hand and the tip as well as the gear; without
    // one, none of the signs of a switch may appear.
    if (c.to != c.from) {
      EXPECT_EQ(w.game.save.weapon, c.to);
      EXPECT_EQ(w.player.doll->heldWeapon, c.to);
      EXPECT_EQ(w.game.weaponTip.t, 0.0f);
      EXPECT_GE(w.sound->count(Sfx::blip), 1);
    } else {
      EXPECT_EQ(w.sound->count(Sfx::blip), 0);
      EXPECT_EQ(w.game.weaponTip.t, 5.0f);
    }
  }
}

TEST(Gear, NumberKeyOnTheCurrentWeaponDoesNothing) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::martillo}, Weapon::martillo);
  // Index 1 is martillo, already in hand, so there is no sound for a switch.
  w.step(pick(1));
  EXPECT_EQ(w.sound->count(Sfx::blip), 0);
}

TEST(Gear, SwitchingWorksWhileHiddenButNotWhileFrozen) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::martillo}, Weapon::giro);
  // The two flags are set one after the other, never together, so each step shows the effect of
  // one flag alone. The blocked press leaves giro in place, and the later one moves on from there.
  w.player.frozen = true;
  w.step(cycle(1));
  EXPECT_EQ(w.player.gear.current, Weapon::giro);
  w.player.frozen = false;
  w.player.hidden = true;
  w.step(cycle(1));
  EXPECT_EQ(w.player.gear.current, Weapon::martillo);
}

TEST(Gear, HammerStrikesOnceAtItsSwingTime) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::martillo}, Weapon::martillo);
  // Hit point (0, 0.5, 1.25); reach aimRadius + 1.35.
  auto near = w.dummy({0.0f, 0.5f, 1.25f + 0.5f + 1.34f});
  // With an aimRadius of 0.5 the reach is 1.85. The near dummy stands 1.84 from the hit point and
  // this one 1.86, so a change of 0.01 or more in the reach shows up.
  auto far = w.dummy({0.0f, 0.5f, 1.25f + 0.5f + 1.36f});
  w.step(pressWeapon());
  EXPECT_EQ(w.sound->count(Sfx::spin), 1);
  // 0.32 - n/120 first drops below 0.144 in the 22nd step after the press.
  w.steps(21);
  // After 21 steps the swing stands at 0.32 - 0.175 = 0.145, still above 0.144. One more step
  // takes it to about 0.137 and the blow lands.
  EXPECT_TRUE(near->blows.empty());
  EXPECT_EQ(w.sound->count(Sfx::smash), 0);
  w.step();
  ASSERT_EQ(near->blows.size(), 1u);
  EXPECT_EQ(near->blows[0].blow, Blow::hammer);
  // The blow carries the player's position, not the hit point in front of the hammer.
  EXPECT_EQ(near->blows[0].from, w.player.pos);
  EXPECT_TRUE(far->blows.empty());
  EXPECT_EQ(w.sound->count(Sfx::smash), 1);
  // Half a second outlasts the rest of the swing, so a strike repeated on each step below the mark
  // would be counted here.
  w.steps(60);
  EXPECT_EQ(near->blows.size(), 1u);
}

TEST(Gear, HammerSwingsInTheEmptyAndIgnoresAnEarlySecondPress) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::martillo}, Weapon::martillo);
  w.step(pressWeapon());
  w.steps(30);
  // The smash sounds even though there is nobody to hit.
  EXPECT_EQ(w.sound->count(Sfx::smash), 1);
  EXPECT_EQ(w.game.bits().count(), 8u);  // the dust puffs
  // 31 steps after the first press is still inside its 0.45 s cooldown.
  w.step(pressWeapon());
  // The early press must be dropped, not remembered: these 40 steps run well past the end of the
  // cooldown, and a queued swing would start within them. The next press comes 72 steps, or 0.6 s,
  // after the first and is accepted.
  w.steps(40);
  EXPECT_EQ(w.sound->count(Sfx::spin), 1);
  EXPECT_EQ(w.sound->count(Sfx::smash), 1);
  w.step(pressWeapon());
  w.steps(30);
  EXPECT_EQ(w.sound->count(Sfx::smash), 2);
}

TEST(Gear, AirSlamStrikesAroundTheLandingAndShakesTheCamera) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::martillo}, Weapon::martillo);
  w.player.place({0.0f, 4.0f, 0.0f}, 0.0f);
  // Centre 0.4 above the feet on landing; reach aimRadius + 2.6.
  auto inside = w.dummy({0.5f + 2.59f, 0.4f, 0.0f});
  // On landing the reach is 0.5 + 2.6 = 3.1. One dummy is 3.09 to the side, the other 3.11 behind
  // the player.
  auto outside = w.dummy({0.0f, 0.4f, -(0.5f + 2.61f)});
  w.step();
  w.step(pressWeapon());
  ASSERT_TRUE(w.player.gear.slamming);
  // The slam replaces the velocity with a straight dive at 24 units per second.
  EXPECT_EQ(w.player.vel, glm::vec3(0.0f, -24.0f, 0.0f));
  // Further presses during the dive must not start a second attack; the count of spin sounds stays
  // at 1.
  w.step(pressWeapon());
  w.step(pressWeapon());
  EXPECT_EQ(w.sound->count(Sfx::spin), 1);
  // The arm stays raised for the whole dive, at the same angle a normal swing starts from.
  EXPECT_FLOAT_EQ(w.player.gear.armPitch().value(), -2.9f);
  // Falling 4 units at 24 per second takes about 20 steps. The limit of 60 makes a slam that never
  // lands fail the next check instead of hanging the test.
  for (int i = 0; i < 60 && w.player.gear.slamming; ++i) w.step();
  EXPECT_FALSE(w.player.gear.slamming);
  ASSERT_EQ(inside->blows.size(), 1u);
  EXPECT_EQ(inside->blows[0].blow, Blow::hammer);
  EXPECT_TRUE(outside->blows.empty());
  EXPECT_EQ(w.sound->count(Sfx::smash), 1);
  // The shake starts at 0.35 s and may already have counted down a little when the loop ends,
  // hence the allowance of two steps.
  EXPECT_GE(w.game.cam->shakeT, 0.35f - 2.0f / 120.0f);
  EXPECT_GE(w.game.bits().count(), 20u);  // ten spots, two puffs each, besides the landing's own dust
}

TEST(Gear, LandingKeepsALongerShake) {
  WeaponWorld w;
  // Set by hand so that landed() can be called without a fall.
  w.player.gear.slamming = true;
  // Longer than the 0.35 s a slam asks for. The landing must keep the larger of the two rather
  // than cut a running shake short.
  w.game.cam->shakeT = 0.8f;
  w.player.gear.landed(w.player, w.game);
  EXPECT_EQ(w.game.cam->shakeT, 0.8f);
  w.player.gear.landed(w.player, w.game);  // not slamming: nothing
  EXPECT_EQ(w.sound->count(Sfx::smash), 1);
}

TEST(Gear, PelletWithoutTargetFliesStraightAheadSlightlyUp) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::honda}, Weapon::honda);
  // 0.45 * 5 = 2.25, which rounds down to index 2. The material check at the end of the test
  // relies on this draw.
  w.random->fractions = {0.45f};  // third of five colours
  w.step(pressWeapon());
  ASSERT_EQ(w.game.level->actors.size(), 1u);
  auto pellet = w.actorsOf<Projectile>().at(0);
  EXPECT_EQ(pellet->kind, Projectile::Kind::clay);
  EXPECT_EQ(pellet->origin, w.player.pos + glm::vec3(0.0f, 0.82f, 0.6f));
  const glm::vec3 d = glm::normalize(glm::vec3(0.0f, 0.05f, 1.0f));
  // The tight tolerance also shows that the pellet hasn't flown yet in the step that fired it: a
  // single step of its gravity, 6 / 120 = 0.05, would fail here.
  EXPECT_NEAR(glm::length(pellet->v - 24.0f * d), 0.0f, 1e-4f);
  EXPECT_EQ(w.sound->count(Sfx::shoot), 1);
  // Firing holds the arm out in the aiming pose.
  EXPECT_FLOAT_EQ(w.player.gear.armPitch().value(), -1.45f);
  const auto& mat = pellet->node->children().at(0)->geometry->firstMaterial();
  EXPECT_EQ(mat->diffuse, eng::srgb(0xF72585));
}

TEST(Gear, PelletIsAimedAboveItsTargetSoItDropsOntoIt) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::honda}, Weapon::honda);
  // Off to one side and higher than the muzzle, so that both the turn towards the target and the
  // lift matter.
  auto target = w.dummy({3.0f, 1.0f, 12.0f}, 0.3f);
  w.step(pressWeapon());
  auto pellet = w.actorsOf<Projectile>().at(0);
  const glm::vec3 o = pellet->origin;
  glm::vec3 delta = target->at - o;
  const float f = glm::length(delta) / 24.0f;
  // The pellet falls 0.5 * 6 * f * f on the way, and the aim is raised by just that. Here the
  // distance is about 11.8, f about 0.49 s and the lift about 0.72.
  delta.y += 3.0f * f * f;
  EXPECT_NEAR(glm::length(pellet->v - 24.0f * glm::normalize(delta)), 0.0f, 1e-4f);
  // One second is enough for the flight of about half a second and ends before the pellet's own
  // life of 1.3 s.
  for (int i = 0; i < 120 && target->blows.empty(); ++i) w.step();
  ASSERT_EQ(target->blows.size(), 1u);
  EXPECT_EQ(target->blows[0].blow, Blow::pellet);
  // The target is told where the shot started, not where the pellet was on impact.
  EXPECT_EQ(target->blows[0].from, o);
}

TEST(Gear, SlingshotHeldDownFiresOnceEveryCooldown) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::honda}, Weapon::honda);
  // A press at every step: only those after the cooldown fire.
  std::vector<int> fired;
  for (int i = 0; i < 240; ++i) {
    // The shot sound stands for the shot: a step in which its count rises is a step that fired.
    const int before = w.sound->count(Sfx::shoot);
    w.step(pressWeapon());
    if (w.sound->count(Sfx::shoot) > before) fired.push_back(i);
  }
  ASSERT_GE(fired.size(), 4u);
  EXPECT_EQ(fired[0], 0);
  for (std::size_t k = 1; k < fired.size(); ++k) {
    // The first step whose countdown has passed 0.26 s.
    const float gap = static_cast<float>(fired[k] - fired[k - 1]) * step120;
    // Together the two checks pin the gap to the first whole step past the cooldown. 31 steps are
    // 0.258 s, too short; 32 are 0.267 s, so shots come every 32 steps.
    EXPECT_GE(gap, 0.26f) << k;
    EXPECT_LT(gap - step120, 0.26f) << k;
  }
}

TEST(Gear, HoldingWaterSpraysFourDropsEveryCooldown) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::agua}, Weapon::agua);
  std::vector<int> sprayed;
  for (int i = 0; i < 120; ++i) {
    const std::size_t before = w.sound->played.size();
    // The button is pressed in the first step and merely held afterwards, which must be enough to
    // keep spraying.
    w.step(i == 0 ? pressWeapon() : holdWeapon());
    // Looks through the sounds added by this step one by one. Two sprays in the same step would be
    // listed twice and give a gap of 0, which fails below.
    for (std::size_t k = before; k < w.sound->played.size(); ++k)
      if (w.sound->played[k].first == Sfx::spray) sprayed.push_back(i);
  }
  ASSERT_GE(sprayed.size(), 6u);
  EXPECT_EQ(sprayed[0], 0);
  for (std::size_t k = 1; k < sprayed.size(); ++k) {
    const int gap = sprayed[k] - sprayed[k - 1];
    // 18 steps are 0.15 s. When a countdown ends right on a step, float rounding decides whether
    // that step or the next one sprays, so both gaps are accepted.
    EXPECT_TRUE(gap == 18 || gap == 19) << gap;
  }
  // Drops live 0.75 s: the ones of the first five sprays are all still flying or just popped.
  w.step();
  EXPECT_EQ(w.sound->count(Sfx::spray), static_cast<int>(sprayed.size()));
  // Releasing stops it.
  w.steps(40);
  // 40 steps are more than two spray gaps, enough for a spray that didn't stop to be heard.
  EXPECT_EQ(w.sound->count(Sfx::spray), static_cast<int>(sprayed.size()));
}

TEST(Gear, DropsInheritHalfThePlayersHorizontalMotion) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::agua}, Weapon::agua);
  // Half of this is (2, 0, 1), the part added to the drop's own velocity below.
  w.player.vel = {4.0f, 0.0f, 2.0f};
  Gear& gear = w.player.gear;
  InputFrame f = pressWeapon();
  // A direct call with a zero time step: nothing moves, and the new drops are still waiting in
  // spawned with their launch values.
  gear.update(0.0f, f, w.player, w.game);
  ASSERT_EQ(w.game.spawned.size(), 4u);
  // Every draw at the middle of its range: r1 = r3 = 0, r2 = 0.035, s = 12.5.
  const glm::vec3 d = glm::normalize(glm::vec3(0.0f, 0.215f, 1.0f));
  const auto drop = std::dynamic_pointer_cast<Projectile>(w.game.spawned[0]);
  EXPECT_EQ(drop->kind, Projectile::Kind::water);
  EXPECT_NEAR(glm::length(drop->v - (12.5f * d + glm::vec3(2.0f, 0.0f, 1.0f))), 0.0f, 1e-4f);
  EXPECT_EQ(drop->origin, w.player.pos + glm::vec3(0.0f, 0.77f, 0.6f));
}

TEST(Gear, FlashlightBeamFollowsTheHeldButton) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::linterna}, Weapon::linterna);
  // An angle whose sine and cosine differ, so that swapped axes or a wrong sign would show.
  w.player.yaw = 0.7f;
  Gear& gear = w.player.gear;
  gear.update(0.01f, holdWeapon(), w.player, w.game);
  ASSERT_TRUE(w.game.player->gear.beam);
  const glm::vec3 o = w.player.pos + glm::vec3(0.55f * std::sin(0.7f), 0.87f, 0.55f * std::cos(0.7f));
  const glm::vec3 d = glm::normalize(glm::vec3(std::sin(0.7f), -0.05f, std::cos(0.7f)));
  EXPECT_NEAR(glm::length(w.game.player->gear.beam->o - o), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(w.game.player->gear.beam->d - d), 0.0f, 1e-5f);
  EXPECT_FALSE(gear.beamNode->hidden);
  EXPECT_NEAR(glm::length(gear.beamNode->position() - o), 0.0f, 1e-5f);
  // The node's -y axis points along the beam; so does the wide end of the cone.
  EXPECT_NEAR(glm::length(gear.beamNode->orientation() * glm::vec3(0.0f, -1.0f, 0.0f) - d), 0.0f, 1e-5f);
  // The click belongs to switching on. Holding for ten more updates adds none, and after a release
  // the next hold clicks again.
  EXPECT_EQ(w.sound->count(Sfx::blip), 1);
  EXPECT_FLOAT_EQ(gear.armPitch().value(), -1.45f);
  for (int i = 0; i < 10; ++i) gear.update(0.01f, holdWeapon(), w.player, w.game);
  EXPECT_EQ(w.sound->count(Sfx::blip), 1);
  gear.update(0.01f, InputFrame{}, w.player, w.game);
  EXPECT_FALSE(w.game.player->gear.beam);
  EXPECT_TRUE(gear.beamNode->hidden);
  // No value means the gear has no pose for the arm. Unlike a swing, the flashlight's pose ends in
  // the very update that sees the button released.
  EXPECT_FALSE(gear.armPitch());
  gear.update(0.01f, holdWeapon(), w.player, w.game);
  EXPECT_EQ(w.sound->count(Sfx::blip), 2);
}

TEST(Gear, FallingPutsTheLightOutUntilTheRespawn) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::linterna}, Weapon::linterna);
  w.steps(3, holdWeapon());
  ASSERT_TRUE(w.game.player->gear.beam);
  // Far enough down that the next step starts the respawn countdown. The button stays held
  // throughout, so it is the fall that puts the light out, not a release.
  w.player.place({0.0f, -30.0f, 0.0f}, 0.0f);
  w.step(holdWeapon());
  ASSERT_GT(w.game.respawnT, 0.0f);
  EXPECT_TRUE(w.player.gear.beamNode->hidden);
  for (int i = 0; i < 40 && w.game.respawnT > 0.0f; ++i) {
    w.step(holdWeapon());
    // Asks the game itself, not just the node: a point 3 units in front of the lamp must count as
    // unlit while the player is gone.
    EXPECT_FALSE(w.game.inBeam(w.player.gear.beamNode->position() + glm::vec3(0.0f, 0.0f, 3.0f)));
  }
}

TEST(Gear, BeamNodeIsAConeAndASpot) {
  // The node is built together with the gear and starts hidden, without a world or an update.
  Gear gear;
  EXPECT_TRUE(gear.beamNode->hidden);
  ASSERT_EQ(gear.beamNode->children().size(), 2u);
  const auto& cone = gear.beamNode->children()[0];
  const auto& p = cone->geometry->params;
  EXPECT_EQ(p.kind, eng::PrimitiveKind::cone);
  EXPECT_FLOAT_EQ(p.topRadius, 0.12f);
  EXPECT_FLOAT_EQ(p.bottomRadius, 3.6f);
  // The narrow end sits at the node's origin.
  const eng::Bounds b = cone->geometry->bounds();
  // The cone's geometry is centred on its own origin, so its node has to be shifted down by half
  // its height. Otherwise the beam would begin behind the hand.
  EXPECT_NEAR(cone->position().y + b.max.y, 0.0f, 1e-5f);
  EXPECT_FALSE(cone->castsShadow);
  const auto& m = *cone->geometry->firstMaterial();
  EXPECT_EQ(m.blendMode, eng::BlendMode::additive);
  // The cone adds its light to the picture. Writing depth as well would let it hide things drawn
  // after it.
  EXPECT_FALSE(m.writesToDepthBuffer);
  const auto& spot = gear.beamNode->children()[1];
  ASSERT_TRUE(spot->light);
  EXPECT_EQ(spot->light->type, eng::LightType::spot);
  // A spot shines along its own -z, so it is turned to the parent's -y, the direction in which the
  // cone widens.
  EXPECT_NEAR(glm::length(spot->orientation() * glm::vec3(0.0f, 0.0f, -1.0f) - glm::vec3(0.0f, -1.0f, 0.0f)), 0.0f,
              1e-6f);
}

TEST(Gear, FrozenOrHiddenNothingFiresAndTheLightIsOff) {
  // One flag at a time: frozen without hidden, then hidden without frozen.
  for (const bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "hidden");
    for (const Weapon weapon : {Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna}) {
      WeaponWorld w;
      w.arm({weapon}, weapon);
      // A beam left over from before, so that the update has to put it out and not merely refrain
      // from lighting one.
      w.game.player->gear.beam = Gear::Beam{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
      w.player.frozen = frozen;
      w.player.hidden = !frozen;
      w.player.gear.update(0.01f, pressWeapon(), w.player, w.game);
      EXPECT_TRUE(w.game.spawned.empty());
      EXPECT_FALSE(w.game.player->gear.beam);
      EXPECT_TRUE(w.player.gear.beamNode->hidden);
      EXPECT_EQ(w.player.gear.swing, 0.0f);
      EXPECT_FALSE(w.player.gear.slamming);
      // Even the flashlight's click must stay silent.
      EXPECT_TRUE(w.sound->played.empty());
    }
  }
}

TEST(Gear, SpinPressAsksForTheSpin) {
  WeaponWorld w;
  // No weapon is handed out first: a new player already has the spin in hand.
  w.step(pressWeapon());
  EXPECT_GT(w.player.spinTime, 0.0f);
}

TEST(Gear, ArmComesDownInTheFirstPartOfTheSwing) {
  Gear gear;
  EXPECT_FALSE(gear.armPitch());
  // The swing counts down from 0.32, so this is its very start, with the arm at its highest.
  gear.swing = 0.32f;
  EXPECT_FLOAT_EQ(gear.armPitch().value(), -2.9f);
  // At 55 % of the swing the arm is all the way down. That leaves 0.32 * 0.45 = 0.144, the same
  // mark at which the hammer strikes, so the pose and the blow fall together.
  gear.swing = 0.32f * (1.0f - 0.55f);
  EXPECT_FLOAT_EQ(gear.armPitch().value(), -0.4f);
  // Half of that first part: the middle between -2.9 and -0.4 is -1.65.
  gear.swing = 0.32f * (1.0f - 0.275f);
  EXPECT_NEAR(gear.armPitch().value(), -1.65f, 1e-5f);
  gear.swing = 0.01f;
  EXPECT_FLOAT_EQ(gear.armPitch().value(), -0.4f);
  gear.swing = 0.0f;
  // With no swing running, a remaining aim time holds the arm forward.
  gear.aimT = 0.1f;
  EXPECT_FLOAT_EQ(gear.armPitch().value(), -1.45f);
}

}  // namespace
