#include "camera/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "collision/CollisionWorld.h"
#include "engine/scene/Bounds.h"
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
// within half a second, and landing 5 m higher (thrown up there, with the camera zoomed out so
// far that the doll stays well in the picture the while) as well, though the easing alone would
// lift it there in great leaps; in a jump it stays behind.
TEST(CameraRig, OnTheGroundTheFocusRisesSmoothlyAndKeepsOutOfTheHill) {
  struct Case {
    std::string what;
    float speed, jump;  // metres a second up the slope, metres up at the start
    float dist = CameraRig::playDist;
  } cases[] = {
      {"running up a steep slope", 9.0f, 0.0f},
      {"landing on a high ledge", 0.0f, 2.85f},
      {"landing far higher, zoomed out", 0.0f, 5.0f, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld w;
    CameraRig& cam = *w.game.cam;
    w.player.grounded = true;
    cam.dist = c.dist;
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
      if (c.jump == 0.0f) {
        EXPECT_TRUE(above) << "step " << i;
      }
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

// A case of a box in the scenery: its centre and half size.
struct BoxCase {
  std::string what;
  glm::vec3 at, half;
};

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
  const BoxCase cases[] = {
      {"2 before a block 8 high", {0.0f, 4.0f, 4.5f}, {5.0f, 4.0f, 2.5f}},
      {"1.2 before a block 12 high", {0.0f, 6.0f, 3.7f}, {5.0f, 6.0f, 2.5f}},
      {"1.2 before a tower 10 high", {0.0f, 5.0f, 4.2f}, {3.0f, 5.0f, 3.0f}},
  };
  constexpr float dt = 1.0f / 60.0f;
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld w;
    w.floor();
    auto block = w.box(c.at, c.half);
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

// How far the eye is from the focus.
float armOf(const CameraRig& cam) { return glm::distance(cam.node->position(), cam.focus); }

// The doll put on the ground at p, the rig moved there as an arrival does.
void arrive(PlayWorld& w, glm::vec3 p, float yaw = 0.0f) {
  w.player.place(p, 0.0f);
  w.player.grounded = true;
  w.game.cam->snap(p, yaw);
}

// The doll walks past a tall pillar standing 5 m behind it, across the arm: one 2.4 m across
// is thin, so the eye keeps its full distance beyond it (the renderer shows the doll through);
// one 3.5 m across, just over what is seen through, brings the eye in front of it while it
// stands between, never with any of it between the eye and the doll, and out again after.
TEST(CameraRig, APillarJustOverTheThinLimitBringsTheEyeInFrontOfIt) {
  struct Case {
    float across;
    bool seenThrough;
  } cases[] = {{2.4f, true}, {3.5f, false}};
  constexpr float dt = 1.0f / 60.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.across);
    PlayWorld w;
    w.floor();
    const float r = 0.5f * c.across;
    w.game.world->add(std::make_shared<Collider>(Collider::Shape::cylinder(r, 6.0f),
                                                 glm::translate(glm::mat4(1.0f), {0.0f, 6.0f, 5.0f + r})));
    arrive(w, {-6.0f, 0.0f, 0.0f});
    CameraRig& cam = *w.game.cam;
    float nearest = 1e9f, crossed = 0.0f;
    for (int i = 0; i < 360; ++i) {
      w.player.pos.x = std::min(w.player.pos.x + 3.0f * dt, 6.0f);
      cam.update(dt, w.player, InputFrame{});
      const glm::vec3 eye = cam.node->position();
      ASSERT_FALSE(inside(*w.game.world, eye, cam.camera->zNear)) << "frame " << i;
      const float solid = longestSolid(*w.game.world, cam.focus, eye);
      crossed = std::max(crossed, solid);
      nearest = std::min(nearest, armOf(cam));
      if (!c.seenThrough) {
        EXPECT_LT(solid, 0.01f) << "frame " << i;
      }
    }
    if (c.seenThrough) {
      EXPECT_GT(crossed, 1.0f);
      EXPECT_NEAR(nearest, cam.dist, 1e-3f);
    } else {
      EXPECT_LT(nearest, 5.7f);  // where the pillar's face meets the arm
      EXPECT_GE(nearest, CameraRig::closest - 1e-3f);
    }
    EXPECT_NEAR(armOf(cam), cam.dist, 1e-3f);  // out again once past
  }
}

// The doll runs past a thick post 4 m across standing behind it, at full speed and at a walk: the
// eye comes in front of the post while it stands between (none of it between the eye and the
// doll) and goes out again after, and between two frames of 1/60 s its offset from the focus
// never changes by more than a metre, the post's edge crossing the arm included.
TEST(CameraRig, ThickSceneryCrossingTheArmBringsTheEyeInAheadOfIt) {
  constexpr float dt = 1.0f / 60.0f;
  for (const float speed : {7.0f, 3.0f}) {
    SCOPED_TRACE(speed);
    PlayWorld w;
    w.floor();
    w.game.world->add(std::make_shared<Collider>(Collider::Shape::box({2.0f, 6.0f, 2.0f}),
                                                 glm::translate(glm::mat4(1.0f), {0.0f, 6.0f, 6.5f})));
    arrive(w, {-12.0f, 0.0f, 0.0f});
    CameraRig& cam = *w.game.cam;
    glm::vec3 offset = cam.node->position() - cam.focus;
    float nearest = 1e9f, widest = 0.0f;
    for (int i = 0; i * dt * speed < 24.0f + 2.0f * speed; ++i) {
      w.player.pos.x = std::min(w.player.pos.x + speed * dt, 12.0f);
      cam.update(0.5f * dt, w.player, InputFrame{});
      cam.update(0.5f * dt, w.player, InputFrame{});
      const glm::vec3 eye = cam.node->position();
      ASSERT_FALSE(inside(*w.game.world, eye, cam.camera->zNear)) << "frame " << i;
      EXPECT_LT(longestSolid(*w.game.world, cam.focus, eye), 0.01f) << "frame " << i;
      widest = std::max(widest, glm::distance(eye - cam.focus, offset));
      offset = eye - cam.focus;
      nearest = std::min(nearest, armOf(cam));
    }
    EXPECT_LE(widest, 1.0f);
    EXPECT_LT(nearest, 5.0f);  // in front of the post's near face
    EXPECT_NEAR(armOf(cam), cam.dist, 1e-3f);
  }
}

// A board 1.8 thick (thin) hangs above and behind the doll, which walks back under it and forth
// again: the board's stretch on the arm, clipped at its far end while the doll is back, grows
// again to about 5 m, over the 4 m that is seen through. Once the eye is beyond the board it
// stays there: the arm never jumps in and out by over a metre between two frames.
TEST(CameraRig, AThinPieceSeenThroughStaysSeenThroughAsItsStretchGrows) {
  PlayWorld w;
  w.floor();
  w.box({0.0f, 4.5f, 9.2f}, {4.0f, 0.9f, 3.0f});
  arrive(w, {0.0f, 0.0f, -1.5f});
  CameraRig& cam = *w.game.cam;
  constexpr float dt = 1.0f / 60.0f;
  float last = armOf(cam), widest = 0.0f, crossed = 0.0f;
  bool beyond = false;
  for (int i = 0; i < 480; ++i) {
    const double t = i * dt;
    w.player.pos.z = static_cast<float>(-1.5 + 3.0 * (t < 4.0 ? std::min(t, 1.0) : std::max(5.0 - t, 0.0)));
    cam.update(dt, w.player, InputFrame{});
    const float now = armOf(cam);
    const float solid = longestSolid(*w.game.world, cam.focus, cam.node->position());

    if (solid > 0.1f) beyond = true;
    if (beyond) {
      widest = std::max(widest, std::abs(now - last));
      crossed = std::max(crossed, solid);
    }
    last = now;
  }
  EXPECT_TRUE(beyond);
  EXPECT_GT(crossed, 3.0f);  // the board's whole thickness along the arm, seen through
  EXPECT_LT(widest, 1.0f);
}

// A snap (an arrival, a respawn) with a wall right behind the doll puts the eye clear of it at
// once: before the first step is drawn the eye is out of the wall with none of it between the
// eye and the doll, and the steps after do not move it.
TEST(CameraRig, ASnapBesideAWallIsClearFromTheFirstFrame) {
  const BoxCase cases[] = {
      {"a tall wall 0.8 behind", {0.0f, 4.0f, 2.8f}, {6.0f, 4.0f, 2.0f}},
      {"a low wall 0.5 behind", {0.0f, 1.6f, 2.5f}, {6.0f, 1.6f, 2.0f}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayWorld w;
    w.floor();
    w.box(c.at, c.half);
    arrive(w, {0.0f, 0.0f, 0.0f});
    CameraRig& cam = *w.game.cam;
    const glm::vec3 first = cam.node->position();
    EXPECT_FALSE(inside(*w.game.world, first, cam.camera->zNear));
    EXPECT_LT(longestSolid(*w.game.world, cam.focus, first), 0.01f);
    EXPECT_GE(armOf(cam), CameraRig::closest - 1e-3f);
    for (int i = 0; i < 6; ++i) cam.update(step120, w.player, InputFrame{});
    EXPECT_LT(glm::distance(cam.node->position(), first), 0.05f);
  }
}

// Zooming out from the full arm in the open, the eye is at the new distance on the next update.
TEST(CameraRig, AZoomOutFromTheFullArmTakesTheEyeOutAtOnce) {
  PlayWorld w;
  w.floor();
  arrive(w, {0.0f, 0.0f, 0.0f}, 0.6f);
  CameraRig& cam = *w.game.cam;
  InputFrame out;
  out.zoom = -4.0f;
  cam.update(step120, w.player, out);
  EXPECT_FLOAT_EQ(cam.dist, CameraRig::playDist + 4.0f);
  EXPECT_NEAR(armOf(cam), cam.dist, 1e-3f);
}

// Where the eye's place comes to be inside a thick slab (one set up across it), nearer the
// slab's face towards the doll than its far face, the eye comes to that near face on the next
// update, not through to the far one.
TEST(CameraRig, AnEyeInsideAThickSlabGoesToItsNearerFace) {
  PlayWorld w;
  w.floor();
  arrive(w, {0.0f, 0.0f, 0.0f});
  CameraRig& cam = *w.game.cam;
  const glm::vec3 dir = glm::normalize(cam.node->position() - cam.focus);
  // The slab 4 thick along z, its near face 1 before the eye and its far face 3 beyond.
  const float face = (cam.dist - 1.0f) * dir.z;
  w.box({0.0f, 10.0f, face + 2.0f}, {8.0f, 10.0f, 2.0f});
  cam.update(step120, w.player, InputFrame{});
  const glm::vec3 eye = cam.node->position();
  EXPECT_FALSE(inside(*w.game.world, eye, cam.camera->zNear));
  EXPECT_LT(longestSolid(*w.game.world, cam.focus, eye), 0.01f);
  EXPECT_LT(eye.z, face);
  EXPECT_GT(eye.z, face - 1.0f);
  EXPECT_NEAR(glm::dot(glm::normalize(eye - cam.focus), dir), 1.0f, 1e-4f);  // on its arm
}

// The camera in time: the doll going through moves the rig makes on its own (landing on a high
// ledge, backing up to a thick block until the arm rises over it, walking past a thick pillar),
// drawn at 30, 60 and 144 frames a second with the sub-steps the frame clock takes. On every
// frame the focus rises by at most 18 m/s and the view turns by at most 12 degrees at 60 frames
// a second (in proportion at the others); and the three take the same path: at every sixth of a
// second the eye and the focus are where they are at 60.
TEST(CameraRig, TheCameraTakesTheSamePathAtEveryFrameRate) {
  struct Case {
    std::string what;
    std::function<void(PlayWorld&)> build;
    std::function<glm::vec3(double t)> doll;
  } cases[] = {
      {"landing on a high ledge", [](PlayWorld&) {},
       [](double t) { return glm::vec3(0.0f, t < 0.5 ? 0.0f : 2.85f, 0.0f); }},
      {"backing up to a thick block",
       [](PlayWorld& w) {
         w.box({0.0f, 4.0f, 4.5f}, {5.0f, 4.0f, 2.5f});
       },
       [](double t) { return glm::vec3(0.0f, 0.0f, std::min(-8.0f + 4.0f * static_cast<float>(t), 0.0f)); }},
      {"walking past a thick pillar",
       [](PlayWorld& w) {
         w.game.world->add(std::make_shared<Collider>(Collider::Shape::cylinder(1.75f, 6.0f),
                                                      glm::translate(glm::mat4(1.0f), {0.0f, 6.0f, 6.75f})));
       },
       [](double t) { return glm::vec3(std::min(-6.0f + 3.0f * static_cast<float>(t), 6.0f), 0.0f, 0.0f); }},
  };
  constexpr double seconds = 4.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<int, std::vector<std::pair<glm::vec3, glm::vec3>>> paths;  // per rate, eye and focus
    for (const int hz : {30, 60, 144}) {
      SCOPED_TRACE(hz);
      PlayWorld w;
      w.floor();
      c.build(w);
      arrive(w, c.doll(0.0));
      CameraRig& cam = *w.game.cam;
      const double frame = 1.0 / hz;
      const int subs = Game::subSteps(frame);
      std::optional<glm::vec3> view;
      for (int i = 1; i <= static_cast<int>(seconds * hz); ++i) {
        const float rose = cam.focus.y;
        for (int s = 1; s <= subs; ++s) {
          w.player.pos = c.doll((i - 1 + static_cast<double>(s) / subs) * frame);
          cam.update(static_cast<float>(frame / subs), w.player, InputFrame{});
        }
        EXPECT_LE(cam.focus.y - rose, static_cast<float>(18.0 * frame)) << "frame " << i;
        const glm::vec3 look = glm::normalize(cam.focus - cam.node->position());
        if (view) {
          const float turn = std::acos(std::clamp(glm::dot(look, *view), -1.0f, 1.0f));
          EXPECT_LE(turn, static_cast<float>(glm::radians(12.0) * 60.0 * frame)) << "frame " << i;
        }
        view = look;
        if (i % (hz / 6) == 0 || (hz == 144 && i % 24 == 0)) paths[hz].emplace_back(cam.node->position(), cam.focus);
      }
    }
    for (const int hz : {30, 144}) {
      ASSERT_EQ(paths[hz].size(), paths[60].size());
      for (std::size_t k = 0; k < paths[60].size(); ++k) {
        EXPECT_LT(glm::distance(paths[hz][k].first, paths[60][k].first), 0.2f) << hz << " at " << k / 6.0 << " s";
        EXPECT_LT(glm::distance(paths[hz][k].second, paths[60][k].second), 0.05f) << hz << " at " << k / 6.0 << " s";
      }
    }
  }
}

// A wrong input leaves the camera where it was: a doll nowhere (not a number), a step of no
// time, a step back in time or not a number, a snap to nowhere. A zero radius of the clearance
// samples the way as a line.
TEST(CameraRig, AWrongInputLeavesTheCameraWhereItWas) {
  PlayWorld w;
  w.floor();
  w.box({0.0f, 4.0f, 4.5f}, {5.0f, 4.0f, 2.5f});
  arrive(w, {0.0f, 0.0f, 1.0f});
  CameraRig& cam = *w.game.cam;
  for (int i = 0; i < 30; ++i) cam.update(step120, w.player, InputFrame{});
  const glm::vec3 eye = cam.node->position(), focus = cam.focus;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const glm::vec3 at = w.player.pos;
  w.player.pos = {nan, 0.0f, 0.0f};
  cam.update(step120, w.player, InputFrame{});
  cam.snap(w.player.pos, 0.0f);
  cam.snap(at, nan);
  w.player.pos = at;
  for (const float dt : {0.0f, -step120, nan}) cam.update(dt, w.player, InputFrame{});
  EXPECT_EQ(cam.node->position(), eye);
  EXPECT_EQ(cam.focus, focus);

  std::vector<Touch> touches;
  w.game.world->clearance(focus, glm::normalize(eye - focus), 20.0f, 0.0f, touches);
  ASSERT_FALSE(touches.empty());
  w.game.world->clearance(focus, glm::vec3(nan), 20.0f, 0.3f, touches);
  EXPECT_TRUE(touches.empty());
}

}  // namespace

