// Frame time of whole worlds through the app loop (headless: SDL_VIDEODRIVER=offscreen, on Mesa
// llvmpipe), every effect on beside every effect off (no antialiasing, ambient occlusion,
// shadows, HDR or clay surface), at 1280 × 800 and 800 × 500, the game running at 60 steps a
// second. Counters: median and best frame time (ms), CPU time of the whole process per frame
// (ms, every rasteriser thread summed), draw calls and triangles of the last frame. The 3D view
// is drawn at the full size unless DOVIDU_ESCALA says otherwise. The rendering switches of the
// environment apply to the rows with effects, to tell what each effect costs.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>

#include <algorithm>
#include <vector>

#include "camera/CameraRig.h"
#include "core/SceneLook.h"
#include "core/Switches.h"
#include "engine/overlay/OverlayScene.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/Scene.h"
#include "hud/HUD.h"
#include "tests/support/Frames.h"
#include "tests/support/WorldFrames.h"

namespace {

const char* const worlds[] = {"hub", "pradera", "playa", "nieve", "prueba", "selva", "piratas", "aurora"};

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The clay surface code left out of this game's copies of the materials, as without DOVIDU_NOCLAY.
void withoutClay(eng::Node& node) {
  if (node.geometry) {
    node.geometry = node.geometry->copy();
    for (auto& m : node.geometry->materials) {
      m = m->copy();
      m->surfaceHook.clear();
    }
  }
  for (const auto& child : node.children()) withoutClay(*child);
}

void frames(benchmark::State& state) {
  const char* world = worlds[state.range(0)];
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  const bool effects = state.range(3) != 0;
  eng::RenderSwitches switches = Switches::fromEnvironment().render;
  if (!switches.scale) switches.scale = 1.0f;
  if (!effects) switches.ambientOcclusion = switches.shadows = switches.hdr = switches.multisampling = false;
  eng::App app(testWindow(width, height), switches.multisampling ? 4 : 1, switches.scale);
  if (!app.ok()) {
    state.SkipWithError(app.error().c_str());
    return;
  }
  WorldFrames game(world);
  game.game->hud->scene->setPixelScale(app.pixelScale());
  game.game->hud->scene->setSize(app.viewSize());
  SceneLook::applySwitches(switches, *game.game->cam->camera, *game.game->sun().light);
  if (!effects) withoutClay(*game.game->scene->root);
  game.advance(2.0);
  game.running = true;
  app.step(game);  // uploads and shader compilation
  app.snapshot();
  std::vector<double> times;
  double cpu = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processSeconds();
    app.step(game);
    app.snapshot();  // waits for the frame to be finished
    cpu += processSeconds() - cpuStart;
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  state.SetLabel(std::string(world) + (effects ? " efectos" : " sin efectos"));
  state.counters["median_ms"] = times[times.size() / 2] * 1000.0;
  state.counters["best_ms"] = times.front() * 1000.0;
  state.counters["cpu_ms"] = cpu / double(times.size()) * 1000.0;
  state.counters["drawCalls"] = app.stats().drawCalls;
  state.counters["triangles"] = double(app.stats().triangles);
}

void arguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"world", "w", "h", "effects"});
  for (int64_t w = 0; w < int64_t(std::size(worlds)); ++w)
    for (const auto& size : {std::pair<int64_t, int64_t>{1280, 800}, {800, 500}})
      for (int64_t effects : {1, 0}) b->Args({w, size.first, size.second, effects});
}

BENCHMARK(frames)->Apply(arguments)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
