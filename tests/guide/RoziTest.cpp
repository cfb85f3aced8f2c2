/*
 * Flies a Rozi with only a player, a camera rig and a set of bits, and compares her position,
 * wings, glow and light with values worked out by hand. The first update puts her straight at her
 * target, while later ones move her there under a speed limit. Tests of movement therefore take
 * one short step first and only then change the mode or the player's position. Her clock adds up
 * the steps given, so the expected sine values depend on the exact step lengths.
 */
#include "guide/Rozi.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "player/Player.h"
#include "base/Services.h"

namespace {

// Made anew for each case, so her clock and placed flag start over.
struct Flight {
  Player player;
  CameraRig cam{std::make_shared<SystemRandom>(1u)};
  Bits bits;
  Rozi rozi;

  void step(float dt, float talk = 0.0f) { rozi.update(dt, player, cam, talk, bits); }
};

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Rozi, FirstUpdateStandsAtTheTargetInEveryMode) {
  const glm::vec3 feet(2.0f, 1.0f, -3.0f), p(10.0f, 4.0f, 7.0f);
  const float yaw = 0.7f;
  // The offset beside the child turns with the camera's yaw: at yaw 0 it is 0.95 along +x, at 0.7
  // about (0.73, -0.61) in x and z. The height is 1.77 above the feet at any yaw.
  const glm::vec3 side = feet + glm::vec3(0.95f * std::cos(yaw), 0.42f + 1.35f, -0.95f * std::sin(yaw));
  const struct {
    Rozi::Mode mode;
    glm::vec3 at;
  } cases[] = {
      {Rozi::Mode::guide(p), p + glm::vec3(0.0f, 1.4f, 0.0f)},
      {Rozi::Mode::stay(p), p},
      {Rozi::Mode::carry(), feet + glm::vec3(0.0f, 1.37f, 0.0f)},
      {Rozi::Mode::follow(), side},
  };
  for (const auto& c : cases) {
    Flight f;
    f.player.pos = feet;
    f.cam.yaw = yaw;
    f.rozi.mode = c.mode;
    f.step(1.0f / 60.0f);
    expectNear(f.rozi.pos, c.at);
    EXPECT_TRUE(f.rozi.placed);
    // The node carries the bobbing on top of the smoothed position.
    const float t = 1.0f / 60.0f;
    expectNear(f.rozi.node->position(),
               c.at + glm::vec3(0.06f * std::sin(1.7f * t), 0.12f * std::sin(2.6f * t), 0.06f * std::cos(1.3f * t)));
  }
}

TEST(Rozi, SpeedIsCappedByMode) {
  const struct {
    Rozi::Mode mode;
    float limit;
  } cases[] = {
      {Rozi::Mode::guide({500.0f, 0.0f, 0.0f}), 9.0f},
      {Rozi::Mode::stay({500.0f, 0.0f, 0.0f}), 30.0f},
  };
  for (const auto& c : cases) {
    Flight f;
    // Uses up the first placement. Without it she would appear at the far point at once and no
    // speed could be measured.
    f.step(0.01f);
    f.rozi.mode = c.mode;
    // Ten steps cover at most 30 of the 500 units, so she stays far from the target and each step
    // runs at the cap.
    for (int i = 0; i < 10; ++i) {
      const glm::vec3 before = f.rozi.pos;
      f.step(0.1f);
      EXPECT_NEAR(glm::length(f.rozi.pos - before), c.limit * 0.1f, 1e-3f);
    }
  }
  // A far-off child is followed at 30 per second too.
  Flight f;
  f.step(0.01f);
  f.player.pos = {0.0f, 0.0f, 300.0f};
  const glm::vec3 before = f.rozi.pos;
  f.step(0.05f);
  EXPECT_NEAR(glm::length(f.rozi.pos - before), 1.5f, 1e-3f);
}

TEST(Rozi, ZeroStepDoesNotMove) {
  Flight f;
  f.step(0.02f);
  f.rozi.mode = Rozi::Mode::stay({5.0f, 5.0f, 5.0f});
  const glm::vec3 before = f.rozi.pos;
  f.step(0.0f);
  EXPECT_EQ(f.rozi.pos, before);
  // With no time passed, a speed taken as distance over time would be 0 / 0, and a NaN could reach
  // her heading.
  EXPECT_TRUE(std::isfinite(f.rozi.node->eulerAngles().y));
  EXPECT_EQ(f.bits.count(), 0u);
}