// The doll drops from 8 m up into a pit beside a deep block whose face stands 2 to 4 m behind it,
// the arm low, middling or high, falling faster and faster to its fastest: the eye, at first above
// the block, must come in front of its face or rise over it before the block is inside the eye.
// Foreseen from the way the focus is falling, it does so within 2.5 m between two frames of
// 1/60 s (it came in by 7 m in one frame when it looked no further than 5 m from the focus and
// never rose ahead), and the eye is never inside the block.
TEST(CameraRig, AFallPastADeepBlockBehindBringsTheEyeInAheadOfIt) {
  constexpr float dt = 1.0f / 60.0f;
  for (const float top : {2.0f, 0.0f, -4.0f})
    for (const float pitch : {0.3f, 0.5f, 0.8f})
      for (const float face : {2.0f, 3.0f, 4.0f}) {
        SCOPED_TRACE(testing::Message() << "top " << top << ", pitch " << pitch << ", face " << face);
        PlayWorld w;
        w.box({0.0f, top - 10.0f, face + 10.0f}, {8.0f, 10.0f, 10.0f});
        arrive(w, {0.0f, 8.0f, 0.0f});
        w.player.grounded = false;
        CameraRig& cam = *w.game.cam;
        cam.pitch = pitch;
        float fall = 0.0f;
        glm::vec3 offset = cam.node->position() - cam.focus;
        float widest = 0.0f;
        for (int i = 0; i < 150; ++i) {
          fall = std::max(fall - 32.0f * dt, -26.0f);
          w.player.pos.y += fall * dt;
          cam.update(0.5f * dt, w.player, InputFrame{});
          cam.update(0.5f * dt, w.player, InputFrame{});
          const glm::vec3 eye = cam.node->position();
          ASSERT_FALSE(inside(*w.game.world, eye, cam.camera->zNear)) << "frame " << i;
          if (i > 0) widest = std::max(widest, glm::distance(eye - cam.focus, offset));
          offset = eye - cam.focus;
        }
        EXPECT_LE(widest, 2.5f);
      }
}

