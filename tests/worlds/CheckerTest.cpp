/*
 * Feeds the world checker small hand-built levels, each holding one slab, so that an expected
 * complaint follows from the slab's height and a single stop or hop. The helpers build levels and
 * routes that pass, and each test then spoils one thing and compares the full list of messages,
 * which pins their wording, rounding and order. The last test runs the checker over the real
 * worlds instead and holds its printed report against the count it returns.
 */
#include "worlds/Checker.h"

#include <memory>
#include <sstream>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "actors/Goal.h"
#include "collision/CollisionWorld.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

// A level with a flat slab whose top lies at y = top, 20 m across, around the origin.
std::shared_ptr<Level> slabLevel(float top = 0.0f) {
  auto level = std::make_shared<Level>(WorldID::bosque, std::make_shared<CollisionWorld>(), SaveData{});
  // The box is given by half extents, so its centre lies 0.5 below the top: top = -0.38 puts it at
  // y = -0.88.
  level->world->add(std::make_shared<Collider>(Collider::Shape::box({10.0f, 0.5f, 10.0f}),
                                               glm::translate(glm::mat4(1.0f), {0.0f, top - 0.5f, 0.0f})));
  return level;
}

// A generated level that passes: four friends, the star and floor at the start.
std::shared_ptr<Level> soundGeneratedLevel() {
  auto level = slabLevel();
  // Called only for its effect: each call registers one more friend with the level, which is what
  // the checker counts.
  for (int n = 0; n < 4; ++n) level->friendID(n);
  level->add(std::make_shared<Goal>(glm::vec3(0.0f, 0.0f, -5.0f)), {});
  return level;
}

// Builds n stops at the origin, then overwrites the kinds of the two ends. n must be at least 1,
// since front() and back() need an element.
std::vector<Level::Stop> stops(int n, StopKind last) {
  std::vector<Level::Stop> route(n, Level::Stop{{0.0f, 0.0f, 0.0f}, StopKind::isla, 0.0f});
  route.front().kind = StopKind::inicio;
  route.back().kind = last;
  return route;
}

TEST(Checker, FloorProbeReachesFromLiftDownToReach) {
  auto level = slabLevel();
  const CollisionWorld& world = *level->world;
  // The probe starts at p.y + lift and looks down by reach: here from 0.9 to -0.6, which takes in
  // the floor at 0.
  EXPECT_NEAR(*Worlds::floorBelow(world, {1.0f, 0.3f, 2.0f}, 0.6f, 1.5f), 0.0f, 1e-5f);
  EXPECT_NEAR(*Worlds::floorBelow(world, {1.0f, -0.5f, 2.0f}, 0.6f, 1.5f), 0.0f, 1e-5f);  // floor above p
  EXPECT_FALSE(Worlds::floorBelow(world, {1.0f, 1.0f, 2.0f}, 0.6f, 1.5f));                // 1.6 down: out of reach
  EXPECT_TRUE(Worlds::floorBelow(world, {1.0f, 1.0f, 2.0f}, 1.0f, 3.0f));
  EXPECT_FALSE(Worlds::floorBelow(world, {12.0f, 0.0f, 0.0f}, 0.6f, 1.5f));  // beside the slab
  // A disabled collider is no floor. `world` refers to the same object, so the probe sees the
  // change at once.
  level->world->colliders.front()->enabled = false;
  EXPECT_FALSE(Worlds::floorBelow(world, {1.0f, 0.3f, 2.0f}, 0.6f, 1.5f));
}

TEST(Checker, RouteLengthAndEnd) {
  auto level = slabLevel();
  level->route = stops(3, StopKind::meta);
  EXPECT_EQ(Worlds::routeProblems(*level), std::vector<std::string>{"camino de Rozi con 3 paradas"});
  level->route = stops(3, StopKind::isla);
  EXPECT_EQ(Worlds::routeProblems(*level),
            (std::vector<std::string>{"camino de Rozi con 3 paradas", "el camino de Rozi no termina en la estrella"}));
  // With no last stop to look at, an empty route must still give both complaints.
  level->route.clear();
  EXPECT_EQ(Worlds::routeProblems(*level),
            (std::vector<std::string>{"camino de Rozi con 0 paradas", "el camino de Rozi no termina en la estrella"}));
  level->route = stops(5, StopKind::meta);
  EXPECT_TRUE(Worlds::routeProblems(*level).empty());
}

TEST(Checker, RouteStopsNeedFloorNearThem) {
  struct Case {
    float floor;  // the slab's top under a stop at y = 0
    StopKind kind;
    std::string problem;  // empty when the stop passes
  };
  // Floors are printed with one decimal: 0.45f is stored slightly below 0.45, hence "0.4". The
  // last five kinds pass with the floor a metre down, where an isla fails, because they need no
  // fixed ground under them.
  const Case cases[] = {
      {-0.38f, StopKind::isla, ""},
      {-0.5f, StopKind::isla, "parada 2 (isla): piso a -0.5 y se esperaba 0.0"},
      {-1.0f, StopKind::isla, "parada 2 (isla): sin piso en 0.0, 0.0, 0.0"},
      {0.45f, StopKind::salto, "parada 2 (salto): piso a 0.4 y se esperaba 0.0"},
      {-1.0f, StopKind::ascensor, ""},
      {-1.0f, StopKind::movil, ""},
      {-1.0f, StopKind::tabla, ""},
      {-1.0f, StopKind::brote, ""},
      {-1.0f, StopKind::tobogan, ""},
  };
  for (const Case& c : cases) {
    auto level = slabLevel(c.floor);
    // Five stops ending in meta raise no complaint about length or end, so any message comes from
    // stop 2.
    level->route = stops(5, StopKind::meta);
    // Stop 2 stays at y = 0 while the slab moves, so c.floor is also the floor's height relative
    // to it. Messages count stops from zero.
    level->route[2].kind = c.kind;
    // Every other stop stands on the slab.
    for (std::size_t i = 0; i < level->route.size(); ++i)
      if (i != 2) level->route[i].p.y = c.floor;
    const auto problems = Worlds::routeProblems(*level);
    if (c.problem.empty())
      EXPECT_TRUE(problems.empty()) << rawValue(c.kind) << " " << c.floor << ": "
                                    << (problems.empty() ? "" : problems[0]);
    else
      EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << rawValue(c.kind) << " " << c.floor;
  }
}

