// The follow camera against the scenery of a running game: it comes in front of static
// scenery instead of entering it, is exactly on its orbit where nothing is in the way, and the
// first play after the title starts at the distance of play.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

#include <gtest/gtest.h>

#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "player/Player.h"
#include "engine/scene/Camera.h"
#include "tests/game/DollOnScreen.h"
#include "tests/game/GameRun.h"

using gamerun::GameRun;

namespace {

// Where the orbit puts the camera: dist from the focus towards (sin yaw cos pitch, sin pitch, cos yaw cos pitch).
glm::vec3 onOrbit(const CameraRig& cam) {
  return cam.focus + cam.dist * glm::vec3(std::sin(cam.yaw) * std::cos(cam.pitch), std::sin(cam.pitch),
                                          std::cos(cam.yaw) * std::cos(cam.pitch));
}

bool inside(const CollisionWorld& world, glm::vec3 p, float radius) {
  for (const auto& c : world.colliders)
    if (c->enabled && c->collide(p, radius)) return true;
  return false;
}

}  // namespace

// Beside the tree of pradera's first friend, put there or walked there, the scenery behind the
// doll left the camera in its head; standing still there the doll takes at most a quarter of
// the picture, with the eye out of the tree.
TEST(CameraScenery, BesidePraderasFirstFriendsTreeTheDollStaysInView) {
  const std::vector<std::string> launches[] = {
      {"--play", "--world", "pradera", "--pos", "9.2,3.2,-57"},
      {"--play", "--world", "pradera", "--pos", "6,3.2,-52", "--script", "1-1.55:w,d;1.55-1.9:w"},
  };
  for (const auto& args : launches) {
    SCOPED_TRACE(args.back());
    GameRun run(args);
    const CameraRig& cam = *run.game.cam;
    for (int i = 0; i < 240; ++i) {
      run.frame();
      ASSERT_FALSE(inside(*run.game.world, cam.node->position(), cam.camera->zNear)) << "frame " << i;
    }
    ASSERT_TRUE(run.game.player->grounded);
    EXPECT_LT(glm::distance(run.game.player->pos, glm::vec3(9.2f, 3.2f, -57.0f)), 0.6f);
    const glm::dvec2 size{1280.0, 800.0};
    const eng::OverlayRect doll = dollOnScreen(run.game, size);
    const double left = std::max(doll.minX(), 0.0), right = std::min(doll.minX() + doll.size.x, size.x);
    const double low = std::max(doll.minY(), 0.0), high = std::min(doll.minY() + doll.size.y, size.y);
    EXPECT_GT(right, left);
    EXPECT_GT(high, low);
    EXPECT_LE((right - left) * (high - low) / (size.x * size.y), 0.25);
    EXPECT_GE(glm::distance(cam.node->position(), cam.focus), 3.5f - 1e-3f);
  }
}

// Walking to that friend the trailing focus passes the trunk so near, under the crown, that no
// rise of the arm clears it: the camera stays on its orbit, seeing the doll through the tree. On
// every frame of the walk the doll takes at most a quarter of the picture, wholly in front of
// the eye, with the eye out of the scenery and nothing solid between it and the focus longer
// than thin scenery (a trunk, a crown).
TEST(CameraScenery, WalkingPastPraderasFirstFriendsTreeTheDollStaysInViewOnEveryFrame) {
  GameRun run({"--play", "--world", "pradera", "--pos", "6,3.2,-52", "--script", "1-1.55:w,d;1.55-1.9:w"});
  const CameraRig& cam = *run.game.cam;
  const CollisionWorld& world = *run.game.world;
  const glm::dvec2 size{1280.0, 800.0};
  float crossed = 0.0f;
  for (int i = 0; i < 360; ++i) {
    run.frame();
    const glm::vec3 eye = cam.node->position();
    ASSERT_FALSE(inside(world, eye, cam.camera->zNear)) << "frame " << i;
    float solid = 0.0f;
    for (int k = 0; k <= 1000; ++k) {
      solid = inside(world, glm::mix(cam.focus, eye, 0.001f * static_cast<float>(k)), 0.0f)
                  ? solid + 0.001f * glm::distance(cam.focus, eye)
                  : 0.0f;
      crossed = std::max(crossed, solid);
      ASSERT_LT(solid, 3.0f) << "frame " << i << ", " << k / 10 << " % of the way to the eye";
    }
    const eng::Bounds b = run.game.player->node->worldBoundingBox();
    const glm::mat4 view = glm::inverse(cam.node->worldTransform());
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner((c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y, (c & 4) ? b.max.z : b.min.z);
      ASSERT_LT((view * glm::vec4(corner, 1.0f)).z, -cam.camera->zNear) << "frame " << i << ": the eye is in the doll";
    }
    const eng::OverlayRect doll = dollOnScreen(run.game, size);
    const double left = std::max(doll.minX(), 0.0), right = std::min(doll.minX() + doll.size.x, size.x);
    const double low = std::max(doll.minY(), 0.0), high = std::min(doll.minY() + doll.size.y, size.y);
    EXPECT_LE(std::max(right - left, 0.0) * std::max(high - low, 0.0) / (size.x * size.y), 0.25) << "frame " << i;
  }
  EXPECT_GT(crossed, 0.0f);  // the walk does put the tree between
}