// A thick gate 8 m high shuts 1.6 m behind the doll while the eye stands in front of a wall 5 m
// behind it: the eye has no room left below the gate and the arm, short there, must rise over it
// at once. However short the arm (its swing alone would let the view turn by 15 degrees a frame
// here), the rise turns the view by at most 9 radians a second, at 30, 60 and 144 frames a second,
// the eye never inside either; and it does get above the gate.
TEST(CameraRig, AnUrgentRiseAtAShortArmTurnsTheViewAtABoundedRate) {
  for (const int hz : {30, 60, 144}) {
    SCOPED_TRACE(hz);
    PlayWorld w;
    w.floor();
    w.box({0.0f, 6.0f, 7.0f}, {6.0f, 6.0f, 2.0f});
    auto gate = w.box({0.0f, 4.0f, 3.2f}, {6.0f, 4.0f, 1.6f});
    gate->enabled = false;
    arrive(w, {0.0f, 0.0f, 0.0f});
    CameraRig& cam = *w.game.cam;
    const double frame = 1.0 / hz;
    const int subs = Game::subSteps(frame);
    glm::vec3 view = glm::normalize(cam.focus - cam.node->position());
    float widest = 0.0f;
    for (int i = 1; i <= 2 * hz; ++i) {
      gate->enabled = i >= hz / 2;
      for (int s = 1; s <= subs; ++s) cam.update(static_cast<float>(frame / subs), w.player, InputFrame{});
      const glm::vec3 eye = cam.node->position();
      ASSERT_FALSE(inside(*w.game.world, eye, cam.camera->zNear)) << "frame " << i;
      const glm::vec3 look = glm::normalize(cam.focus - eye);
      const float turn = std::acos(std::clamp(glm::dot(look, view), -1.0f, 1.0f));
      widest = std::max(widest, turn / static_cast<float>(frame));
      view = look;
    }
    EXPECT_LE(widest, 9.0f * 1.001f);
    EXPECT_GT(widest, 8.0f);  // the rise was urgent
    EXPECT_GT(cam.node->position().y, 8.0f);
  }
}

