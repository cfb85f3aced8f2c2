// The camera on the move: the route walker plays every stop of the hub and of every world, at 60
// and at 30 frames a second, once with the camera left alone and once turned now and then with
// the right stick, and counts per world the frames where the camera lets the child down
// (tests/support/CameraWatch.h says which), then the sums of each walk. One run of each; the time
// is the walk's cost.
//   build/bench/bench_routes --benchmark_counters_tabular=true
//   build/bench/bench_routes --benchmark_filter='60/alone/bosque'     one world at 60, the camera left alone
// Columns: falls, carries (by the guide), unfinished (walks that ran out of time), min (minutes
// of play), ordinary (frames of ordinary play); every frame: near (eye within 1 m of the focus or
// past it), past, inside (eye in the scenery); in play half a second after the doll came back:
// offPic (the doll on the ground with its centre out of the picture), offTop (the doll anywhere
// with its centre above the picture or past a side); ordinary play: hidden (every sight line to
// it blocked), seeThru (of those, by scenery drawn see-through only), cuts (view turns over 30 degrees not made by the right stick),
// offStick (the doll running over 45 degrees off the stick in the view), over25 (the doll over a
// quarter of the picture), flips (reversals of the arm's rise within half a second), focusUp (the
// focus rising over 0.3 m in a frame on the ground), armJump (the eye's offset from the focus
// changing over 1 m in a frame without camera input), turn (the view turning over 12 degrees in
// a frame without camera input), the three limits twice as wide at 30 frames a second; every
// frame in play: peep (scenery drawn see-through within 2 m of the eye over half the picture).
// On the standard error, the first few episodes of each fault per world: when in the walk, how
// many frames, where the doll and the eye were.

#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <benchmark/benchmark.h>

#include "base/RawEnum.h"
#include "base/WorldID.h"
#include "tests/support/CameraWatch.h"
#include "tests/support/RouteWalker.h"

namespace {

// What a walk saw, and how it went.
struct Tally {
  CameraCounts counts;
  int falls = 0;
  int carries = 0;
  int unfinished = 0;
};

std::map<std::pair<int, walk::Camera>, Tally> sums;

// "routes/60/alone/bosque", "routes/30/turned/total".
std::string walkName(int fps, walk::Camera camera, std::string_view what) {
  return "routes/" + std::to_string(fps) + (camera == walk::Camera::alone ? "/alone/" : "/turned/") + std::string(what);
}

void report(benchmark::State& state, const Tally& tally) {
  const CameraCounts& c = tally.counts;
  state.counters["falls"] = tally.falls;
  state.counters["carries"] = tally.carries;
  state.counters["unfinished"] = tally.unfinished;
  state.counters["min"] = c.minutes();
  state.counters["ordinary"] = c.ordinary;
  state.counters["near"] = c.nearFocus;
  state.counters["past"] = c.pastFocus;
  state.counters["inside"] = c.inside;
  state.counters["offPic"] = c.outOfPicture;
  state.counters["offTop"] = c.offTop;
  state.counters["hidden"] = c.hidden;
  state.counters["seeThru"] = c.hiddenSeeThrough;
  state.counters["cuts"] = c.cuts;
  state.counters["offStick"] = c.offStick;
  state.counters["over25"] = c.overQuarter;
  state.counters["flips"] = c.riseFlips;
  state.counters["focusUp"] = c.focusJumps;
  state.counters["armJump"] = c.armJumps;
  state.counters["turn"] = c.turns;
  state.counters["peep"] = c.peepholes;
}

void walkWorld(benchmark::State& state, WorldID world, int fps, walk::Camera camera) {
  Tally tally;
  for (auto _ : state) {
    CameraWatch watch(fps);
    const walk::Outcome out =
        walk::route(world, camera, fps, [&](const Game& game, const walk::Controls& c) { watch.look(game, c); });
    tally = {watch.counts, out.falls, out.carries, out.finished ? 0 : 1};
    for (const Episode& e : watch.episodes) std::cerr << walkName(fps, camera, rawValue(world)) << ": " << e << "\n";
  }
  report(state, tally);
  Tally& sum = sums[{fps, camera}];
  sum.counts += tally.counts;
  sum.falls += tally.falls;
  sum.carries += tally.carries;
  sum.unfinished += tally.unfinished;
}

// The sums of the worlds walked before it in this run.
void total(benchmark::State& state, int fps, walk::Camera camera) {
  for (auto _ : state) {
  }
  report(state, sums[{fps, camera}]);
}

const bool registered = [] {
  for (const int fps : {60, 30})
    for (const walk::Camera camera : {walk::Camera::alone, walk::Camera::turned}) {
      for (const WorldID id : allCases<WorldID>)
        if (id != WorldID::prueba)
          benchmark::RegisterBenchmark(walkName(fps, camera, rawValue(id)).c_str(), walkWorld, id, fps, camera)
              ->Iterations(1)
              ->Unit(benchmark::kSecond);
      benchmark::RegisterBenchmark(walkName(fps, camera, "total").c_str(), total, fps, camera)->Iterations(1);
    }
  return true;
}();

}  // namespace
