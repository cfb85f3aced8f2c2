// The game hands the doll's place to the renderer each frame, so scenery between the eye and the
// doll is drawn see-through around it, and nothing is cut where no doll is to be kept in sight.

#include <algorithm>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/Cloud.h"
#include "actors/CrackedRock.h"
#include "camera/CameraRig.h"
#include "player/Player.h"
#include "doll/Doll.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "tests/game/GameRun.h"
#include "tests/support/Frames.h"

using gamerun::GameRun;

namespace {

constexpr int width = 400, height = 250;

// Where a point of the world lands in a frame of the game's camera, rows top down.
glm::vec2 onScreen(const Game& game, glm::vec3 p) {
  const eng::Camera& c = *game.cam->camera;
  const glm::mat4 clip = glm::perspective(glm::radians(c.fieldOfView), float(width) / float(height), c.zNear, c.zFar) *
                         glm::inverse(game.cam->node->worldTransform());
  const glm::vec4 q = clip * glm::vec4(p, 1.0f);
  return {(q.x / q.w * 0.5f + 0.5f) * float(width), (0.5f - q.y / q.w * 0.5f) * float(height)};
}

// Hue in degrees of an sRGB colour, which light and shade change far less than its brightness.
float hue(glm::vec3 c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  if (hi - lo < 1e-3f) return 0.0f;
  float h = hi == c.r   ? (c.g - c.b) / (hi - lo)
            : hi == c.g ? 2.0f + (c.b - c.r) / (hi - lo)
                        : 4.0f + (c.r - c.g) / (hi - lo);
  h *= 60.0f;
  return h < 0.0f ? h + 360.0f : h;
}

glm::vec3 rgb(std::uint32_t c) { return {float((c >> 16) & 0xFF), float((c >> 8) & 0xFF), float(c & 0xFF)}; }

float hueApart(glm::vec3 a, glm::vec3 b) {
  const float d = std::abs(hue(a) - hue(b));
  return std::min(d, 360.0f - d);
}

// The share of two frames' pixels whose colours lie more than apart (summed over the channels) apart.
float changed(const eng::Image& a, const eng::Image& b, int apart) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    int d = 0;
    for (std::size_t c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    n += d > apart;
  }
  return float(n) / float(a.rgba.size() / 4);
}

}  // namespace

// Seen from high above, playa's first beach umbrella stands over the doll: drawn as the game hands
// it the doll's place, the doll's colour shows where the doll is, and the canopy beside it stays;
// the same frame without that place shows the canopy over the doll.
TEST(SeeThroughScenery, TheDollShowsThroughTheBeachUmbrellaOverIt) {
  GameRun run({"--play", "--world", "playa", "--pos", "3.0,0.7,3.4", "--yaw", "0", "--pitch", "60"});
  run.frames(30);
  Game& game = run.game;
  ASSERT_TRUE(game.player->grounded);
  ASSERT_TRUE(game.scene->seeThroughSpot);
  eng::FrameContent content;
  content.scene = game.scene.get();
  content.pointOfView = game.cam->node.get();
  const eng::Image seen = renderFrame(content, width, height);
  ASSERT_FALSE(seen.empty());
  game.scene->seeThroughSpot.reset();
  const eng::Image covered = renderFrame(content, width, height);

  const glm::vec3 body = rgb(game.player->doll->look.color(DollLook::Part::cuerpo));
  const glm::vec3 canopy = rgb(0xFF5D73);
  const glm::vec2 doll = onScreen(game, game.player->node->worldBoundingBox().center());
  // A point of the canopy's slope 1.2 to the doll's side, beyond the cut's rim.
  const glm::vec2 side = onScreen(game, {4.2f, 2.27f, 4.78f});
  EXPECT_LT(hueApart(pixelAt(seen, doll), body), 12.0f);
  EXPECT_LT(hueApart(pixelAt(covered, doll), canopy), 12.0f);
  EXPECT_LT(hueApart(pixelAt(seen, side), canopy), 12.0f);
  EXPECT_LT(hueApart(pixelAt(covered, side), canopy), 12.0f);
}