// Walking straight past bosque's bounce mushroom, jumping on the way and falling into the water
// and back: on no frame does the view turn by more than 30 degrees but when the doll comes back
// (the camera is put behind it there), nor the eye come nearer the focus than the nearest, nor
// into the scenery; the view turns with the doll's return only by the camera's own yaw, kept.
TEST(CameraScenery, WalkingPastBosquesMushroomTheViewNeverCuts) {
  GameRun run({"--play", "--world", "bosque", "--pos", "1.6,3.0,-99.5", "--script", "0.5-2.5:w;0.9-1.5:space"});
  const CameraRig& cam = *run.game.cam;
  const Player& player = *run.game.player;
  std::optional<glm::vec3> view;
  bool wasHidden = false, fell = false;
  float widest = 0.0f;
  for (int i = 0; i < 300; ++i) {
    run.frame();
    const glm::vec3 eye = cam.node->position();
    ASSERT_FALSE(inside(*run.game.world, eye, cam.camera->zNear)) << "frame " << i;
    EXPECT_GE(glm::distance(eye, cam.focus), CameraRig::closest - 1e-3f) << "frame " << i;
    const glm::vec3 look = glm::normalize(cam.focus - eye);
    const bool back = wasHidden && !player.hidden;
    if (view && !back) {
      const float turn = std::acos(std::clamp(glm::dot(look, *view), -1.0f, 1.0f));
      widest = std::max(widest, turn);
      EXPECT_LE(turn, glm::radians(30.0f)) << "frame " << i;
    }
    view = look;
    fell = fell || player.hidden;
    wasHidden = player.hidden;
  }
  EXPECT_EQ(cam.yaw, 0.0f);
  std::cout << "widest turn of the view in a frame: " << glm::degrees(widest) << " degrees"
            << (fell ? ", with a fall" : "") << "\n";
}

// The test field's high island stands 6.6 up at (12, 11), its collider 1.2 deep: the orbit's
// point, 5 above the focus and 9.2 behind it, passes through it while the player walks beneath.
TEST(CameraScenery, WalkingUnderTheHighIslandKeepsTheEyeOutOfIt) {
  GameRun run({"--play", "--world", "prueba", "--pos", "12,0,12.5", "--yaw", "0"});
  const CameraRig& cam = *run.game.cam;
  const CollisionWorld& world = *run.game.world;
  run.game.input->keyDown(Input::Key::w, false);
  int orbitInside = 0, frames = 0;
  float pulledMost = 0.0f;
  while (run.game.player->pos.z > 1.0f && frames < 600) {
    run.frame();
    ++frames;
    const glm::vec3 eye = cam.node->position();
    ASSERT_FALSE(inside(world, eye, cam.camera->zNear))
        << "frame " << frames << " eye " << eye.x << ", " << eye.y << ", " << eye.z;
    // The camera stays on the line from the focus out along its orbit.
    const glm::vec3 out = glm::normalize(onOrbit(cam) - cam.focus);
    EXPECT_NEAR(glm::length(glm::cross(eye - cam.focus, out)), 0.0f, 1e-3f) << "frame " << frames;
    orbitInside += inside(world, onOrbit(cam), 0.0f);
    pulledMost = std::max(pulledMost, cam.dist - cam.arm);
  }
  EXPECT_LE(run.game.player->pos.z, 1.0f);
  EXPECT_GT(orbitInside, 10);  // without coming in, the eye would have been in the island
  EXPECT_GT(pulledMost, 1.0f);

  // Out in the open again it eases back to its full distance.
  run.game.input->keyUp(Input::Key::w);
  run.game.input->keyDown(Input::Key::a, false);
  ASSERT_TRUE(run.until([&] { return run.game.player->pos.x < 4.0f; }, 5.0));
  run.game.input->keyUp(Input::Key::a);
  run.frames(240);
  EXPECT_EQ(cam.arm, cam.dist);
  EXPECT_NEAR(glm::distance(cam.node->position(), onOrbit(cam)), 0.0f, 1e-4f);
}

TEST(CameraScenery, OpenGroundLeavesTheOrbitAsItIs) {
  GameRun run({"--play", "--world", "prueba"});
  const CameraRig& cam = *run.game.cam;
  auto check = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      run.frame();
      EXPECT_EQ(cam.arm, cam.dist);
      const glm::vec3 eye = cam.node->position();
      EXPECT_NEAR(glm::distance(eye, onOrbit(cam)), 0.0f, 1e-5f) << "frame " << i;
    }
  };
  run.game.input->keyDown(Input::Key::e, false);  // turning round the player
  check(90);
  run.game.input->keyUp(Input::Key::e);
  run.game.input->scrolled(3.0, false);  // zooming in
  check(2);
  EXPECT_LT(cam.dist, CameraRig::playDist);
  run.game.input->keyDown(Input::Key::d, false);  // and walking
  check(30);
  run.game.input->keyUp(Input::Key::d);
}

TEST(CameraScenery, FirstPlayAfterTheTitleIsAtThePlayDistance) {
  SaveData save;
  save.intro = true;
  save.tutorial = true;
  save.look = DollLook::dovidu;
  struct Case {
    std::vector<std::string> args;
    float dist, pitch;
  } cases[] = {
      {{"--mute"}, 10.5f, 0.5f},
      {{"--dist", "7", "--pitch", "20"}, 7.0f, 20.0f * 3.14159265f / 180.0f},  // the options' own
  };
  for (const Case& c : cases) {
    GameRun run(c.args, nullptr, &save);
    ASSERT_EQ(run.game.state(), Game::State::title);
    run.frames(40);
    EXPECT_EQ(run.game.cam->dist, 26.0f);  // the title's orbit
    run.tap(Input::Key::space);
    ASSERT_EQ(run.game.state(), Game::State::playing);
    EXPECT_EQ(run.game.cam->dist, c.dist);
    EXPECT_NEAR(run.game.cam->pitch, c.pitch, 1e-6f);
  }
}
