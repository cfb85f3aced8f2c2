// Two views of the hub through the app loop (headless: SDL_VIDEODRIVER=offscreen, on Mesa
// llvmpipe), at 1280 × 800 with every effect the environment's switches leave on: the spawn of a
// first game, and the plaza of a rich game with the rescued friends strolling in view; and, for
// the see-through cut's cost, both again and playa's first beach umbrella seen from above over the
// doll, drawn see-through around it and whole (no doll's place handed to the renderer). Counters:
// median frame time (ms), CPU time of the main thread, of the driver's own GL thread (Mesa's, where
// it runs the calls the main thread queues) and of the whole process per frame (ms), draw calls and
// triangles of the last frame, in all and in the shadow passes. The 3D view is
// drawn at the full size unless DOVIDU_ESCALA says otherwise.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "camera/CameraRig.h"
#include "core/SceneLook.h"
#include "core/Switches.h"
#include "engine/overlay/OverlayScene.h"
#include "engine/render/GL.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "hud/HUD.h"
#include "tests/game/GameRun.h"
#include "tests/support/Frames.h"

namespace {

double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU time of the threads Mesa runs the GL calls on (named "<program>:gl0"), from the kernel's
// per-thread accounting; 0 where the driver has none or the system keeps no such accounting.
double glThreadSeconds() {
  double total = 0.0;
  std::error_code error;
  for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
       task.increment(error)) {
    std::ifstream comm(task->path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.find(":gl") == std::string::npos) continue;
    std::ifstream schedstat(task->path() / "schedstat");
    double nanoseconds = 0.0;
    if (schedstat >> nanoseconds) total += nanoseconds * 1e-9;
  }
  return total;
}

// The progress of tools/hub-pictures' rich game: most worlds done, thirty friends rescued.
SaveData richGame() {
  SaveData save;
  save.intro = save.tutorial = true;
  for (const char* w : {"pradera", "bosque", "jardin", "selva", "playa", "desierto", "oasis", "piramides", "canon",
                        "arrecife", "piratas", "volcan", "lava", "dulces", "nieve"})
    save.completed.insert(w);
  for (const char* w : {"pradera", "bosque", "jardin", "playa", "desierto", "oasis", "nieve"})
    for (int n = 0; n < 4; ++n) save.rescued.insert(std::string(w) + "-" + std::to_string(n));
  save.rescued.insert({"hub-0", "hub-1"});
  return save;
}

SaveData firstGame() {
  SaveData save;
  save.intro = save.tutorial = true;
  return save;
}

struct Place {
  const char* label;
  SaveData save;
  std::vector<std::string> args;
  int settle;       // frames of play before the first drawn one
  bool cut = true;  // the doll's place handed to the renderer
};

class View final : public eng::AppDelegate {
public:
  explicit View(const Place& place) : run(place.args, nullptr, &place.save), cut(place.cut) {}
  void frame(double, eng::FrameContent& content) override {
    run.frame();
    if (!cut) run.game.scene->seeThroughSpot.reset();
    content.scene = run.game.scene.get();
    content.pointOfView = run.game.cam->node.get();
    content.overlay = &run.game.hud->scene->drawList();
  }
  gamerun::GameRun run;
  bool cut;
};

void view(benchmark::State& state, const Place& place) {
  eng::RenderSwitches switches = Switches::fromEnvironment().render;
  if (!switches.scale) switches.scale = 1.0f;
  eng::App app(testWindow(1280, 800), switches.multisampling ? 4 : 1, switches.scale);
  if (!app.ok()) {
    state.SkipWithError(app.error().c_str());
    return;
  }
  View v(place);
  v.run.game.hud->scene->setPixelScale(app.pixelScale());
  v.run.game.hud->scene->setSize(app.viewSize());
  SceneLook::applySwitches(switches, *v.run.game.cam->camera, *v.run.game.sun().light);
  v.run.frames(place.settle);
  // Uploads, shader compilation and the shadows' first frames.
  for (int i = 0; i < 30; ++i) app.step(v);
  glFinish();
  std::vector<double> times;
  double mainThread = 0.0, glThread = 0.0, process = 0.0;
  for (auto _ : state) {
    const double glStart = glThreadSeconds();
    const auto start = std::chrono::steady_clock::now();
    const double threadStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID), processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    app.step(v);
    glFinish();  // waits for the frame to be drawn, as the window's swap does, without reading it back
    mainThread += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
    process += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    glThread += glThreadSeconds() - glStart;
  }
  std::sort(times.begin(), times.end());
  const double frames = double(times.size());
  const eng::FrameStats& stats = app.stats();
  state.SetLabel(place.label);
  state.counters["median_ms"] = times[times.size() / 2] * 1000.0;
  state.counters["main_ms"] = mainThread / frames * 1000.0;
  state.counters["gl_thread_ms"] = glThread / frames * 1000.0;
  state.counters["cpu_ms"] = process / frames * 1000.0;
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = double(stats.triangles);
  state.counters["shadowCalls"] = stats.shadowDrawCalls;
  state.counters["shadowTriangles"] = double(stats.shadowTriangles);
}

const std::vector<std::string> umbrellaArgs{"--play", "--world", "playa",   "--pos", "3.0,0.7,3.4",
                                            "--yaw",  "0",       "--pitch", "60"};

const std::vector<std::string> friendsArgs{"--play", "--world", "hub", "--pos",  "0,0.6,17", "--yaw",
                                           "0",      "--pitch", "30",  "--dist", "12"};

void spawn(benchmark::State& state) { view(state, {"inicio", firstGame(), {"--play", "--world", "hub"}, 60}); }
void spawnWhole(benchmark::State& state) {
  view(state, {"inicio entero", firstGame(), {"--play", "--world", "hub"}, 60, false});
}
void friendsView(benchmark::State& state) { view(state, {"amigos", richGame(), friendsArgs, 300}); }
void friendsViewWhole(benchmark::State& state) { view(state, {"amigos enteros", richGame(), friendsArgs, 300, false}); }
void umbrellaCut(benchmark::State& state) { view(state, {"sombrilla", firstGame(), umbrellaArgs, 60}); }
void umbrellaWhole(benchmark::State& state) { view(state, {"sombrilla entera", firstGame(), umbrellaArgs, 60, false}); }

BENCHMARK(spawn)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(spawnWhole)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(friendsView)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(friendsViewWhole)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(umbrellaCut)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(umbrellaWhole)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