// On the title, and while the doll is gone after a fall, there is no doll to keep in sight.
TEST(SeeThroughScenery, NothingIsCutWhereNoDollIsShown) {
  GameRun title({"--mute"});
  title.frames(10);
  ASSERT_EQ(title.game.state(), Game::State::title);
  EXPECT_FALSE(title.game.scene->seeThroughSpot);

  GameRun run({"--play", "--world", "bosque"});
  run.frames(10);
  const auto spot = run.game.scene->seeThroughSpot;
  ASSERT_TRUE(spot);
  const eng::Bounds doll = run.game.player->node->worldBoundingBox();
  EXPECT_LT(glm::distance(spot->centre, doll.center()), 1e-4f);
  run.game.player->pos.y = run.game.level->killY - 1.0f;
  ASSERT_TRUE(run.until([&] { return run.game.respawnT > 0.0f; }, 2.0));
  run.frame();
  EXPECT_FALSE(run.game.scene->seeThroughSpot);
}

// Jumping, the doll's arms and legs swing out and in: the cut round it grows and shrinks at a
// pace bounded per second of game time, the same at 30 and 60 frames a second, and still comes
// to the doll's size; the scenery round the eye is cleared in every frame of play.
TEST(SeeThroughScenery, TheCutRoundTheDollChangesSizeAtABoundedPaceWhileItJumps) {
  for (const double fps : {60.0, 30.0}) {
    SCOPED_TRACE(fps);
    GameRun run({"--play", "--world", "pradera", "--script", "0.5-0.9:space;1.6-2.0:space;2.7-3.1:space"});
    float fastest = 0.0f, widest = 0.0f, smallest = 1e9f;
    std::optional<float> last;
    for (double t = 0.0; t < 4.0; t += 1.0 / fps) {
      run.frame(1.0 / fps);
      const auto spot = run.game.scene->seeThroughSpot;
      ASSERT_TRUE(spot);
      EXPECT_GE(spot->clearing, 2.0f);
      if (last) fastest = std::max(fastest, std::abs(spot->radius - *last) * static_cast<float>(fps));
      last = spot->radius;
      const glm::vec3 size = run.game.player->node->worldBoundingBox().size();
      const float half = 0.5f * std::max({size.x, size.y, size.z});
      widest = std::max(widest, half);
      smallest = std::min(smallest, half);
    }
    EXPECT_GT(widest - smallest, 0.05f) << "the pose changed the doll's size";
    EXPECT_LE(fastest, 1.0f + 1e-3f);
    // Standing again, the cut comes to the doll's size.
    run.frames(static_cast<int>(fps));
    const glm::vec3 size = run.game.player->node->worldBoundingBox().size();
    EXPECT_NEAR(run.game.scene->seeThroughSpot->radius, 0.5f * std::max({size.x, size.y, size.z}), 0.01f);
  }
}

// Where the route walker found the eye right before a sandy mound on oasis's first island, the
// mound filled the picture but for the hole round the doll. What is drawn within 2 m of the eye
// shows where the picture changes once the camera's near plane is put 2 m out: cleared round the
// eye, the mound leaves the picture to the island and the doll (and to a coin that floats there,
// no scenery).
TEST(SeeThroughScenery, SceneryRightBeforeTheEyeLeavesThePictureOpen) {
  GameRun run({"--play", "--world", "oasis", "--pos", "1.32,5.07,-151.47"});
  run.frames(30);
  Game& game = run.game;
  game.cam->node->setPosition({-0.53f, 11.10f, -159.42f});
  game.cam->node->lookAt(game.player->pos + glm::vec3(0.0f, 1.1f, 0.0f));
  eng::FrameContent content;
  content.scene = game.scene.get();
  content.pointOfView = game.cam->node.get();
  const auto nearShare = [&] {
    const float zNear = game.cam->camera->zNear;
    const eng::Image all = renderFrame(content, width, height);
    game.cam->camera->zNear = 2.0f;
    const eng::Image beyond = renderFrame(content, width, height);
    game.cam->camera->zNear = zNear;
    return changed(all, beyond, 60);
  };
  ASSERT_TRUE(game.scene->seeThroughSpot);
  const float cleared = nearShare();
  game.scene->seeThroughSpot->clearing = 0.0f;
  const float kept = nearShare();
  EXPECT_GT(kept, 0.5f) << "the mound before the eye, not cleared";
  EXPECT_LT(cleared, 0.1f);
}

