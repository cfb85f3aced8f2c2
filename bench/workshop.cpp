#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "base/Input.h"
#include "base/Services.h"
#include "workshop/Creator.h"
#include "hud/HUD.h"

#include <benchmark/benchmark.h>

namespace {

struct OpenWorkshop {
  HUD hud;
  std::shared_ptr<RandomSource> random = std::make_shared<SystemRandom>(7u);
  Creator creator{hud, std::make_shared<NoSound>(), random};
  CameraRig cam{random};
  Bits bits;

  OpenWorkshop() {
    creator.open(DollLook(), false);
    const InputFrame none;
    creator.update(1.0f / 120.0f, none, cam, 1.6f, bits);  // the first layout and texts
  }
};

}  // namespace

// A step with no input: the turntable, the waving doll, the pulse and the panel's refresh.
static void BM_WorkshopIdleStep(benchmark::State& state) {
  OpenWorkshop w;
  const InputFrame none;
  for (auto _ : state) benchmark::DoNotOptimize(w.creator.update(1.0f / 120.0f, none, w.cam, 1.6f, w.bits));
}
BENCHMARK(BM_WorkshopIdleStep)->Unit(benchmark::kMicrosecond);

// A step that paints the doll: a new preview doll, clay bits and the refreshed chips.
static void BM_WorkshopPaintStep(benchmark::State& state) {
  OpenWorkshop w;
  w.creator.row = Creator::Row::palette;
  InputFrame right;
  right.rightPressed = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.creator.update(1.0f / 120.0f, right, w.cam, 1.6f, w.bits));
    w.bits.update(1.0f / 120.0f);
  }
}
BENCHMARK(BM_WorkshopPaintStep)->Unit(benchmark::kMicrosecond);