TEST(Checker, JumpsWithinReach) {
  struct Case {
    Hop hop;
    std::string problem;
  };
  // Gap and rise trade off: a salto may climb 1.2 over 2.3 m, but 1.1 over 3.8 m is too much. A
  // planeo may not climb, so even 0.06 fails, printed as 0.1. Landing points left as {} are the
  // origin, on the slab, so they add no floor message.
  const Case cases[] = {
      {{StopKind::salto, {}, 3.8f, 1.1f}, "salto hueco 3.8 subida 1.1"},
      {{StopKind::salto, {}, 2.3f, 1.2f}, ""},
      {{StopKind::salto, {}, 3.9f, 1.0f}, ""},
      {{StopKind::salto, {}, 4.5f, 0.0f}, "salto hueco 4.5 subida 0.0"},
      {{StopKind::cae, {}, 4.0f, -3.0f}, ""},
      {{StopKind::meta, {}, 2.4f, 1.3f}, "meta hueco 2.4 subida 1.3"},
      {{StopKind::planeo, {}, 2.0f, 0.06f}, "planeo hueco 2.0 subida 0.1"},
      {{StopKind::planeo, {}, 7.6f, -2.0f}, ""},
      {{StopKind::planeo, {}, 7.7f, -2.0f}, "planeo hueco 7.7 subida -2.0"},
      {{StopKind::hongo, {}, 5.0f, 4.9f}, ""},
      {{StopKind::hongo, {}, 5.2f, 0.0f}, "hongo hueco 5.2 subida 0.0"},
      {{StopKind::puente, {0.0f, 20.0f, 0.0f}, 40.0f, 9.0f}, ""},  // not judged, not even its floor
  };
  for (const Case& c : cases) {
    auto level = soundGeneratedLevel();
    const auto problems = Worlds::generatedProblems(*level, {c.hop});
    if (c.problem.empty())
      EXPECT_TRUE(problems.empty()) << rawValue(c.hop.kind) << " " << c.hop.gap << ": "
                                    << (problems.empty() ? "" : problems[0]);
    else
      EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << rawValue(c.hop.kind) << " " << c.hop.gap;
  }
}

TEST(Checker, LandingsNeedFloorNearThem) {
  auto level = soundGeneratedLevel();
  // Landings are held tighter than route stops: a floor 0.38 too low passes for a stop but fails
  // here, while 0.3 passes.
  EXPECT_TRUE(Worlds::generatedProblems(*level, {{StopKind::isla, {0.0f, 0.3f, 0.0f}, 2.0f, 0.0f}}).empty());
  EXPECT_EQ(Worlds::generatedProblems(*level, {{StopKind::isla, {0.0f, 0.38f, 0.0f}, 2.0f, 0.0f}}),
            std::vector<std::string>{"isla: piso a 0.0 y se esperaba 0.4"});
  // Out of reach and without floor: both are told, in that order.
  EXPECT_EQ(Worlds::generatedProblems(*level, {{StopKind::arma, {15.0f, 0.0f, -2.5f}, 6.0f, 0.0f}}),
            (std::vector<std::string>{"arma hueco 6.0 subida 0.0", "arma: sin piso en 15.0, 0.0, -2.5"}));
}

TEST(Checker, FriendsStarAndStart) {
  auto level = slabLevel();
  for (int n = 0; n < 5; ++n) level->friendID(n);
  // x = 30 is well past the slab's edge at 10, so the start has no floor.
  level->spawn = {30.0f, 0.0f, 0.0f};
  EXPECT_EQ(Worlds::generatedProblems(*level, {}),
            (std::vector<std::string>{"tiene 5 amigos", "no tiene estrella", "no hay piso en la salida"}));
  EXPECT_TRUE(Worlds::generatedProblems(*soundGeneratedLevel(), {}).empty());
}

// The whole run over today's worlds: every problem line is counted, once, in the total.
TEST(Checker, ReportAgreesWithItsCount) {
  // Capture has to begin before check() runs, as the report exists only as printed output.
  testing::internal::CaptureStdout();
  const int total = Worlds::check();
  const std::string report = testing::internal::GetCapturedStdout();

  std::istringstream lines(report);
  std::string line, last;
  int crosses = 0, statistics = 0, ticks = 0;
  while (std::getline(lines, line)) {
    // rfind with position 0 tests only the start of the line, so a cross further along is not
    // counted.
    if (line.rfind("   \u2717 ", 0) == 0) ++crosses;
    if (line.find(" colisiones, ") != std::string::npos) {
      ++statistics;
      // The space takes one byte and the tick three in UTF-8, hence the 4.
      if (line.size() >= 4 && line.compare(line.size() - 4, 4, " \u2713") == 0) ++ticks;
    }
    last = line;
  }
  EXPECT_EQ(crosses, total);
  EXPECT_EQ(statistics, 27);
  EXPECT_EQ(last, total == 0 ? std::string("todo bien") : std::to_string(total) + " problemas");
  // With problems present the number of ticked worlds can't be told from the total, so it is
  // checked only for a clean run.
  if (total == 0) {
    EXPECT_EQ(ticks, 27);
  }
}

}  // namespace
