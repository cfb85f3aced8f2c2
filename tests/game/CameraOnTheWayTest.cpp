// The camera on the move, as the route walker (tests/support/RouteWalker.h) plays four worlds:
// the hub's step jumps and its mushroom, bosque's mushroom and crumbling ground, playa's steps
// and luna's moving ground, where most went wrong; once with the camera left alone and once
// turned now and then with the right stick; and, with the camera turned, noche's lift between
// the eye and the doll and canon's fall past a ledge just after the rise came down. Every frame is checked as
// tests/support/CameraWatch.h tells; build/bench/bench_routes walks every world and prints the counts.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/RawEnum.h"
#include "core/WorldID.h"
#include "tests/support/CameraWatch.h"
#include "tests/support/RouteWalker.h"

namespace {

struct Walk {
  WorldID world;
  walk::Camera camera;
  // Frames with the doll over a quarter of the picture, before the camera's rework (not
  // counted for the walks that came after it).
  std::optional<int> overQuarterBefore;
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
};
// clang-format on

struct Walked {
  std::string name;
  Walk walk;
  walk::Outcome outcome;
  CameraCounts counts;
};

// Each walk once, for every test of the program.
const std::vector<Walked>& walked() {
  static const std::vector<Walked> all = [] {
    std::vector<Walked> done;
    for (const Walk& w : walks) {
      CameraWatch watch;
      const walk::Outcome out =
          walk::route(w.world, w.camera, 60, [&](const Game& game, const walk::Controls& c) { watch.look(game, c); });
      const std::string name =
          std::string(rawValue(w.world)) + (w.camera == walk::Camera::alone ? ", camera alone" : ", camera turned");
      done.push_back({name, w, out, watch.counts});
    }
    return done;
  }();
  return all;
}

}  // namespace

// The instrument itself: every walk gets to its route's end, playing minutes of it.
TEST(CameraOnTheWay, TheWalkerGetsToTheEndOfEveryRoute) {
  for (const Walked& w : walked()) {
    std::cout << w.name << ": " << w.counts << "; falls " << w.outcome.falls << ", carries " << w.outcome.carries
              << "\n";
    EXPECT_TRUE(w.outcome.finished) << w.name;
    EXPECT_GT(w.counts.ordinary, 60 * 20) << w.name << ": " << w.counts;
  }
}

TEST(CameraOnTheWay, TheEyeNeverComesWithinAMetreOfTheFocusNorPassesIt) {
  for (const Walked& w : walked()) {
    EXPECT_EQ(w.counts.nearFocus, 0) << w.name << ": " << w.counts;
    EXPECT_EQ(w.counts.pastFocus, 0) << w.name << ": " << w.counts;
  }
}

TEST(CameraOnTheWay, TheEyeIsNeverInsideTheScenery) {
  for (const Walked& w : walked()) EXPECT_EQ(w.counts.inside, 0) << w.name << ": " << w.counts;
}

// Hidden by still scenery or a solid actor (a lift, a mushroom), the doll shows through it, as
// that is drawn see-through before it.
TEST(CameraOnTheWay, TheDollOnTheGroundIsInThePictureAndNeverHiddenBehindSolidScenery) {
  for (const Walked& w : walked()) {
    EXPECT_EQ(w.counts.outOfPicture, 0) << w.name << ": " << w.counts;
    EXPECT_EQ(w.counts.hidden - w.counts.hiddenSeeThrough, 0) << w.name << ": " << w.counts;
  }
}

TEST(CameraOnTheWay, TheViewNeverCutsInOrdinaryPlay) {
  for (const Walked& w : walked()) EXPECT_EQ(w.counts.cuts, 0) << w.name << ": " << w.counts;
}

TEST(CameraOnTheWay, TheDollRunsWhereTheStickPointsInTheViewShown) {
  for (const Walked& w : walked()) EXPECT_EQ(w.counts.offStick, 0) << w.name << ": " << w.counts;
}

TEST(CameraOnTheWay, TheRiseSettlesWithoutReversals) {
  for (const Walked& w : walked()) EXPECT_EQ(w.counts.riseFlips, 0) << w.name << ": " << w.counts;
}

TEST(CameraOnTheWay, TheDollTakesOverAQuarterOfThePictureNoMoreOftenThanBefore) {
  for (const Walked& w : walked())
    if (w.walk.overQuarterBefore)
      EXPECT_LE(w.counts.overQuarter, *w.walk.overQuarterBefore) << w.name << ": " << w.counts;
}
