// The camera on the move, as the route walker (tests/support/RouteWalker.h) plays four worlds:
// the hub's step jumps and its mushroom, bosque's mushroom and crumbling ground, playa's steps
// and luna's moving ground, where most went wrong; once with the camera left alone and once
// turned now and then with the right stick; and, with the camera turned, noche's lift between
// the eye and the doll, canon's fall past a ledge just after the rise came down, and the hub and
// playa at 30 frames a second, where each frame's corrections are twice as long. Every frame is
// checked as tests/support/CameraWatch.h tells, in one test so that a run walks each once;
// build/bench/bench_routes walks every world and prints the counts.

#include <iostream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/RawEnum.h"
#include "base/WorldID.h"
#include "tests/support/CameraWatch.h"
#include "tests/support/RouteWalker.h"

namespace {

struct Walk {
  WorldID world;
  walk::Camera camera;
  // Frames with the doll over a quarter of the picture, before the camera's rework (not
  // counted for the walks that came after it).
  std::optional<int> overQuarterBefore;
  int fps = 60;
};

// clang-format off
constexpr Walk walks[] = {
    {WorldID::hub,    walk::Camera::alone,  12},
    {WorldID::bosque, walk::Camera::alone,  5},
    {WorldID::playa,  walk::Camera::alone,  41},
    {WorldID::luna,   walk::Camera::alone,  75},
    {WorldID::hub,    walk::Camera::turned, 144},
    {WorldID::bosque, walk::Camera::turned, 34},
    {WorldID::playa,  walk::Camera::turned, 114},
    {WorldID::luna,   walk::Camera::turned, 131},
    {WorldID::noche,  walk::Camera::turned, std::nullopt},
    {WorldID::canon,  walk::Camera::turned, std::nullopt},
    {WorldID::hub,    walk::Camera::turned, std::nullopt, 30},
    {WorldID::playa,  walk::Camera::turned, std::nullopt, 30},
};
// clang-format on

// A figure of the counts and the most frames it may have in a walk.
struct Figure {
  const char* name;
  int CameraCounts::*count;
  int most;
};

// clang-format off
const Figure figures[] = {
    {"eye within a metre of the focus",            &CameraCounts::nearFocus,    0},
    {"eye past the focus",                         &CameraCounts::pastFocus,    0},
    {"eye inside the scenery",                     &CameraCounts::inside,       0},
    {"doll on the ground out of the picture",      &CameraCounts::outOfPicture, 0},
    {"doll above or beside the picture",           &CameraCounts::offTop,       0},
    {"view cut",                                   &CameraCounts::cuts,         0},
    {"doll running off the stick",                 &CameraCounts::offStick,     0},
    {"rise reversed within half a second",         &CameraCounts::riseFlips,    0},
    {"peephole",                                   &CameraCounts::peepholes,    0},
    {"focus rising over 0.3 m on the ground",      &CameraCounts::focusJumps,   0},
    {"view turning over 12 degrees on its own",    &CameraCounts::turns,        0},
    {"eye's offset jumping over a metre on its own", &CameraCounts::armJumps,   1},
};
// clang-format on

int failures() {
  const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int i = 0; i < result.total_part_count(); ++i) failed += result.GetTestPartResult(i).failed();
  return failed;
}

}  // namespace

// Each walk once, and every figure of each: one test, so that ctest walks once.
TEST(CameraOnTheWay, EveryWalkKeepsTheCameraWithTheDoll) {
  for (const Walk& w : walks) {
    CameraWatch watch(w.fps);
    const walk::Outcome out =
        walk::route(w.world, w.camera, w.fps, [&](const Game& game, const walk::Controls& c) { watch.look(game, c); });
    const CameraCounts& counts = watch.counts;
    const std::string name = std::string(rawValue(w.world)) +
                             (w.camera == walk::Camera::alone ? ", camera alone" : ", camera turned") + ", " +
                             std::to_string(w.fps) + " frames a second";
    std::cout << name << ": " << counts << "; falls " << out.falls << ", carries " << out.carries << "\n";

    const int failedBefore = failures();
    // The instrument itself: the walk gets to its route's end, playing minutes of it.
    EXPECT_TRUE(out.finished) << name << ": the walk ran out of time";
    EXPECT_GT(counts.ordinary, w.fps * 20) << name << ": too little ordinary play";
    for (const Figure& f : figures) EXPECT_LE(counts.*f.count, f.most) << name << ": " << f.name;
    // Hidden by still scenery or a solid actor (a lift, a mushroom), the doll shows through it, as
    // that is drawn see-through before it.
    EXPECT_EQ(counts.hidden - counts.hiddenSeeThrough, 0) << name << ": doll hidden behind solid scenery";
    if (w.overQuarterBefore) {
      EXPECT_LE(counts.overQuarter, *w.overQuarterBefore) << name << ": doll over a quarter of the picture";
    }
    // Where to look again ("--pos" the doll's place).
    if (failures() > failedBefore)
      for (const Episode& e : watch.episodes) std::cout << name << ": " << e << "\n";
  }
}
