/*
 * Checks what the player looks like rather than how the player moves: squash, spin angle,
 * blinking, shadow and eyes. The tests drive the player through steps, or through animate alone,
 * and then compare the doll, node and shadow with the player's own timers and values.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "doll/Doll.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

TEST(PlayerPose, HardLandingSquashIsBoundedAndRingsBack) {
  PlayWorld w;
  w.floor();
  // The fall from 12 takes a little under 0.9 s of the 2 s stepped below, which leaves the squash
  // over a second to ring out.
  w.player.place({0.0f, 12.0f, 0.0f}, 0.0f);
  float lowest = 0.0f;
  int landedAt = -1;
  for (int i = 0; i < 240; ++i) {
    w.step();
    if (w.player.justLanded) landedAt = i;
    lowest = std::min(lowest, w.player.squash);
    EXPECT_GE(w.player.squash, -0.45f);
  }
  ASSERT_GE(landedAt, 0);
  EXPECT_LT(lowest, -0.2f);
  EXPECT_LT(std::abs(w.player.squash), 0.01f);
  const glm::vec3 s = w.player.doll->squash->scale();
  EXPECT_NEAR(s.y, 1.0f + w.player.squash, 1e-6f);
}

TEST(PlayerPose, SpinTurnsTheDollTwiceInFourTenths) {
  PlayWorld w;
  w.floor();
  w.stand({0.0f, 0.0f, 0.0f});
  InputFrame spin;
  spin.attackPressed = true;
  w.step(spin);
  // Two turns are 4 * pi, spread evenly over the 0.4 s that spinTime counts down.
  EXPECT_NEAR(w.player.visualSpin, 4.0f * 3.14159265f * (1.0f - w.player.spinTime / 0.4f), 1e-5f);
  float last = w.player.visualSpin;
  for (int i = 0; i < 60 && w.player.spinTime > 0.0f; ++i) {
    w.step();
    // The angle is compared only while the spin lasts, because it is wound back afterwards and
    // would no longer grow.
    if (w.player.spinTime > 0.0f) {
      EXPECT_GT(w.player.visualSpin, last);
      last = w.player.visualSpin;
    }
  }
  EXPECT_NEAR(last, 4.0f * 3.14159265f, 4.0f * 3.14159265f * step120 / 0.4f);
  w.steps(120);
  EXPECT_NEAR(w.player.visualSpin, 0.0f, 1e-3f);  // wound back to the nearest whole turn
}

TEST(PlayerPose, InvulnerableBlinkEightTimesASecond) {
  PlayWorld w;
  w.floor();
  w.stand({0.0f, 0.0f, 0.0f});
  w.player.invuln = 1.0f;
  int changes = 0;
  float last = w.player.node->opacity;
  for (int i = 0; i < 120; ++i) {
    w.step();
    const float o = w.player.node->opacity;
    EXPECT_TRUE(o == 0.35f || o == 1.0f);
    changes += o != last;
    last = o;
  }
  // Each blink is two changes of opacity, so 8 a second make 16; the phase at either end can add
  // or drop one.
  EXPECT_NEAR(changes, 16, 1);
  w.steps(10);
  EXPECT_EQ(w.player.node->opacity, 1.0f);
}

TEST(PlayerPose, ShadowShrinksAndFadesWithHeight) {
  struct Case {
    float height;
    bool shown;
    float size;
  };
  for (const Case& c : {Case{3.0f, true, 0.82f}, Case{11.0f, true, 0.35f}, Case{45.0f, false, 0.0f}}) {
    PlayWorld w;
    w.floor();
    w.player.place({0.0f, c.height, 0.0f}, 0.0f);
    w.player.gear.slamming = false;
    // Animating with no time passing poses the shadow while the player still hangs at the exact
    // height.
    w.player.animate(0.0f, w.game);
    EXPECT_EQ(!w.player.shadow->hidden, c.shown) << c.height;
    if (!c.shown) continue;
    EXPECT_NEAR(w.player.shadow->scale().x, c.size, 1e-5f) << c.height;
    EXPECT_NEAR(w.player.shadow->opacity, c.size, 1e-5f) << c.height;
    EXPECT_NEAR(w.player.shadow->position().y, 0.03f, 1e-5f) << c.height;
  }
}

TEST(PlayerPose, GlideFlattensAndTurnsTheDoll) {
  PlayWorld w;
  w.player.place({0.0f, 40.0f, 0.0f}, 0.0f);
  w.steps(60, holdJump());
  ASSERT_TRUE(w.player.hovering);
  const glm::vec3 s = w.player.doll->squash->scale();
  EXPECT_NEAR(s.x, 1.45f, 0.02f);
  EXPECT_NEAR(s.y, 0.45f, 0.02f);
  const float spin = w.player.visualSpin;
  w.step(holdJump());
  // The doll turns at 16 radians per second, 0.133 in one step.
  EXPECT_NEAR(w.player.visualSpin - spin, 16.0f * step120, 1e-5f);
}

TEST(PlayerPose, BlinksComeFromTheRandomSource) {
  PlayWorld w;
  w.floor();
  w.stand({0.0f, 0.0f, 0.0f});
  w.random->fractions = {1.0f};
  w.random->next = 0;
  w.player.blinkTimer = 0.001f;
  w.step();
  // The next pause is 1.8 s plus the drawn fraction of 2.5 s; a fraction of 1 gives the longest,
  // 4.3 s.
  EXPECT_NEAR(w.player.blinkTimer, 1.8f + 2.5f, 1e-6f);
  EXPECT_EQ(w.player.doll->eyes->scale(), glm::vec3(1.0f, 0.12f, 1.0f));
  w.steps(16);  // 0.13 s
  EXPECT_EQ(w.player.doll->eyes->scale(), glm::vec3(1.0f));
}

}  // namespace
