// One 120 Hz movement step of the player running across a level of 2,025 colliders, and one
// step of the camera following it there, keeping clear of the tiles, also hemmed in.

#include <cmath>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "core/CameraRig.h"
#include "core/CollisionWorld.h"
#include "core/Game.h"
#include "core/Input.h"
#include "core/Player.h"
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

// The same in a pen of walls 4 high, 2.5 from the player all round, where every step looks for
// the rise that leaves the camera room.
void cameraStepHemmedIn(benchmark::State& state) {
  Game game(quiet());
  tiles(game);
  for (const glm::vec3& at : {glm::vec3(2.5f, 2.0f, 0.0f), glm::vec3(-2.5f, 2.0f, 0.0f)})
    game.world->add(
        std::make_shared<Collider>(Collider::Shape::box({0.25f, 2.0f, 2.75f}), glm::translate(glm::mat4(1.0f), at)));
  for (const glm::vec3& at : {glm::vec3(0.0f, 2.0f, 2.5f), glm::vec3(0.0f, 2.0f, -2.5f)})
    game.world->add(
        std::make_shared<Collider>(Collider::Shape::box({2.75f, 2.0f, 0.25f}), glm::translate(glm::mat4(1.0f), at)));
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
BENCHMARK(cameraStepHemmedIn);

}  // namespace
