// Where the fairy sets a carried child down: never with the doll inside or under something solid,
// and at the stop the carry is meant for, or just beside it. Small collision worlds show each
// rule; then every stop of every world's route and every hub path, wherever a carry may start,
// lands the doll free, and every carry with each set of weapons lands where it is meant to.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "collision/CollisionWorld.h"
#include "base/RawEnum.h"
#include "doll/Doll.h"
#include "guide/Coach.h"
#include "guide/FreeGround.h"
#include "tests/game/DollRoom.h"
#include "tests/worlds/WeaponSets.h"
#include "worlds/Checker.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

std::shared_ptr<Collider> box(glm::vec3 centre, glm::vec3 half, SurfaceKind surface = SurfaceKind::normal) {
  auto c = std::make_shared<Collider>(Collider::Shape::box(half), glm::translate(glm::mat4(1.0f), centre));
  c->surface = surface;
  return c;
}

std::shared_ptr<Collider> post(glm::vec3 foot, float radius, float height) {
  return std::make_shared<Collider>(Collider::Shape::cylinder(radius, height / 2.0f),
                                    glm::translate(glm::mat4(1.0f), foot + glm::vec3(0.0f, height / 2.0f, 0.0f)));
}

// A wide flat floor whose top is y = 0.
std::shared_ptr<Collider> floorAt0() { return box({0.0f, -0.5f, 0.0f}, {40.0f, 0.5f, 40.0f}); }