// A wall behind the doll brings the eye in to 4.2 m; the doll jumping 2.6 m high there, trailed
// by the focus, would come within 3.8 m of the eye: the focus follows it up so far that it stays
// 4.2 m off.
TEST(CameraRig, ADollJumpingOverAShortArmKeepsOffTheEye) {
  PlayWorld w;
  w.floor();
  w.box({0.0f, 5.0f, 4.6f * std::cos(CameraRig::playPitch) + 2.5f}, {6.0f, 5.0f, 2.5f});
  arrive(w, {0.0f, 0.0f, 0.0f});
  CameraRig& cam = *w.game.cam;
  for (int i = 0; i < 120; ++i) cam.update(step120, w.player, InputFrame{});
  ASSERT_LT(cam.arm, 4.5f);
  w.player.grounded = false;
  float nearest = INFINITY;
  for (int i = 1; i <= 96; ++i) {
    const float u = 2.0f * static_cast<float>(i) * step120 / 0.8f - 1.0f;
    w.player.pos.y = 2.6f * (1.0f - u * u);
    cam.update(step120, w.player, InputFrame{});
    nearest = std::min(nearest, glm::distance(cam.node->position(), w.player.center()));
  }
  EXPECT_GT(nearest, 4.15f);
}

// Where a point stands in the camera's picture, up the picture from its middle (1 at the top
// edge), in a 16:10 picture.
float upThePicture(const CameraRig& cam, glm::vec3 p) {
  const glm::mat4 proj = glm::perspective(glm::radians(cam.camera->fieldOfView), 1.6f, 0.1f, 700.0f);
  const glm::vec4 c = proj * glm::inverse(cam.node->worldTransform()) * glm::vec4(p, 1.0f);
  return c.y / c.w;
}

