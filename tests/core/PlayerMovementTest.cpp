/*
 * Steps a scripted world at 120 steps a second and checks how the player jumps, glides, spins,
 * falls, slides, gets hurt and respawns. Each test builds its own PlayWorld, lays floors where it
 * needs them, puts the player down with stand or in the air with place, then feeds input step by
 * step and reads the player's fields. Expected values are worked out from the constants of the
 * motion, such as a gravity of 32 and a take-off speed of 11.6, so changing one means changing the
 * numbers here. Time limits are tested with step counts just to either side.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "actors/Bits.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

// Steps from a drop at height h until the player lands; the step index of the landing.
int landingStep(PlayWorld& w, float h) {
  w.player.place({0.0f, h, 0.0f}, 0.0f);
  for (int i = 0; i < 600; ++i) {
    w.step();
    if (w.player.justLanded) return i;
  }
  return -1;
}

TEST(PlayerMovement, JumpBufferFiresOnLandingUpToAboutATenthOfASecondEarly) {
  int land;
  {
    PlayWorld w;
    w.floor();
    land = landingStep(w, 3.0f);
    // The lower bound keeps press below from going negative: land = 21 with early = 16 still gives
    // step 6.
    ASSERT_GT(land, 20);
  }
  // The jump fires in the step after the landing, while the buffer (0.13 s) lasts.
  for (int early : {15, 16}) {
    PlayWorld w;
    w.floor();
    w.player.place({0.0f, 3.0f, 0.0f}, 0.0f);
    InputFrame tap;
    tap.jumpPressed = true;
    // The buffered jump can fire at step land + 1 at the soonest, so early counts back from there:
    // 15 steps are 0.125 s, inside the 0.13 s buffer, and 16 are 0.133 s, outside it.
    const int press = land + 1 - early;
    for (int i = 0; i <= land + 1; ++i) w.step(i == press ? tap : InputFrame{});
    if (early == 15)
      EXPECT_TRUE(w.player.jumping) << early;
    else
      EXPECT_FALSE(w.player.jumping) << early;
  }
}

TEST(PlayerMovement, CoyoteTimeAllowsAJumpJustAfterWalkingOffAnEdge) {
  // A ledge ending at z = -2 over nothing.
  auto run = [](int pressAfter, int& leftAt) {
    PlayWorld w;
    w.box({0.0f, -1.0f, 3.0f}, {3.0f, 1.0f, 5.0f});
    w.stand({0.0f, 0.0f, 0.0f});
    leftAt = -1;
    for (int i = 0; i < 200; ++i) {
      InputFrame f = forward();
      // The check of leftAt >= 0 matters: with leftAt still -1, a pressAfter of 13 would match
      // step 12 and jump from the ledge itself.
      if (leftAt >= 0 && i == leftAt + pressAfter) f.jumpPressed = true;
      w.step(f);
      if (w.player.jumping) return true;
      if (leftAt < 0 && !w.player.grounded) leftAt = i;
    }
    return false;
  };
  int leftAt = 0;
  EXPECT_TRUE(run(13, leftAt));  // 0.108 s after leaving
  EXPECT_GT(leftAt, 0);
  EXPECT_FALSE(run(14, leftAt));  // 0.117 s: too late
}

// Highest point within 2 s of a jump. It lays the floor itself, so it wants a fresh world. The
// button is down for holdSteps steps in all, the press included: with 1 it is released from step 1
// on.
double apex(PlayWorld& w, int holdSteps) {
  w.floor();
  w.stand({0.0f, 0.0f, 0.0f});
  double top = w.player.pos.y;
  for (int i = 0; i < 240; ++i) {
    InputFrame f = i == 0 ? pressJump() : (i < holdSteps ? holdJump() : InputFrame{});
    w.step(f);
    top = std::max(top, double(w.player.pos.y));
  }
  return top;
}

TEST(PlayerMovement, ReleasingJumpEarlyGivesAShortHop) {
  PlayWorld full, hop;
  const double high = apex(full, 60);  // held until past the apex (11.6 / 32 = 0.36 s)
  const double low = apex(hop, 1);
  // A rise reaches v * v / (2 * g): 134.56 / 64 = 2.10 with the button held.
  EXPECT_NEAR(high, 11.6 * 11.6 / (2 * 32), 0.06);
  // After the release the rise is braked at 80 instead of 32: 134.56 / 160 = 0.84.
  EXPECT_NEAR(low, 11.6 * 11.6 / (2 * 80), 0.06);
}

TEST(PlayerMovement, GlideLastsAtMostOnePointOneFiveSecondsPerStayInTheAir) {
  PlayWorld w;
  w.floor();
  w.player.place({0.0f, 40.0f, 0.0f}, 0.0f);
  int glideSteps = 0;
  float glideFall = 0.0f;
  for (int i = 0; i < 600 && !w.player.grounded; ++i) {
    w.step(holdJump());
    if (w.player.hovering) {
      ++glideSteps;
      glideFall = w.player.vel.y;
    }
  }
  // 1.15 s are 138 steps; one step more or less is let through, and the 1.01 leaves room for float
  // rounding.
  EXPECT_NEAR(glideSteps * step120, 1.15f, step120 * 1.01f);
  EXPECT_NEAR(glideFall, -0.35f, 0.01f);
  EXPECT_EQ(w.sound->count(Sfx::hover), 1);
  EXPECT_TRUE(w.player.grounded);
  w.step(holdJump());
  EXPECT_EQ(w.player.hoverTime, 0.0f);  // the ground gives the glide back
}

TEST(PlayerMovement, GlideRunsSlowerThanRunning) {
  PlayWorld w;
  w.player.place({0.0f, 40.0f, 0.0f}, 0.0f);
  InputFrame f = holdJump();
  f.move = {0.0f, 1.0f};
  w.steps(100, f);
  ASSERT_TRUE(w.player.hovering);
  // The speed closes in on 6.5 at a rate of 5.5 per second. After 100 steps (0.83 s, still within
  // the 1.15 s of glide) it is 6.5 * (1 - 0.010) = 6.43.
  EXPECT_NEAR(-w.player.vel.z, 6.5f * (1.0f - std::exp(-5.5f * 100.0f / 120.0f)), 0.01f);
}

TEST(PlayerMovement, OnlyTheFirstAirSpinLifts) {
  PlayWorld w;
  w.player.place({0.0f, 40.0f, 0.0f}, 0.0f);
  w.steps(30);
  InputFrame spin;
  spin.attackPressed = true;
  w.step(spin);
  EXPECT_GT(w.player.spinTime, 0.0f);
  // The lift replaces the falling speed, about -8 after 30 steps, by 7, and the same step's
  // gravity then takes off 0.27.
  EXPECT_NEAR(w.player.vel.y, 7.0f - 32.0f * step120, 1e-4f);
  w.steps(61);  // past the 0.5 s cooldown
  const float before = w.player.vel.y;
  w.step(spin);
  EXPECT_GT(w.player.spinTime, 0.0f);
  // The second spin starts but leaves gravity at work, so the speed goes on dropping instead of
  // returning to 7.
  EXPECT_LT(w.player.vel.y, before);
  EXPECT_EQ(w.sound->count(Sfx::spin), 2);
}

TEST(PlayerMovement, FallSpeedIsCappedAndSubStepsAreBounded) {
  PlayWorld w;
  w.player.place({0.0f, 200.0f, 0.0f}, 0.0f);
  w.steps(240);
  EXPECT_FLOAT_EQ(w.player.vel.y, -26.0f);
  w.player.gear.slamming = true;
  w.step();
  // A slam sets the speed outright, so here it even slows the fall from -26 to -24.
  EXPECT_EQ(w.player.vel, glm::vec3(0.0f, -24.0f, 0.0f));
}

TEST(PlayerMovement, SnapKeepsThePlayerOnLowStepsOnly) {
  for (float drop : {0.4f, 0.6f}) {
    PlayWorld w;
    w.box({0.0f, -1.0f, 2.0f}, {3.0f, 1.0f, 2.0f});          // upper floor, z 0 .. 4
    w.box({0.0f, -1.0f - drop, -6.0f}, {3.0f, 1.0f, 6.0f});  // lower floor beyond
    w.stand({0.0f, 0.0f, 2.0f});
    bool alwaysGrounded = true;
    for (int i = 0; i < 80; ++i) {
      w.step(forward());
      // One airborne step is enough to turn this false. The final height alone would not tell the
      // two drops apart in this, since both end standing on the lower floor.
      alwaysGrounded = alwaysGrounded && w.player.grounded;
    }
    EXPECT_LT(w.player.pos.z, -2.0f);
    EXPECT_NEAR(w.player.pos.y, -drop, 1e-3f);
    EXPECT_EQ(alwaysGrounded, drop < 0.45f) << drop;
  }
}

TEST(PlayerMovement, IceIsSlowToChangeSpeedAndSlidesDownhill) {
  PlayWorld w;
  w.box({0.0f, -1.0f, 0.0f}, {40.0f, 1.0f, 40.0f}, SurfaceKind::ice);
  w.stand({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(w.player.onIce);
  w.steps(12, forward());
  EXPECT_NEAR(-w.player.vel.z, 7.5f * (1.0f - std::exp(-1.8f * 0.1f)), 0.05f);

  PlayWorld slope;
  const glm::mat4 tilt = glm::rotate(glm::mat4(1.0f), 0.35f, glm::vec3(0.0f, 0.0f, 1.0f));
  slope.box({0.0f, -1.0f, 0.0f}, {50.0f, 1.0f, 50.0f}, SurfaceKind::ice, tilt);
  slope.stand({0.0f, 0.5f, 0.0f});
  float fastest = 0.0f;
  // 3 s at the top speed of 14 cover at most 42 units, short of the slab's edge about 47 away (50
  // * cos 0.35), so the player stays on the ice.
  for (int i = 0; i < 360; ++i) {
    slope.step();
    fastest = std::max(fastest, std::hypot(slope.player.vel.x, slope.player.vel.z));
  }
  EXPECT_LT(slope.player.pos.x, -5.0f);  // downhill is -x for this tilt
  EXPECT_LE(fastest, 14.0f + 1e-4f);
  EXPECT_GT(fastest, 13.0f);
}

TEST(PlayerMovement, LandingSpeedOfADrop) {
  for (float h : {0.5f, 1.0f, 3.0f}) {
    PlayWorld w;
    auto floor = w.floor();
    ASSERT_GE(landingStep(w, h), 0);
    // v = sqrt(2 * g * h) gives 5.66, 8 and 13.86 for the three drops. The 0.3 covers one step of
    // gravity, 32 / 120 = 0.27.
    EXPECT_NEAR(w.player.landingSpeed, std::sqrt(2.0f * 32.0f * h), 0.3f) << h;
    EXPECT_EQ(w.player.groundCollider, floor);
    EXPECT_EQ(w.sound->count(Sfx::land), h > 0.6f ? 1 : 0) << h;  // only above 6 units per second
  }
}

TEST(PlayerMovement, HurtKnocksBackAndThenProtects) {
  PlayWorld w;
  w.floor();
  w.stand({0.0f, 0.0f, 0.0f});
  w.game.hurtPlayer({-1.0f, 0.0f, 0.0f});
  EXPECT_EQ(w.player.hearts, 2);
  EXPECT_FLOAT_EQ(w.player.invuln, 1.6f);
  EXPECT_EQ(w.player.vel, glm::vec3(8.0f, 8.0f, 0.0f));
  EXPECT_FALSE(w.player.grounded);
  EXPECT_EQ(w.sound->count(Sfx::hurt), 1);
  EXPECT_EQ(w.voice->said, std::vector<std::string>{"golpe.*"});
  EXPECT_EQ(w.game.bits().count(), 12u);  // the splat

  w.game.hurtPlayer({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(w.player.hearts, 2);  // invulnerable: nothing of a hit follows
  EXPECT_EQ(w.sound->count(Sfx::hurt), 1);
  EXPECT_EQ(w.voice->said, std::vector<std::string>{"golpe.*"});
  EXPECT_EQ(w.game.bits().count(), 12u);
  w.steps(193);                                               // 1.6 s
  w.game.hurtPlayer({w.player.pos.x, 5.0f, w.player.pos.z});  // from straight above
  EXPECT_EQ(w.player.hearts, 1);
  // From straight above there is no horizontal direction to push along; the push then goes towards
  // +z at full speed.
  EXPECT_NEAR(w.player.vel.z, 8.0f, 1e-6f);
  EXPECT_EQ(w.voice->said.back(), "corazon.uno");
}

TEST(PlayerMovement, FallsRespawnWithTheirHeartsAndDefeatsRefillThem) {
  PlayWorld w;
  w.floor(2.0f);
  w.game.checkpoint = {0.0f, 0.0f, 0.0f};
  w.player.hearts = 1;
  w.player.place({10.0f, -8.0f, 0.0f}, 0.0f);  // just below after one step
  w.step();
  EXPECT_TRUE(w.player.hidden);
  EXPECT_FLOAT_EQ(w.game.respawnT, 0.7f);
  EXPECT_EQ(w.sound->count(Sfx::splash), 1);
  w.steps(85);  // just past 0.7 s
  EXPECT_FALSE(w.player.hidden);
  EXPECT_EQ(w.player.hearts, 1);
  EXPECT_FLOAT_EQ(w.player.invuln, 1.0f);

  // 130 steps are 1.08 s, enough to outlast the 1 s of protection the respawn gave; any hit within
  // it would be ignored.
  w.steps(130);
  w.game.hurtPlayer({1.0f, 0.0f, 0.0f});
  EXPECT_EQ(w.player.hearts, 0);
  w.step();
  EXPECT_TRUE(w.player.hidden);
  EXPECT_FLOAT_EQ(w.game.respawnT, 1.0f);
  w.steps(121);
  EXPECT_FALSE(w.player.hidden);
  EXPECT_EQ(w.player.hearts, 3);
}

TEST(PlayerMovement, SameJumpAndGlideAtEveryFrameRate) {
  struct Result {
    double height, distance;
  };
  auto run = [](double hz) {
    PlayWorld w;
    w.floor(200.0f);
    w.stand({0.0f, 0.0f, 0.0f});
    double top = 0.0;
    bool left = false, landed = false;
    double distance = 0.0;
    const double startZ = w.player.pos.z;
    // Jump at 0.1 s, hold it (rise, then glide) while running forward, let go at 2 s.
    w.frames(
        hz, 3.0,
        [&](double t) {
          InputFrame f;
          f.move = {0.0f, 1.0f};
          f.jumpHeld = t >= 0.1 && t < 2.0;
          // The press is one frame long whatever the rate, 1/30 s or 1/144 s, while the hold
          // covers the same stretch of time at each.
          f.jumpPressed = t >= 0.1 && t < 0.1 + 1.0 / hz;
          return f;
        },
        [&] {
          top = std::max(top, double(w.player.pos.y));
          if (!w.player.grounded) left = true;
          // The player starts on the ground, so landing counts only after leaving it, and only the
          // first landing sets the distance.
          if (left && w.player.grounded && !landed) {
            landed = true;
            distance = startZ - double(w.player.pos.z);
          }
        });
    EXPECT_TRUE(landed) << hz;
    return Result{top, distance};
  };
  const Result base = run(120.0);
  EXPECT_NEAR(base.height, 2.1, 0.06);
  EXPECT_GT(base.distance, 10.0);
  for (double hz : {30.0, 60.0, 144.0}) {
    const Result r = run(hz);
    EXPECT_NEAR(r.height, base.height, 0.03) << hz;
    EXPECT_NEAR(r.distance, base.distance, 0.12) << hz;
  }
}

}  // namespace

namespace {

TEST(PlayerMovement, TheSpinWeaponButtonSpinsUnlessFrozen) {
  play::PlayWorld w;
  w.floor();
  w.stand({0.0f, 0.0f, 0.0f});
  InputFrame weapon;
  weapon.weaponPressed = true;
  w.player.frozen = true;
  w.step(weapon);
  // A press while frozen is dropped, not stored: a request left standing would set off a spin as
  // soon as the player is free again.
  EXPECT_EQ(w.player.spinTime, 0.0f);
  EXPECT_FALSE(w.player.requestSpin);
  w.player.frozen = false;
  w.step(weapon);
  EXPECT_FLOAT_EQ(w.player.spinTime, 0.4f);
  EXPECT_FALSE(w.player.requestSpin);  // consumed by the same step
}

}  // namespace
