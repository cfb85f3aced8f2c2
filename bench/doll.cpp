#include "doll/Doll.h"

#include <benchmark/benchmark.h>

// One complete doll of the default look, as the player's first doll.
static void BM_BuildDefaultDoll(benchmark::State& state) {
  const DollLook look;
  for (auto _ : state) {
    Doll doll(look, 1.0f);
    benchmark::DoNotOptimize(doll.root);
  }
}
BENCHMARK(BM_BuildDefaultDoll)->Unit(benchmark::kMicrosecond);

// Friends' looks, as a world builds its four friends.
static void BM_BuildFriendDoll(benchmark::State& state) {
  const DollLook look = DollLook::friendLook("pradera-" + std::to_string(state.range(0)));
  for (auto _ : state) {
    Doll doll(look, 1.0f);
    benchmark::DoNotOptimize(doll.root);
  }
}
BENCHMARK(BM_BuildFriendDoll)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
