// Building the hub island from a first game's progress and from a rich one (thirty friends, 24
// of them strolling), beside the hand-built first world for scale.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "collision/CollisionWorld.h"
#include "save/Save.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

SaveData rich() {
  SaveData save;
  for (WorldID w : Worlds::branches[1]) save.completed.insert(std::string(rawValue(w)));
  for (int i = 0; i < 30; ++i)
    save.rescued.insert(std::string(rawValue(Worlds::all()[static_cast<std::size_t>(i)])) + "-0");
  return save;
}

void build(benchmark::State& state, WorldID id, const SaveData& save) {
  std::size_t actors = 0;
  for (auto _ : state) {
    auto level = Worlds::build(id, std::make_shared<CollisionWorld>(), save);
    actors = level->actors.size();
    benchmark::DoNotOptimize(level);
  }
  state.counters["actors"] = static_cast<double>(actors);
}

}  // namespace

static void BM_BuildHub(benchmark::State& state) { build(state, WorldID::hub, state.range(0) ? rich() : SaveData{}); }
BENCHMARK(BM_BuildHub)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_BuildPradera(benchmark::State& state) { build(state, WorldID::pradera, SaveData{}); }
BENCHMARK(BM_BuildPradera)->Unit(benchmark::kMillisecond);