namespace {

// The share of the picture the node covers in a small frame of the game's: where the frame
// changes once it is hidden.
float coverOf(Game& game, eng::Node& node) {
  constexpr int w = 160, h = 100;
  eng::FrameContent content;
  content.scene = game.scene.get();
  content.pointOfView = game.cam->node.get();
  const eng::Image all = renderFrame(content, w, h);
  node.hidden = true;
  const eng::Image without = renderFrame(content, w, h);
  node.hidden = false;
  return changed(all, without, 30);
}

// Whether the frame k of a run at fps is one looked at: about one a thirtieth of a second.
bool lookedAt(int k, int fps) { return k % std::max(1, (fps + 15) / 30) == 0; }

template <class T>
std::shared_ptr<Actor> nearest(const Game& game, glm::vec3 p) {
  std::shared_ptr<Actor> best;
  for (const auto& a : game.level->actors)
    if (std::dynamic_pointer_cast<T>(a) &&
        (!best || glm::distance(a->node->worldPosition(), p) < glm::distance(best->node->worldPosition(), p)))
      best = a;
  return best;
}

}  // namespace

// Turning round on nieve's first slope the eye passes through a drifting cloud, its middle 2.4 m
// away: the cloud filled the picture white and hid the doll. Cleared round the eye, it leaves the
// doll in sight as before it came, at every rate of frames.
TEST(SeeThroughScenery, ACloudBeforeTheEyeLeavesThePictureOpen) {
  for (const int fps : {30, 60, 144}) {
    SCOPED_TRACE(fps);
    GameRun run({"--play", "--world", "nieve", "--pos", "14.6,3,-39.8", "--yaw", "180", "--script",
                 "0.5-5.5:e;1-4:d"});
    std::optional<float> first;  // the doll's share before the cloud comes near
    float least = 1.0f, nearest = 1e9f;
    for (int k = 1; k <= fps; ++k) {
      run.frame(1.0 / fps);
      const double t = double(k) / fps;
      if (t < 0.8 || t > 0.98 || !lookedAt(k, fps)) continue;
      const glm::vec3 eye = run.game.cam->node->worldPosition();
      const auto cloud = ::nearest<Cloud>(run.game, eye);
      ASSERT_TRUE(cloud);
      nearest = std::min(nearest, glm::distance(cloud->node->worldPosition(), eye));
      const float doll = coverOf(run.game, *run.game.player->node);
      if (!first) first = doll;
      least = std::min(least, doll);
    }
    EXPECT_LT(nearest, 3.0f);  // the eye does come up to the cloud
    ASSERT_TRUE(first);
    EXPECT_GT(*first, 0.005f);
    EXPECT_GE(least, 0.6f * *first);
  }
}

// The eye coming up to tormenta's big rock from beyond it, the rock between it and the doll, at
// the doll's running pace (led by hand: the follow camera rises over the rock, and stays above the
// ledge when the doll falls off it): the rock thins out over several frames, never losing more
// than an eighth of the picture in a thirtieth of a second, and is all but gone once the eye is
// within 2 m.
TEST(SeeThroughScenery, WhatTheEyeComesUpToFadesAway) {
  constexpr float pace = 7.5f;  // metres a second
  for (const int fps : {30, 60, 144}) {
    SCOPED_TRACE(fps);
    GameRun run({"--play", "--world", "tormenta", "--pos", "1.26,17.8,-199.9"});
    run.frames(10);
    const auto rock = nearest<CrackedRock>(run.game, run.game.player->pos);
    ASSERT_TRUE(rock);
    const glm::vec3 middle = run.game.player->center();
    const glm::vec3 centre = rock->node->worldPosition();
    const glm::vec3 away = glm::normalize(centre - middle + glm::vec3(0.0f, 1.0f, 0.0f));
    // Its shadow on the ledge is no part of what the eye comes up to.
    rock->node->castsShadow = false;
    std::optional<float> last;
    float most = 0.0f, widest = 0.0f, least = 1.0f;
    for (int k = 0; k <= fps * 55 / 100; ++k) {
      run.frame(1.0 / fps);
      const float gap = 6.0f - pace * static_cast<float>(k) / static_cast<float>(fps);
      run.game.cam->node->setPosition(centre + away * std::max(gap, 1.95f));
      run.game.cam->node->lookAt(middle);
      if (!lookedAt(k, fps)) continue;
      const float share = coverOf(run.game, *rock->node);
      if (last) widest = std::max(widest, *last - share);
      last = share;
      most = std::max(most, share);
      least = std::min(least, share);
    }
    EXPECT_GT(most, 0.15f);  // the rock did stand large before the eye
    EXPECT_LT(least, 0.03f);
    EXPECT_LE(widest, 0.125f);
  }
}