// Thrown 18 m up by a bouncer onto a ledge 16 m high, the doll is held in the picture by the
// focus following it up, and the eased height is raised with it: landing, the focus eases on from
// there rather than sinking back towards where the doll left, which would take the doll's middle
// up to a third of the way to the picture's top.
TEST(CameraRig, ThrownOntoAHighLedgeTheFocusEasesOnFromWhereTheBoundHeldIt) {
  for (const int hz : {30, 60, 144}) {
    SCOPED_TRACE(hz);
    PlayWorld w;
    w.floor();
    w.box({0.0f, 8.0f, -7.0f}, {4.0f, 8.0f, 4.0f});
    arrive(w, {0.0f, 0.0f, 0.0f});
    CameraRig& cam = *w.game.cam;
    const float dt = 1.0f / static_cast<float>(hz);
    glm::vec3 vel(0.0f, 34.0f, -4.0f);
    w.player.grounded = false;
    float highest = -1.0f, landedHigh = -1.0f, landedAt = -1.0f;
    for (int i = 1; i <= 3 * hz; ++i) {
      if (!w.player.grounded) {
        w.player.pos += vel * dt;
        vel.y -= 32.0f * dt;
        if (vel.y < 0.0f && w.player.pos.y <= 16.0f && w.player.pos.z < -3.0f) {
          w.player.pos.y = 16.0f;
          w.player.grounded = true;
          landedAt = static_cast<float>(i) * dt;
        }
      }
      cam.update(dt, w.player, InputFrame{});
      const float up = upThePicture(cam, w.player.center());
      highest = std::max(highest, up);
      if (w.player.grounded) landedHigh = std::max(landedHigh, up);
    }
    ASSERT_GT(landedAt, 0.0f);
    EXPECT_LT(highest, 0.9f);
    EXPECT_LE(landedHigh, 0.2f);
  }
}

