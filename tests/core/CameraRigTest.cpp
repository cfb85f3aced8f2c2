#include "core/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "core/CollisionWorld.h"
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
  EXPECT_GT(eye.y, 4.3f);           // over the wall's top with room to spare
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

// Whether p, or a sphere of the radius round it, is inside a collider of the world.
bool inside(const CollisionWorld& world, glm::vec3 p, float radius) {
  for (const auto& c : world.colliders)
    if (c->enabled && c->collide(p, radius)) return true;
  return false;
}

// Walls behind the player that leave the camera too little room, the player put there or
// walking there: the arm rises over them in steps no larger than a tenth of a radian a frame,
// reaches the rise it settles on within about a quarter of a second of the player standing
// there, with the eye as soon at least 3.5 from the focus again; on every frame the eye is out
// of the walls with nothing solid between it and the focus.
TEST(CameraRig, TheArmRisesOverCloseSceneryOverSeveralFramesAndSoon) {
  struct Case {
    std::string what;
    glm::vec3 wall, half;  // the wall's centre and half size
    glm::vec3 from;        // where the player starts; it walks to the origin at 4 a second
  } cases[] = {
      {"put 2 before a wall 4 high", {0.0f, 2.0f, 2.25f}, {5.0f, 2.0f, 0.25f}, {0.0f, 0.0f, 0.0f}},
      {"put 1.2 before a wall 8 high", {0.0f, 4.0f, 1.45f}, {5.0f, 4.0f, 0.25f}, {0.0f, 0.0f, 0.0f}},
      {"walking back to a wall 4 high", {0.0f, 2.0f, 2.25f}, {5.0f, 2.0f, 0.25f}, {0.0f, 0.0f, -8.0f}},
  };
  constexpr float dt = 1.0f / 60.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld w;
    w.floor();
    w.box(c.wall, c.half);
    w.stand(c.from);
    CameraRig& cam = *w.game.cam;
    cam.snap(w.player.pos, 0.0f);
    std::vector<float> lifts, arms;
    auto frame = [&](int i) {
      cam.update(dt, w.player, InputFrame{});
      const glm::vec3 eye = cam.node->position();
      ASSERT_FALSE(inside(*w.game.world, eye, cam.camera->zNear)) << "frame " << i;
      for (int k = 0; k <= 100; ++k)
        ASSERT_FALSE(inside(*w.game.world, glm::mix(cam.focus, eye, 0.01f * static_cast<float>(k)), 0.0f))
            << "frame " << i << ", " << k << " % of the way to the eye";
      const float before = lifts.empty() ? 0.0f : lifts.back();
      EXPECT_LE(cam.lifted - before, 0.1f + 1e-4f) << "frame " << i;
      lifts.push_back(cam.lifted);
      arms.push_back(glm::distance(eye, cam.focus));
    };
    int i = 0;
    for (; w.player.pos.z < 0.0f; ++i) {
      w.player.pos.z = std::min(w.player.pos.z + 4.0f * dt, 0.0f);
      frame(i);
      if (HasFatalFailure()) return;
    }
    const std::size_t stood = lifts.size();
    for (const int end = i + 120; i < end; ++i) {
      frame(i);
      if (HasFatalFailure()) return;
    }
    const float settled = lifts.back();
    EXPECT_GT(settled, 0.3f);
    EXPECT_GE(glm::distance(cam.node->position(), cam.focus), 3.5f - 1e-3f);
    // Rising, not there at once.
    const auto stop = lifts.begin() + static_cast<long>(stood);
    EXPECT_LT(*std::max_element(lifts.begin(), stop + 3), settled - 0.05f);
    // Put there, it gets there within 16 frames and stays; walking there, the focus still
    // settles after the player stops, and the rise with it.
    if (stood == 0) {
      const auto there = std::find_if(stop, lifts.end(), [&](float l) { return std::abs(l - settled) < 1e-4f; });
      EXPECT_LE(there - stop, 16);
      EXPECT_TRUE(std::all_of(there, lifts.end(), [&](float l) { return l == settled; }));
      // and the pull that kept the eye in front of the wall meanwhile lets go as soon.
      EXPECT_GE(*std::min_element(arms.begin() + 20, arms.end()), 3.5f - 1e-3f);
    }
  }
}

// A tree behind the player's way, its trunk under a crown wider than the trunk: walking past it
// with the trunk just behind, the crown is over the focus and no rise of the arm clears it. The
// arm swings round the focus instead, at once, so on no frame does the eye come in nearer than
// 3.5; it is out of the tree with nothing solid between it and the focus, and once the player
// has walked on the camera is back round on its orbit.
TEST(CameraRig, WhereNoRiseClearsATreeTheArmSwingsRoundAndBack) {
  PlayWorld w;
  w.floor();
  const auto trunk = std::make_shared<Collider>(Collider::Shape::cylinder(0.33f, 0.99f),
                                                glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.99f, 0.0f)));
  const auto crown = std::make_shared<Collider>(Collider::Shape::sphere(1.1f),
                                                glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 2.42f, 0.0f)));
  w.game.world->add(trunk);
  w.game.world->add(crown);
  w.stand({0.8f, 0.0f, 4.0f});
  CameraRig& cam = *w.game.cam;
  cam.snap(w.player.pos, 0.0f);
  constexpr float dt = 1.0f / 60.0f;
  float swungMost = 0.0f;
  for (int i = 0; i < 360; ++i) {
    w.player.pos.z = std::max(w.player.pos.z - 3.0f * dt, -6.0f);
    cam.update(dt, w.player, InputFrame{});
    const glm::vec3 eye = cam.node->position();
    ASSERT_FALSE(inside(*w.game.world, eye, cam.camera->zNear)) << "frame " << i;
    for (int k = 0; k <= 100; ++k)
      ASSERT_FALSE(inside(*w.game.world, glm::mix(cam.focus, eye, 0.01f * static_cast<float>(k)), 0.0f))
          << "frame " << i << ", " << k << " % of the way to the eye";
    EXPECT_GE(glm::distance(eye, cam.focus), 3.5f - 1e-3f) << "frame " << i;
    swungMost = std::max(swungMost, std::abs(cam.swung));
  }
  EXPECT_GT(swungMost, 0.3f);
  EXPECT_EQ(cam.swung, 0.0f);
  EXPECT_EQ(cam.yaw, 0.0f);
  const glm::vec3 settled = cam.node->position();
  cam.place();
  EXPECT_NEAR(glm::distance(cam.node->position(), settled), 0.0f, 1e-4f);
}

}  // namespace
