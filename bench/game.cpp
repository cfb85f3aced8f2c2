// One whole frame of a 60 Hz display, two sub-steps of simulation and the presentation after
// them, in a world of 300 live actors.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "actors/HeartPickup.h"
#include "actors/Hint.h"
#include "core/Game.h"
#include "base/LaunchOptions.h"
#include "save/SaveStore.h"
#include "worlds/Level.h"

static void BM_GameFrame300Actors(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "dovidu-bench-game";
  std::filesystem::create_directories(folder);
  Switches switches;
  switches.pads = false;
  Services services;
  // The store gets a file in a temporary folder, removed at the end, rather than a player's own
  // save.
  services.saves = std::make_shared<SaveStore>(folder / "partida.json");
  Game game(services, switches);
  game.start(LaunchOptions::parse({"dovidu", "--world", "pradera", "--play"}));
  Level& level = *game.level;
  // The loops ask for 8 × 30 ring coins, 24 hearts, 16 hints and 10 friends, 290 in all, on top of
  // what the level already holds; the counter reports the actual total.
  for (int ring = 0; ring < 8; ++ring) level.coinRing({0.0f, 0.8f, -6.0f}, 1.5f + static_cast<float>(ring), 30);
  for (int i = 0; i < 24; ++i)
    level.add(std::make_shared<HeartPickup>(glm::vec3(static_cast<float>(i) - 12.0f, 1.0f, -14.0f)), {});
  for (int i = 0; i < 16; ++i)
    level.add(std::make_shared<Hint>(glm::vec3(static_cast<float>(i) * 3.0f - 24.0f, 0.0f, 5.0f), 2.0f,
                                     "Saltá con {jump}", std::nullopt, std::nullopt),
              {});
  for (int i = 0; i < 10; ++i) level.friendAt({static_cast<float>(i) * 2.0f - 9.0f, 0.0f, -16.0f}, 4 + i);
  state.counters["actors"] = static_cast<double>(level.actors.size());
  double t = 1.0;
  for (auto _ : state) {
    // The clock is simulated: each iteration moves it on by 1/60 s, however long the frame really
    // took to compute.
    t += 1.0 / 60.0;
    game.renderer(t);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameFrame300Actors)->Unit(benchmark::kMicrosecond);