// Turning the view round a doll that stands against a tall tower with a lantern over it (posts and
// a roof of discs, as on the beach): no rise leaves the eye room before the tower, so it stays out
// beyond it, seen through, and never rises into the lantern to come in from its roof at once. Its
// offset from the focus, the turn taken out, moves less than a metre a frame at 60 frames a second.
TEST(CameraRig, TurningAgainstATowerTheEyeStaysOutOfItsLantern) {
  PlayWorld w;
  w.floor();
  const glm::vec3 axis{0.0f, 0.0f, -3.4f};
  auto add = [&](Collider::Shape shape, glm::vec3 at) {
    w.game.world->add(std::make_shared<Collider>(shape, glm::translate(glm::mat4(1.0f), axis + at)));
  };
  add(Collider::Shape::cylinder(3.0f, 7.0f), {0.0f, 7.0f, 0.0f});
  for (int k = 0; k < 4; ++k) {
    const float b = 0.7853981f + 1.5707963f * static_cast<float>(k);
    add(Collider::Shape::cylinder(0.18f, 2.3f), {2.7f * std::cos(b), 16.3f, 2.7f * std::sin(b)});
  }
  for (int k = 0; k < 4; ++k) {
    const float f = (static_cast<float>(k) + 0.5f) / 4.0f;
    add(Collider::Shape::cylinder(3.3f - 3.1f * f, 0.275f), {0.0f, 18.5f + 2.2f * f, 0.0f});
  }
  arrive(w, {0.0f, 0.0f, 0.0f}, 3.14159265f);
  CameraRig& cam = *w.game.cam;
  constexpr float dt = 1.0f / 60.0f;
  InputFrame turn;
  turn.camRate = {2.2f, 0.0f};
  glm::vec3 last = cam.node->position() - cam.focus;
  float lastYaw = cam.yaw, widest = 0.0f;
  for (int i = 0; i < 360; ++i) {
    cam.update(dt, w.player, turn);
    const glm::vec3 eye = cam.node->position();
    ASSERT_FALSE(inside(*w.game.world, eye, cam.camera->zNear)) << "frame " << i;
    const glm::vec3 off = eye - cam.focus;
    const float a = cam.yaw - lastYaw, c = std::cos(a), s = std::sin(a);
    const glm::vec3 turned(c * last.x + s * last.z, last.y, -s * last.x + c * last.z);
    widest = std::max(widest, glm::distance(off, turned));
    last = off;
    lastYaw = cam.yaw;
  }
  EXPECT_LT(widest, 1.0f);
}
