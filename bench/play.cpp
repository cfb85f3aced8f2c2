// One 120 Hz movement step of the player running across a level of 2,025 colliders, and one
// step of the camera following it there, keeping clear of the tiles, also hemmed in.

#include <cmath>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "core/Game.h"
#include "base/Input.h"
#include "player/Player.h"
#include "worlds/Level.h"

namespace {

// A floor of 45 x 45 tiles, each its own collider, 2 units apart.
void tiles(Game& game) {
  game.level = std::make_shared<Level>(WorldID::prueba, game.world, SaveData{});
  for (int i = 0; i < 45; ++i)
    for (int j = 0; j < 45; ++j) {
      const glm::vec3 at(-44.0f + 2.0f * i, -0.5f, -44.0f + 2.0f * j);
      game.world->add(
          std::make_shared<Collider>(Collider::Shape::box({1.0f, 0.5f, 1.0f}), glm::translate(glm::mat4(1.0f), at)));
    }
}

Services quiet() {
  return Services{std::make_shared<NoSound>(), std::make_shared<NoVoice>(), std::make_shared<SystemRandom>(1u),
                  nullptr};
}

void playerStep(benchmark::State& state) {
  Game game(quiet());
  tiles(game);
  Player& player = *game.player;
  player.place({0.0f, 0.0f, 0.0f}, 0.0f);
  const float dt = 1.0f / 120.0f;
  float t = 0.0f;
  InputFrame frame;
  for (auto _ : state) {
    // Running in a wide circle keeps the player on the tiles.
    t += dt;
    frame.move = {std::cos(0.5f * t), std::sin(0.5f * t)};
    player.update(dt, frame, *game.cam, game);
    benchmark::DoNotOptimize(player.pos);
  }
  state.counters["colliders"] = static_cast<double>(game.world->colliders.size());
}
BENCHMARK(playerStep);

void cameraStep(benchmark::State& state) {
  Game game(quiet());
  tiles(game);
  Player& player = *game.player;
  player.place({0.0f, 0.0f, 0.0f}, 0.0f);
  CameraRig& cam = *game.cam;
  cam.snap(player.pos, 0.0f);
  InputFrame frame;
  frame.camRate = {0.8f, 0.0f};  // turning round the player, low over the tiles
  cam.pitch = 0.15f;
  for (auto _ : state) {
    cam.update(1.0f / 120.0f, player, frame);
    benchmark::DoNotOptimize(cam.node->position());
  }
  state.counters["colliders"] = static_cast<double>(game.world->colliders.size());
}
BENCHMARK(cameraStep);

// A pen round the player, 2.5 from it all round, of walls of the given height and thickness.
void pen(Game& game, float high, float thick) {
  const float at = 2.5f + 0.5f * thick, half = 0.5f * high, across = 2.5f + thick;
  for (const float x : {at, -at})
    game.world->add(std::make_shared<Collider>(Collider::Shape::box({0.5f * thick, half, across}),
                                               glm::translate(glm::mat4(1.0f), {x, half, 0.0f})));
  for (const float z : {at, -at})
    game.world->add(std::make_shared<Collider>(Collider::Shape::box({across, half, 0.5f * thick}),
                                               glm::translate(glm::mat4(1.0f), {0.0f, half, z})));
}

// The camera turning round the player in a pen: of walls 4 high and 0.5 thick, which it sees
// through, and of walls 8 high and 3 thick, where every step looks for the rise that leaves it
// room.
void cameraStepHemmedIn(benchmark::State& state) {
  Game game(quiet());
  tiles(game);
  if (state.range(0) == 0)
    pen(game, 4.0f, 0.5f);
  else
    pen(game, 8.0f, 3.0f);
  Player& player = *game.player;
  player.place({0.0f, 0.0f, 0.0f}, 0.0f);
  CameraRig& cam = *game.cam;
  cam.snap(player.pos, 0.0f);
  InputFrame frame;
  frame.camRate = {0.8f, 0.0f};
  for (auto _ : state) {
    cam.update(1.0f / 120.0f, player, frame);
    benchmark::DoNotOptimize(cam.node->position());
  }
  state.counters["lifted"] = static_cast<double>(cam.lifted);
}
BENCHMARK(cameraStepHemmedIn)->Arg(0)->Arg(1);

}  // namespace
