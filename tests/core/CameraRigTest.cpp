#include "core/CameraRig.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

TEST(CameraRig, ZoomAndPitchStayInTheirRanges) {
  PlayWorld w;
  CameraRig& cam = *w.game.cam;
  InputFrame f;
  f.zoom = 50.0f;
  f.camRate = {0.0f, 100.0f};
  cam.update(0.1f, w.player, f);
  EXPECT_FLOAT_EQ(cam.dist, 6.0f);
  EXPECT_FLOAT_EQ(cam.pitch, 0.15f);
  f.zoom = -50.0f;
  f.camRate = {0.0f, -100.0f};
  cam.update(0.1f, w.player, f);
  EXPECT_FLOAT_EQ(cam.dist, 20.0f);
  EXPECT_FLOAT_EQ(cam.pitch, 1.2f);
}

TEST(CameraRig, RightAndUpTurnTheOrbit) {
  PlayWorld w;
  CameraRig& cam = *w.game.cam;
  InputFrame f;
  f.camRate = {2.2f, 0.9f};
  f.camDelta = {0.06f, 0.0f};
  cam.update(0.1f, w.player, f);
  EXPECT_NEAR(cam.yaw, -0.22f - 0.06f, 1e-6f);
  EXPECT_NEAR(cam.pitch, 0.5f - 0.09f, 1e-6f);
}

TEST(CameraRig, SnapThenStillUpdateStaysPut) {
  PlayWorld w;
  w.floor();
  w.stand({2.0f, 0.0f, -3.0f});
  CameraRig& cam = *w.game.cam;
  cam.snap(w.player.pos, 0.7f);
  const glm::vec3 where = cam.node->position();
  EXPECT_NEAR(glm::distance(where, w.player.pos + glm::vec3(0.0f, 1.1f, 0.0f)), cam.dist, 1e-4f);
  cam.update(0.0f, w.player, InputFrame{});
  EXPECT_EQ(cam.node->position(), where);
}

TEST(CameraRig, GroundHeightTrailsHighJumpsAndFollowsFalls) {
  PlayWorld w;
  CameraRig& cam = *w.game.cam;
  w.player.pos = {0.0f, 2.0f, 0.0f};  // airborne, within 3.5
  cam.update(1.0f / 120.0f, w.player, InputFrame{});
  EXPECT_EQ(cam.groundY, 0.0f);
  w.player.pos.y = 5.0f;
  cam.update(1.0f / 120.0f, w.player, InputFrame{});
  EXPECT_FLOAT_EQ(cam.groundY, 1.5f);
  w.player.pos.y = -4.0f;
  const float before = cam.focusY;
  cam.update(0.1f, w.player, InputFrame{});
  EXPECT_FLOAT_EQ(cam.groundY, -4.0f);
  EXPECT_NEAR(cam.focusY, before + (-4.0f - before) * (1.0f - std::exp(-0.3f)), 1e-5f);
}

TEST(CameraRig, ShakeIsBoundedAndEnds) {
  PlayWorld w;
  CameraRig& cam = *w.game.cam;
  w.random->fractions = {1.0f, 0.0f, 1.0f};  // +1, -1, +1
  cam.shakeT = 0.25f;
  cam.update(1.0f / 120.0f, w.player, InputFrame{});
  EXPECT_NEAR(cam.shakeT, 0.2417f, 1e-4f);
  const glm::vec3 shaken = cam.node->position();
  cam.place();
  const glm::vec3 offset = shaken - cam.node->position();
  EXPECT_NEAR(offset.x, 0.5f * cam.shakeT, 1e-5f);
  EXPECT_NEAR(offset.y, -0.5f * cam.shakeT, 1e-5f);
  EXPECT_LE(std::abs(offset.z), 0.12084f);
  for (int i = 0; i < 40; ++i) cam.update(1.0f / 120.0f, w.player, InputFrame{});
  EXPECT_EQ(cam.shakeT, 0.0f);
  const glm::vec3 still = cam.node->position();
  cam.place();
  EXPECT_EQ(cam.node->position(), still);
}

// A wall 2 behind the player, 4 high: the orbit's point lies beyond it and the way there meets it
// 1.9 out. Instead of coming that near, the arm rises over the wall, and once the player walks
// away from it the camera comes down onto its orbit again.
TEST(CameraRig, ScenerySoCloseBehindRaisesTheArmInsteadOfComingNearer) {
  PlayWorld w;
  w.floor();
  w.box({0.0f, 2.0f, 2.25f}, {5.0f, 2.0f, 0.25f});
  w.stand({0.0f, 0.0f, 0.0f});
  CameraRig& cam = *w.game.cam;
  cam.snap(w.player.pos, 0.0f);
  for (int i = 0; i < 30; ++i) cam.update(1.0f / 60.0f, w.player, InputFrame{});
  const glm::vec3 eye = cam.node->position();
  const glm::vec3 arm = eye - cam.focus;
  EXPECT_GE(glm::length(arm), 3.5f - 1e-3f);
  EXPECT_GT(eye.y, 4.3f);  // over the wall's top with room to spare
  EXPECT_NEAR(arm.x, 0.0f, 1e-4f);  // still behind the player, on its yaw
  EXPECT_GT(cam.lifted, 0.3f);
  EXPECT_EQ(cam.pitch, CameraRig::playPitch);
  // Looking at the focus.
  const glm::vec3 front = -glm::vec3(cam.node->worldTransform()[2]);
  EXPECT_NEAR(glm::dot(glm::normalize(front), glm::normalize(-arm)), 1.0f, 1e-4f);

  w.player.pos = {0.0f, 0.0f, -20.0f};
  for (int i = 0; i < 300; ++i) cam.update(1.0f / 60.0f, w.player, InputFrame{});
  EXPECT_EQ(cam.lifted, 0.0f);
  EXPECT_EQ(cam.pulled, 0.0f);
  const glm::vec3 settled = cam.node->position();
  cam.place();
  EXPECT_NEAR(glm::distance(cam.node->position(), settled), 0.0f, 1e-4f);
}

}  // namespace