std::string where(glm::vec3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

TEST(CarryLanding, TheDollStandsFreeOnlyClearOfEverythingButItsFloor) {
  const struct {
    const char* what;
    std::vector<std::shared_ptr<Collider>> around;
    bool free;
  } cases[] = {
      {"on flat ground", {floorAt0()}, true},
      {"on a slope of 30 degrees",
       {std::make_shared<Collider>(
           Collider::Shape::ground(std::make_shared<const Terrain>(Terrain{[](float x, float) { return 0.577f * x; }})),
           glm::mat4(1.0f))},
       true},
      {"with the floor 0.3 above the point", {box({0.0f, -0.2f, 0.0f}, {5.0f, 0.5f, 5.0f})}, true},
      {"under a roof 1.6 up", {floorAt0(), box({0.0f, 1.7f, 0.0f}, {3.0f, 0.1f, 3.0f})}, true},
      {"under a roof 1.3 up", {floorAt0(), box({0.0f, 1.4f, 0.0f}, {3.0f, 0.1f, 3.0f})}, false},
      {"under a mushroom bouncer's cap",
       {floorAt0(), std::make_shared<Collider>(Collider::Shape::cylinder(1.05f, 0.25f),
                                               glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.15f, 0.0f)))},
       false},
      {"inside a block", {floorAt0(), box({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f})}, false},
      {"0.3 from a wall", {floorAt0(), box({1.3f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f})}, false},
      {"0.5 from a wall", {floorAt0(), box({1.5f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f})}, true},
  };
  for (const auto& k : cases) {
    CollisionWorld world;
    for (const auto& c : k.around) world.add(c);
    EXPECT_EQ(FreeGround::standsFree(world, glm::vec3(0.0f)), k.free) << k.what;
  }
  // A gate that opened no longer stands in the way.
  CollisionWorld world;
  world.add(floorAt0());
  auto gate = box({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  gate->enabled = false;
  world.add(gate);
  EXPECT_TRUE(FreeGround::standsFree(world, glm::vec3(0.0f)));
}

TEST(CarryLanding, ABlockedStopGivesWayToFreeGroundBesideElseToTheNextFreeOne) {
  using Stop = Level::Stop;
  const Stop start{{0.0f, 0.0f, 0.0f}, StopKind::inicio, 7.0f};
  const Stop roofed{{0.0f, 0.0f, -10.0f}, StopKind::salto, 4.0f};
  const std::shared_ptr<Collider> roof = box({0.0f, 1.2f, -10.0f}, {1.0f, 0.1f, 1.0f});
  const std::vector<Stop> smalls{start,
                                 {{0, 0, -1}, StopKind::salto, 1},
                                 {{0, 0, -2}, StopKind::salto, 1},
                                 {{0, 0, -3}, StopKind::salto, 1},
                                 {{0, 0, -4}, StopKind::salto, 1},
                                 {{0, 0, -5}, StopKind::salto, 1},
                                 {{0, 0, -9}, StopKind::salto, 1}};
  const struct {
    const char* what;
    std::vector<Stop> route;
    std::vector<std::shared_ptr<Collider>> solids;
    int index;
    std::optional<glm::vec3> at;  // none: beside the chosen stop, between off.x and off.y from it
    glm::vec2 off{0.0f};
  } cases[] = {
      {"the wide stop when it is free",
       {start, roofed, {{0, 0, -20}, StopKind::salto, 1.2f}},
       {},
       1,
       glm::vec3(0, 0, -10)},
      {"a stand reaching over the stop: just off it",
       {start, roofed, {{0, 0, -20}, StopKind::salto, 1.2f}},
       {box({0.0f, 0.45f, -11.2f}, {0.9f, 0.45f, 0.9f})},
       1,
       std::nullopt,
       {0.12f, 0.26f}},
      {"a roof over it: the next stop",
       {start, roofed, {{0, 0, -20}, StopKind::salto, 1.2f}},
       {roof},
       2,
       glm::vec3(0, 0, -20)},
      {"an unsafe stop after it is passed over",
       {start, roofed, {{0, 0, -15}, StopKind::movil, 2.0f}, {{0, 0, -20}, StopKind::isla, 5.0f}},
       {roof},
       3,
       glm::vec3(0, 0, -20)},
      {"never past the challenge that follows it",
       {start, roofed, {{0, 0, -15}, StopKind::desafio, 6.0f}, {{0, 0, -20}, StopKind::isla, 5.0f}},
       {roof, post({0.0f, 0.0f, -15.0f}, 1.0f, 2.0f)},
       1,
       std::nullopt,
       {1.42f, 1.67f}},
      {"never past a rock gate",
       {start, roofed, {{0, 0, -15}, StopKind::roca, 2.0f}, {{0, 0, -20}, StopKind::isla, 5.0f}},
       {roof},
       1,
       std::nullopt,
       {1.42f, 1.67f}},
      {"a blocked small stop with room a metre beside it",
       smalls,
       {box({0.0f, 1.0f, -3.0f}, {0.5f, 1.0f, 2.5f})},
       1,
       std::nullopt,
       {0.92f, 1.01f}},
      {"no room near any of the five: beside the first, not a stop past them",
       smalls,
       {box({0.0f, 1.0f, -3.5f}, {2.0f, 1.0f, 4.0f})},
       1,
       std::nullopt,
       {1.92f, 2.01f}},
      {"every stop ahead blocked: beside the chosen one",
       {start, roofed, {{0, 0, -20}, StopKind::meta, 7.0f}},
       {post({0.0f, 0.0f, -10.0f}, 1.0f, 2.0f), post({0.0f, 0.0f, -20.0f}, 1.0f, 2.0f)},
       1,
       std::nullopt,
       {1.42f, 1.67f}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    CollisionWorld world;
    world.add(floorAt0());
    for (const auto& c : k.solids) world.add(c);
    const auto land = Coach::landing(k.route, 0, world);
    ASSERT_TRUE(land);
    EXPECT_EQ(land->index, k.index);
    if (k.at) {
      EXPECT_EQ(land->at, *k.at);
      continue;
    }
    // The nearest ring round the stop where the doll's sphere clears what is there, on the floor.
    const glm::vec3 chosen = k.route[static_cast<std::size_t>(k.index)].p;
    const float off = std::hypot(land->at.x - chosen.x, land->at.z - chosen.z);
    EXPECT_GE(off, k.off.x);
    EXPECT_LE(off, k.off.y);
    EXPECT_NEAR(land->at.y, 0.0f, 1e-5f);
    EXPECT_TRUE(FreeGround::standsFree(world, land->at));
  }
  // At the last stop there is nowhere to go.
  CollisionWorld world;
  EXPECT_FALSE(Coach::landing({start}, 0, world));
  EXPECT_FALSE(Coach::landing({}, -1, world));
}

TEST(CarryLanding, FreeGroundBesideIsStillAndDoesNotBounce) {
  // A post on the stop; just round it the floor bounces to one side and moves to the other, and
  // only further out lies plain still ground.
  CollisionWorld world;
  world.add(post({0.0f, 0.0f, 0.0f}, 1.0f, 2.0f));
  world.add(box({-1.0f, -0.5f, 0.0f}, {1.0f, 0.5f, 3.0f}, SurfaceKind::bouncy));
  auto moving = box({1.0f, -0.5f, 0.0f}, {1.0f, 0.5f, 3.0f});
  moving->dynamic = true;
  world.add(moving);
  world.add(box({0.0f, -0.5f, 0.0f}, {30.0f, 0.5f, 30.0f}));
  const auto at = FreeGround::beside(world, glm::vec3(0.0f));
  ASSERT_TRUE(at);
  EXPECT_TRUE(std::abs(at->x) > 2.0f || std::abs(at->z) > 3.0f) << where(*at);
  EXPECT_LT(std::hypot(at->x, at->z), 2.5f) << where(*at);
  // Nothing within reach: no ground beside.
  CollisionWorld empty;
  EXPECT_FALSE(FreeGround::beside(empty, glm::vec3(0.0f)));
}

// Every world's route (with the weapons of a new game, whose stations add stops, and with all
// five) and every path of the hub, from each stop a carry may start at.
namespace {

// Every carry that can start: from each stop reached of every world's route and every hub path,
// with each of the saves given (the hub's paths, which no weapon changes, with the first only).
struct Carry {
  WorldID id;
  std::size_t set;
  const std::string& name;
  const std::vector<Level::Stop>& route;
  int reached;
  Coach::Landing land;
};

template <class Visit>
void forEachCarry(const std::vector<SaveData>& saves, const std::shared_ptr<CollisionWorld>& world, Visit visit) {
  for (const WorldID id : allCases<WorldID>) {
    for (std::size_t set = 0; set < (id == WorldID::hub ? 1 : saves.size()); ++set) {
      world->clear();
      const auto level = Worlds::build(id, world, saves[set]);
      std::vector<std::pair<std::string, std::vector<Level::Stop>>> routes;
      if (!level->route.empty()) routes.emplace_back("camino", level->route);
      for (const auto& [name, path] : level->paths) routes.emplace_back(name, path);
      for (const auto& [name, route] : routes) {
        // A hub path is led from before its first stop.
        const int first = name == "camino" ? 0 : -1;
        for (int reached = first; reached + 1 < static_cast<int>(route.size()); ++reached) {
          const auto land = Coach::landing(route, reached, *world);
          ASSERT_TRUE(land);
          visit(Carry{id, set, name, route, reached, *land});
        }
      }
    }
  }
}

}  // namespace

TEST(CarryLanding, EveryRouteAndHubPathLandsTheDollFree) {
  const eng::Bounds doll = Doll(DollLook::dovidu, 1.0f).root->boundingBox();
  ASSERT_FALSE(doll.empty());
  SaveData armed;
  armed.weapons = {Weapon::giro, Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna};
  const auto world = std::make_shared<CollisionWorld>();
  int landings = 0;
  forEachCarry({SaveData{}, armed}, world, [&](const Carry& c) {
    ++landings;
    const Level::Stop& stop = c.route[static_cast<std::size_t>(c.land.index)];
    const std::string what = std::string(rawValue(c.id)) + " " + c.name + " from " + std::to_string(c.reached) +
                             " to " + std::to_string(c.land.index) + " (" + std::string(rawValue(stop.kind)) + ") at " +
                             where(c.land.at);
    const auto inside = dollroom::firstInside(*world, doll, c.land.at + glm::vec3(0.0f, 0.05f, 0.0f));
    EXPECT_FALSE(inside) << what << ": in a collider at " << where(*inside);
    if (Coach::unsafe.contains(stop.kind)) return;
    const auto floor = Worlds::floorBelow(*world, c.land.at, 0.6f, 1.5f);
    ASSERT_TRUE(floor) << what;
    EXPECT_NEAR(*floor, c.land.at.y, 0.4f) << what;
  });
  EXPECT_GT(landings, 600);
}

// The fault this mends: the hub path to the friend on the bouncer's island begins at the
// bouncer's own foot, and its wide-enough stop is none, so a carry went into the mushroom.
TEST(CarryLanding, OnTheHubTheBouncersFootGivesWayToTheIsland) {
  const auto world = std::make_shared<CollisionWorld>();
  const auto level = Worlds::build(WorldID::hub, world, SaveData{});
  const auto& path = level->paths.at("hub-1");
  ASSERT_EQ(path.size(), 2u);
  EXPECT_FALSE(FreeGround::standsFree(*world, path[0].p));
  const auto land = Coach::landing(path, -1, *world);
  ASSERT_TRUE(land);
  EXPECT_EQ(land->index, 1);
  EXPECT_EQ(land->at, path[1].p);
}

namespace {

// The stop a carry is meant for: past the unsafe stops that follow the one reached, the first of
// the next five that is wide (r of 3 or more) and safe, else the first of them.
int meantStop(const std::vector<Level::Stop>& route, int reached) {
  const int n = static_cast<int>(route.size());
  auto unsafe = [&](int i) { return Coach::unsafe.contains(route[static_cast<std::size_t>(i)].kind); };
  int s = reached + 1;
  while (s < n - 1 && unsafe(s)) ++s;
  for (int k = s; k < s + 5 && k < n; ++k)
    if (!unsafe(k) && route[static_cast<std::size_t>(k)].r >= 3.0f) return k;
  return s;
}

// What a child has to get past on foot or work with a weapon: gates, the target board and its
// bridge, and the timed challenge.
bool holdsTheWay(StopKind kind) {
  using enum StopKind;
  return kind == roca || kind == fuego || kind == brote || kind == diana || kind == desafio;
}

}  // namespace

// Every carry that can happen, in every world with each set of weapons and on every hub path:
// it lands on the stop meant for it, or within a metre of that stop's point where the doll would
// not stand free there, and goes on to a later stop only where that stop has no room so near; it
// never goes past a gate or the challenge that the stop meant leaves ahead.
TEST(CarryLanding, EveryCarryLandsAtOrBesideTheStopMeantForIt) {
  const eng::Bounds doll = Doll(DollLook::dovidu, 1.0f).root->boundingBox();
  const auto world = std::make_shared<CollisionWorld>();
  int carries = 0, atStop = 0, beside = 0, elsewhere = 0, passing = 0;
  float farthest = 0.0f, drop = 0.0f;
  forEachCarry(weaponSets(), world, [&](const Carry& c) {
    ++carries;
    const auto& route = c.route;
    const auto& land = c.land;
    const int meant = meantStop(route, c.reached);
    const glm::vec3 p = route[static_cast<std::size_t>(meant)].p;
    const std::string what = std::string(rawValue(c.id)) + " weapons " + std::to_string(c.set) + " " + c.name +
                             " from " + std::to_string(c.reached) + " to " + std::to_string(land.index) + " (meant " +
                             std::to_string(meant) + ") at " + where(land.at);
    if (land.index == meant && land.at == p) {
      ++atStop;
    } else if (land.index == meant) {
      ++beside;
      EXPECT_FALSE(FreeGround::standsFree(*world, p)) << what;
      farthest = std::max(farthest, std::hypot(land.at.x - p.x, land.at.z - p.z));
      drop = std::max(drop, std::fabs(land.at.y - p.y));
    } else {
      ++elsewhere;
      EXPECT_FALSE(FreeGround::standsFree(*world, p)) << what;
      EXPECT_FALSE(FreeGround::beside(*world, p, Coach::nearby)) << what;
      EXPECT_LT(land.index, meant + 5) << what;
    }
    for (int k = meant; k < land.index; ++k) {
      if (!holdsTheWay(route[static_cast<std::size_t>(k)].kind)) continue;
      ++passing;
      ADD_FAILURE() << what << " passes stop " << k << " (" << rawValue(route[static_cast<std::size_t>(k)].kind) << ")";
      break;
    }
    EXPECT_FALSE(dollroom::firstInside(*world, doll, land.at + glm::vec3(0.0f, 0.05f, 0.0f))) << what;
  });
  std::cout << carries << " carries: " << atStop << " at the stop meant, " << beside << " beside it (at most "
            << farthest << " off, " << drop << " up or down), " << elsewhere << " at a later stop, " << passing
            << " past a gate or challenge\n";
  EXPECT_GT(carries, 12000);
  EXPECT_LE(farthest, Coach::nearby + 0.001f);
  EXPECT_LE(drop, 0.3f);
  // The bouncers' feet: the hub's and dulces' mushroom platforms.
  EXPECT_LE(elsewhere, 9);
}