TEST(Rozi, FastFlightFlapsHarderAndLeavesATrail) {
  Flight f;
  f.step(0.01f);
  // Slow: hovering where she is.
  f.rozi.mode = Rozi::Mode::stay(f.rozi.pos);
  f.step(0.01f);
  // At 0.02 s the wings stand at 0.55 sin(0.02 * 22) and its mirror.
  EXPECT_FLOAT_EQ(f.rozi.wings[0]->eulerAngles().y, 0.3f);
  EXPECT_NEAR(f.rozi.wings[0]->eulerAngles().z, 0.2342667f, 1e-5f);
  EXPECT_NEAR(f.rozi.wings[1]->eulerAngles().z, -0.2342667f, 1e-5f);
  EXPECT_FLOAT_EQ(f.rozi.wings[1]->eulerAngles().y, -0.3f);
  EXPECT_EQ(f.bits.count(), 0u);

  // Fast: a stay point far away gives 30 per second; at 0.03 s the flap is 0.55 sin(0.03 * 34).
  f.rozi.mode = Rozi::Mode::stay({100.0f, 0.0f, 0.0f});
  f.step(0.01f);
  EXPECT_NEAR(f.rozi.wings[0]->eulerAngles().z, 0.4686594f, 1e-5f);
  EXPECT_EQ(f.bits.count(), 1u);
  // One sparkle per 0.07 s: six more steps of 0.01 s give none, the seventh one.
  for (int i = 0; i < 6; ++i) f.step(0.01f);
  EXPECT_EQ(f.bits.count(), 1u);
  // Slightly over 0.01 so that the sum, 0.0701, clearly passes 0.07 and float rounding cannot
  // decide the result.
  f.step(0.0101f);
  EXPECT_EQ(f.bits.count(), 2u);
  // She turns towards where she flies (+x: yaw towards π/2).
  EXPECT_GT(f.rozi.node->eulerAngles().y, 0.0f);
}

TEST(Rozi, SwellsAndGlowsWithTheVoice) {
  // At 0.25 s: (1 + 0.18 talk + 0.03 sin 0.75) 1.3 and 0.85 + 0.5 talk + 0.05 sin 1.25.
  const struct {
    // Only the talk term differs between the rows: full voice adds 0.18 * 1.3 = 0.234 to the bob
    // and 0.5 to the halo.
    float talk, bob, halo, light;
  } cases[] = {{0.0f, 1.3265839f, 0.8974492f, 120.0f}, {1.0f, 1.5605839f, 1.3974492f, 320.0f}};
  for (const auto& c : cases) {
    Flight f;
    f.step(0.25f, c.talk);
    EXPECT_NEAR(f.rozi.bob->scale().x, c.bob, 1e-5f) << c.talk;
    EXPECT_NEAR(f.rozi.halo->scale().x, c.halo, 1e-5f) << c.talk;
    EXPECT_FLOAT_EQ(f.rozi.light->intensity, c.light) << c.talk;
  }
}

TEST(Rozi, FollowLeansTowardsAFarRoutePoint) {
  const glm::vec3 plain(0.95f, 1.77f, 0.0f);
  const struct {
    std::optional<glm::vec3> ahead;
    glm::vec3 at;
  } cases[] = {
      {std::nullopt, plain},
      {glm::vec3(0.3f, 9.0f, 0.3f), plain},  // within 0.5 horizontally, however high
      {glm::vec3(0.0f, 0.0f, -4.0f), plain + glm::vec3(0.0f, 0.0f, -1.3f)},
  };
  for (const auto& c : cases) {
    Flight f;
    f.rozi.ahead = c.ahead;
    f.step(0.01f);
    expectNear(f.rozi.pos, c.at);
  }
}

TEST(Rozi, LightSwitchIsPresenceOnly) {
  Rozi lit;
  EXPECT_NE(lit.bob->light, nullptr);
  EXPECT_FLOAT_EQ(lit.light->attenuationEndDistance, 4.0f);
  Rozi dark(false);
  // The light object still exists and is merely not attached to the node, so update() can write to
  // it in both cases.
  EXPECT_EQ(dark.bob->light, nullptr);
  // Still adjusted every frame.
  Player player;
  CameraRig cam(std::make_shared<SystemRandom>(1u));
  Bits bits;
  dark.update(0.1f, player, cam, 0.5f, bits);
  // Halfway between the 120 of silence and the 320 of full voice: 120 + 200 * 0.5.
  EXPECT_FLOAT_EQ(dark.light->intensity, 220.0f);
}

TEST(Rozi, GlowIsARadialFade) {
  const auto& image = Rozi::glowImage();
  ASSERT_EQ(image->width, 128);
  ASSERT_EQ(image->height, 128);
  // Both calls return the same image, so it is shared and a change to it would show everywhere.
  EXPECT_EQ(image.get(), Rozi::glowImage().get());
  EXPECT_NEAR(image->pixel(64, 64)[3], 0.55 * 255.0, 3.0);
  // 26 pixels from the centre, about 0.41 of the 64 pixel radius, the alpha has fallen from 0.55
  // to 0.22.
  EXPECT_NEAR(image->pixel(64 + 26, 64)[3], 0.22 * 255.0, 4.0);
  EXPECT_EQ(image->pixel(0, 0)[3], 0);
  EXPECT_EQ(image->pixel(127, 127)[3], 0);
  // The middle of an edge lies 63 pixels out, just inside the radius, so a trace of alpha is
  // allowed; the corners lie beyond it and must be exactly 0.
  EXPECT_LE(image->pixel(64, 127)[3], 2);
}
