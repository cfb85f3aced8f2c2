#include "core/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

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

// On the ground the focus rises smoothly, never faster than 18 m/s (0.3 m a frame at 60 frames a
// second), whatever the doll does: running up a slope as steep as ground gets at full speed it
// keeps at the doll's middle (not sinking into the hill); landing 2.85 m higher it gets there
// within half a second; in a jump it stays behind.
TEST(CameraRig, OnTheGroundTheFocusRisesSmoothlyAndKeepsOutOfTheHill) {
  struct Case {
    std::string what;
    float speed, jump;  // metres a second up the slope, metres up at the start
  } cases[] = {
      {"running up a steep slope", 9.0f, 0.0f},
      {"landing on a high ledge", 0.0f, 2.85f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld w;
    CameraRig& cam = *w.game.cam;
    w.player.grounded = true;
    cam.snap(w.player.pos, 0.0f);
    w.player.pos.y += c.jump;
    float wasAbove = -1.0f;
    for (int i = 0; i < 120; ++i) {
      const float before = cam.focus.y;
      w.player.pos.y += c.speed * step120;
      cam.update(step120, w.player, InputFrame{});
      EXPECT_LE(cam.focus.y - before, 18.0f * step120) << "step " << i;
      const bool above = cam.focus.y >= w.player.center().y - 1e-4f;
      if (above && wasAbove < 0.0f) wasAbove = static_cast<float>(i) * step120;
      if (c.jump == 0.0f) EXPECT_TRUE(above) << "step " << i;
    }
    EXPECT_GE(wasAbove, 0.0f);
    EXPECT_LE(wasAbove, 0.5f);
  }
  PlayWorld w;
  CameraRig& cam = *w.game.cam;
  cam.snap(w.player.pos, 0.0f);
  const float before = cam.focus.y;
  w.player.pos.y += 2.0f;
  cam.update(step120, w.player, InputFrame{});
  EXPECT_LT(cam.focus.y, before + 0.1f);  // not the jump's 2 up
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

// Whether p, or a sphere of the radius round it, is inside a collider of the world.
bool inside(const CollisionWorld& world, glm::vec3 p, float radius) {
  for (const auto& c : world.colliders)
    if (c->enabled && c->collide(p, radius)) return true;
  return false;
}

// The longest solid stretch on the line from a to b, sampled every centimetre.
float longestSolid(const CollisionWorld& world, glm::vec3 a, glm::vec3 b) {
  const int n = static_cast<int>(glm::distance(a, b) * 100.0f);
  float longest = 0.0f, run = 0.0f;
  for (int k = 0; k <= n; ++k) {
    run = inside(world, glm::mix(a, b, static_cast<float>(k) / static_cast<float>(n)), 0.0f) ? run + 0.01f : 0.0f;
    longest = std::max(longest, run);
  }
  return longest;
}

void addTree(PlayWorld& w, glm::vec3 at) {
  w.game.world->add(std::make_shared<Collider>(Collider::Shape::cylinder(0.33f, 0.99f),
                                               glm::translate(glm::mat4(1.0f), at + glm::vec3(0.0f, 0.99f, 0.0f))));
  w.game.world->add(std::make_shared<Collider>(Collider::Shape::sphere(1.1f),
                                               glm::translate(glm::mat4(1.0f), at + glm::vec3(0.0f, 2.42f, 0.0f))));
}

// What every frame of the camera in motion keeps, followed frame by frame: the eye between the
// nearest distance and the arm's length from the focus, on the camera's own side of it, out of
// every collider; the view turned by at most 30 degrees from one frame to the next when the
// player does not turn it; the rise turned back at most once within half a second.
struct Watch {
  Watch(const CameraRig& cam, const CollisionWorld& world) : cam(cam), world(world) {}

  const CameraRig& cam;
  const CollisionWorld& world;
  static constexpr float dt = 1.0f / 60.0f;
  int frame = 0;
  std::optional<glm::vec3> view;
  float lift = 0.0f;
  int way = 0;
  std::vector<float> reversals;  // seconds
  float nearestArm = 1e9f, widestTurn = 0.0f, highestLift = 0.0f;

  void operator()() {
    ++frame;
    const glm::vec3 eye = cam.node->position();
    const glm::vec3 arm = eye - cam.focus;
    const float d = glm::length(arm);
    nearestArm = std::min(nearestArm, d);
    EXPECT_GE(d, CameraRig::closest - 1e-3f) << "frame " << frame;
    EXPECT_LE(d, cam.dist + 1e-3f) << "frame " << frame;
    EXPECT_GT(arm.x * std::sin(cam.yaw) + arm.z * std::cos(cam.yaw), 0.0f) << "frame " << frame << ": past the focus";
    EXPECT_FALSE(inside(world, eye, cam.camera->zNear)) << "frame " << frame;
    const glm::vec3 look = glm::normalize(cam.focus - eye);
    if (view) {
      const float turn = std::acos(std::clamp(glm::dot(look, *view), -1.0f, 1.0f));
      widestTurn = std::max(widestTurn, turn);
      EXPECT_LE(turn, glm::radians(30.0f)) << "frame " << frame;
    }
    view = look;
    const int now = cam.lifted > lift ? 1 : cam.lifted < lift ? -1 : 0;
    if (now != 0) {
      if (way != 0 && now != way) {
        const float t = dt * static_cast<float>(frame);
        if (!reversals.empty()) {
          EXPECT_GE(t - reversals.back(), 0.5f - 1e-4f) << "frame " << frame;
        }
        reversals.push_back(t);
      }
      way = now;
    }
    lift = cam.lifted;
    highestLift = std::max(highestLift, cam.lifted);
  }
};

// The doll run about by the stick among thick scenery, the camera behind it left alone: walking
// back onto the face of a block deeper than thin scenery, running past a row of such blocks
// behind it, and running off a ledge under a block after the arm has risen over that block,
// falling five metres (where the eye once ended up beyond the doll). On every frame the camera keeps what Watch checks;
// the arm does rise on the way.
TEST(CameraRig, InMotionAmongThickSceneryTheEyeKeepsItsDistanceSideAndCalm) {
  struct Case {
    std::string what;
    std::vector<std::pair<glm::vec3, glm::vec3>> boxes;  // centre and half size
    glm::vec3 from;
    std::function<InputFrame(double t)> input;
  } cases[] = {
      {"backing onto a block's face and away",
       {{{0.0f, 4.0f, 4.5f}, {5.0f, 4.0f, 2.0f}}},
       {0.0f, 0.0f, -6.0f},
       [](double t) {
         return t < 1.2 ? moving({0.0f, -1.0f}) : t < 2.5 ? InputFrame{} : moving({0.0f, t < 4.0 ? 1.0f : 0.0f});
       }},
      {"running past a row of blocks",
       {{{-7.5f, 4.0f, 4.5f}, {1.5f, 4.0f, 2.0f}},
        {{-1.5f, 4.0f, 4.5f}, {1.5f, 4.0f, 2.0f}},
        {{4.5f, 4.0f, 4.5f}, {1.5f, 4.0f, 2.0f}},
        {{10.5f, 4.0f, 4.5f}, {1.5f, 4.0f, 2.0f}}},
       {-12.0f, 0.0f, 1.0f},
       [](double t) {
         return t < 3.2 ? moving({1.0f, 0.0f}) : InputFrame{};
       }},
      {"off a ledge under a block",
       {{{0.0f, 2.5f, 0.0f}, {3.0f, 2.5f, 3.0f}}, {{0.0f, 6.5f, 5.0f}, {5.0f, 6.5f, 2.0f}}},
       {0.0f, 5.0f, 2.2f},
       [](double t) { return t < 1.0   ? InputFrame{}
                             : t < 1.8 ? forward()
                                       : InputFrame{}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld w;
    w.floor();
    for (const auto& [at, half] : c.boxes) w.box(at, half);
    w.stand(c.from);
    CameraRig& cam = *w.game.cam;
    cam.snap(w.player.pos, 0.0f);
    Watch watch(cam, *w.game.world);
    w.frames(60.0, 6.0, c.input, [&] { watch(); });
    EXPECT_GT(watch.highestLift, 0.3f);
    std::cout << c.what << ": nearest " << watch.nearestArm << ", widest turn " << glm::degrees(watch.widestTurn)
              << " degrees, " << watch.reversals.size() << " reversals of the rise\n";
  }
}

// Walking back to 2 (or 1.2) before a block too thick to see through, which leaves the eye less
// than 3.5: the arm rises over it in steps no larger than a tenth of a radian a frame, the eye
// never nearer than the nearest and 3.5 out again once the doll stands; on every frame the eye
// is out of the scenery with nothing of the block between it and the focus, not even an edge
// short enough to be thin scenery. Once the block is
// gone the arm holds for half a second, then comes down in small steps, never nearer the doll
// on the way, and is back on its orbit.
TEST(CameraRig, TheArmRisesOverThickSceneryCloseBehindAndComesDownGently) {
  struct Case {
    std::string what;
    glm::vec3 block, half;
  } cases[] = {
      {"2 before a block 8 high", {0.0f, 4.0f, 4.5f}, {5.0f, 4.0f, 2.5f}},
      {"1.2 before a block 12 high", {0.0f, 6.0f, 3.7f}, {5.0f, 6.0f, 2.5f}},
      {"1.2 before a tower 10 high", {0.0f, 5.0f, 4.2f}, {3.0f, 5.0f, 3.0f}},
  };
  constexpr float dt = 1.0f / 60.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld w;
    w.floor();
    auto block = w.box(c.block, c.half);
    w.stand({0.0f, 0.0f, -8.0f});
    CameraRig& cam = *w.game.cam;
    cam.snap(w.player.pos, 0.0f);
    std::vector<float> lifts, arms;
    for (int i = 0; i < 180; ++i) {
      w.player.pos.z = std::min(w.player.pos.z + 4.0f * dt, 0.0f);
      const float before = cam.lifted;
      cam.update(dt, w.player, InputFrame{});
      const glm::vec3 eye = cam.node->position();
      ASSERT_FALSE(inside(*w.game.world, eye, cam.camera->zNear)) << "frame " << i;
      EXPECT_LT(longestSolid(*w.game.world, cam.focus, eye), 0.01f) << "frame " << i;
      EXPECT_LE(cam.lifted - before, 0.1f + 1e-4f) << "frame " << i;
      lifts.push_back(cam.lifted);
      arms.push_back(glm::distance(eye, cam.focus));
    }
    const float settled = lifts.back();
    EXPECT_GT(settled, 0.3f);
    EXPECT_EQ(cam.pitch, CameraRig::playPitch);
    EXPECT_TRUE(std::all_of(lifts.end() - 30, lifts.end(), [&](float l) { return l == settled; }));
    EXPECT_GE(*std::min_element(arms.begin(), arms.end()), CameraRig::closest - 1e-3f);
    EXPECT_GE(arms.back(), 3.5f - 1e-3f);
    EXPECT_NEAR(cam.node->position().x, 0.0f, 1e-4f);  // still behind the doll, on its yaw

    block->enabled = false;
    float arm = arms.back();
    int held = 0;
    for (int i = 0; i < 300; ++i) {
      const float before = cam.lifted;
      cam.update(dt, w.player, InputFrame{});
      const float now = glm::distance(cam.node->position(), cam.focus);
      EXPECT_LE(cam.lifted, before) << "frame " << i;
      EXPECT_LE(before - cam.lifted, std::max(0.05f * before, 0.0011f)) << "frame " << i;
      EXPECT_GE(now, arm - 1e-4f) << "frame " << i;
      held += cam.lifted == settled;
      arm = now;
    }
    EXPECT_GE(held, 29);  // half a second
    EXPECT_EQ(cam.lifted, 0.0f);
    EXPECT_EQ(cam.arm, cam.dist);
    const glm::vec3 down = cam.node->position();
    cam.place();
    EXPECT_NEAR(glm::distance(cam.node->position(), down), 0.0f, 1e-4f);
  }
}

// Thin scenery between the eye and the doll does not move the camera: walking past a tree with
// its trunk just behind the doll under its crown, under a mushroom's cap, beneath an umbrella's
// disc and an island's slab, the eye stays on its orbit at its full distance with the view
// never turned, out of every collider, and what is solid between it and the focus is short
// enough to be shown through.
TEST(CameraRig, ThinSceneryBetweenTheEyeAndTheDollLeavesTheCameraOnItsOrbit) {
  struct Case {
    std::string what;
    std::function<void(PlayWorld&)> build;
    glm::vec3 from;
  } cases[] = {
      {"a tree",
       [](PlayWorld& w) {
         addTree(w, {0.0f, 0.0f, 0.0f});
       },
       {0.8f, 0.0f, 4.0f}},
      {"a mushroom's cap",
       [](PlayWorld& w) {
         w.game.world->add(std::make_shared<Collider>(Collider::Shape::cylinder(1.2f, 0.35f),
                                                      glm::translate(glm::mat4(1.0f), {0.0f, 2.6f, 1.5f})));
       },
       {0.0f, 0.0f, 4.0f}},
      {"an umbrella",
       [](PlayWorld& w) {
         w.game.world->add(std::make_shared<Collider>(Collider::Shape::cylinder(1.8f, 0.1f),
                                                      glm::translate(glm::mat4(1.0f), {0.0f, 3.4f, 2.0f})));
       },
       {0.0f, 0.0f, 4.0f}},
      {"an island above",
       [](PlayWorld& w) {
         w.game.world->add(std::make_shared<Collider>(Collider::Shape::cylinder(4.0f, 0.6f),
                                                      glm::translate(glm::mat4(1.0f), {0.0f, 3.6f, 4.5f})));
       },
       {0.0f, 0.0f, 4.0f}},
  };
  constexpr float dt = 1.0f / 60.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld w;
    w.floor();
    c.build(w);
    w.stand(c.from);
    CameraRig& cam = *w.game.cam;
    cam.snap(w.player.pos, 0.0f);
    float crossed = 0.0f;
    for (int i = 0; i < 240; ++i) {
      w.player.pos.z = std::max(w.player.pos.z - 3.0f * dt, -6.0f);
      cam.update(dt, w.player, InputFrame{});
      const glm::vec3 eye = cam.node->position();
      ASSERT_FALSE(inside(*w.game.world, eye, cam.camera->zNear)) << "frame " << i;
      EXPECT_EQ(cam.arm, cam.dist) << "frame " << i;
      EXPECT_EQ(cam.lifted, 0.0f) << "frame " << i;
      const float solid = longestSolid(*w.game.world, cam.focus, eye);
      EXPECT_LT(solid, 2.8f) << "frame " << i;
      crossed = std::max(crossed, solid);
    }
    EXPECT_GT(crossed, 0.1f);  // the walk does put it between
  }
}

// Running back and forth along a row of thick blocks behind the doll, the need of a rise comes
// and goes every few steps; the arm turns back at most once in any half second and, put there
// at once, holds up for the gaps.
TEST(CameraRig, TheRiseTurnsBackAtMostOnceInHalfASecond) {
  PlayWorld w;
  w.floor();
  for (int k = 0; k < 8; ++k) w.box({-14.0f + 4.0f * static_cast<float>(k), 4.0f, 4.2f}, {1.0f, 4.0f, 2.0f});
  w.stand({-14.0f, 0.0f, 1.2f});
  CameraRig& cam = *w.game.cam;
  cam.snap(w.player.pos, 0.0f);
  Watch watch(cam, *w.game.world);
  w.frames(
      60.0, 8.0,
      [](double t) {
        return moving({std::fmod(t, 4.0) < 2.0 ? 1.0f : -1.0f, 0.0f});
      },
      [&] { watch(); });
  EXPECT_GT(watch.highestLift, 0.3f);
  EXPECT_LE(watch.reversals.size(), 16u);
}

// A respawn after running off an island: the camera is behind the doll at the checkpoint at
// once, and on no frame of the run, the fall, the wait or the return is the eye inside the island
// (the focus used to climb back from the water through the island, the eye after it).
TEST(CameraRig, AfterARespawnTheEyeIsNeverInsideTheIsland) {
  PlayWorld w;
  w.game.level->killY = -6.0f;
  w.game.world->add(std::make_shared<Collider>(Collider::Shape::cylinder(4.0f, 0.6f),
                                               glm::translate(glm::mat4(1.0f), {0.0f, -0.6f, 0.0f})));
  w.game.checkpoint = {0.0f, 0.0f, 2.0f};
  w.stand(w.game.checkpoint);
  CameraRig& cam = *w.game.cam;
  cam.snap(w.player.pos, 0.0f);
  bool fell = false, back = false;
  Watch watch(cam, *w.game.world);
  w.frames(
      60.0, 5.0, [](double t) { return t < 1.0 ? forward() : InputFrame{}; },
      [&] {
        fell = fell || w.player.hidden;
        if (fell && !back && !w.player.hidden) {
          back = true;
          glm::vec3 behind = w.player.pos + glm::vec3(0.0f, 1.1f, 0.0f) +
                             cam.dist * glm::vec3(std::sin(cam.yaw) * std::cos(cam.pitch), std::sin(cam.pitch),
                                                  std::cos(cam.yaw) * std::cos(cam.pitch));
          EXPECT_NEAR(glm::distance(cam.node->position(), behind), 0.0f, 0.2f);
        }
        const glm::vec3 eye = cam.node->position();
        EXPECT_FALSE(inside(*w.game.world, eye, cam.camera->zNear)) << "frame " << watch.frame + 1;
        if (back)
          watch();
        else
          ++watch.frame;
      });
  EXPECT_TRUE(fell);
  EXPECT_TRUE(back);
}

// At the nearest distance, from any height of the arm, the doll's box is wholly in front of the
// eye and inside a 16:10 picture.
TEST(CameraRig, AtTheNearestDistanceTheDollIsWholeInThePicture) {
  PlayWorld w;
  w.player.place({0.0f, 0.0f, 0.0f}, 0.0f);
  const eng::Bounds b = w.player.node->worldBoundingBox();
  CameraRig& cam = *w.game.cam;
  const glm::mat4 proj =
      glm::perspective(glm::radians(cam.camera->fieldOfView), 1.6f, cam.camera->zNear, cam.camera->zFar);
  for (float pitch = 0.15f; pitch <= 1.45f; pitch += 0.05f) {
    for (float yaw = 0.0f; yaw < 6.28f; yaw += 0.5f) {
      const glm::vec3 focus(0.0f, 1.1f, 0.0f);
      const glm::vec3 eye = focus + CameraRig::closest * glm::vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                                                   std::cos(yaw) * std::cos(pitch));
      const glm::mat4 clip = proj * glm::lookAt(eye, focus, glm::vec3(0.0f, 1.0f, 0.0f));
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
        const glm::vec4 p = clip * glm::vec4(c, 1.0f);
        ASSERT_GT(p.w, cam.camera->zNear) << "pitch " << pitch;
        EXPECT_LE(std::abs(p.x / p.w), 1.0f) << "pitch " << pitch << " yaw " << yaw;
        EXPECT_LE(std::abs(p.y / p.w), 1.0f) << "pitch " << pitch << " yaw " << yaw;
      }
    }
  }
}

}  // namespace
