// Building each of the twenty-seven generated worlds from the default progress, as a load or the
// world checker does: the level, its generator run, its scenery merged. Letting the level go is
// not timed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "collision/CollisionWorld.h"
#include "save/Save.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

static void BM_BuildGeneratedWorld(benchmark::State& state, WorldID id) {
  const auto world = std::make_shared<CollisionWorld>();
  for (auto _ : state) {
    auto level = Worlds::build(id, world, SaveData{});
    benchmark::DoNotOptimize(level);
    state.PauseTiming();
    level.reset();
    world->clear();
    state.ResumeTiming();
  }
}

static const bool registered = [] {
  for (const auto& branch : Worlds::branches)
    for (auto w = branch.begin() + 1; w != branch.end(); ++w)
      benchmark::RegisterBenchmark(("BM_BuildGeneratedWorld/" + std::string(rawValue(*w))).c_str(),
                                   BM_BuildGeneratedWorld, *w)
          ->Unit(benchmark::kMillisecond);
  return true;
}();
