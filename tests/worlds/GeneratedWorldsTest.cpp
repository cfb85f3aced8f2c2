// The twenty-seven generated worlds as built by the catalogue: pinned to the bit by their checked-in
// digests, sound for the checker with every set of owned weapons, and laid out as the recipe says.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/Bouncer.h"
#include "actors/Cage.h"
#include "actors/Challenge.h"
#include "actors/Coin.h"
#include "actors/CrackedRock.h"
#include "actors/Crumble.h"
#include "actors/Diana.h"
#include "actors/FireWall.h"
#include "actors/Flyer.h"
#include "actors/Friend.h"
#include "actors/Goal.h"
#include "actors/Reveal.h"
#include "actors/Sprout.h"
#include "actors/Walker.h"
#include "collision/CollisionWorld.h"
#include "actors/WeaponPickup.h"
#include "tests/worlds/LevelActors.h"
#include "tests/worlds/ShotTrial.h"
#include "tests/worlds/WeaponSets.h"
#include "tests/worlds/WorldDigest.h"
#include "worlds/Biome.h"
#include "worlds/Checker.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

std::vector<WorldID> generatedWorlds() {
  std::vector<WorldID> worlds;
  for (const auto& branch : Worlds::branches) worlds.insert(worlds.end(), branch.begin() + 1, branch.end());
  return worlds;
}

struct Built {
  std::shared_ptr<Level> level;
  std::vector<Hop> hops;
};

Built build(WorldID id, const SaveData& save = {}) {
  auto level = Worlds::build(id, std::make_shared<CollisionWorld>(), save);
  return {level, Worlds::lastHops};
}

const Hop* firstHop(const std::vector<Hop>& hops, StopKind kind) {
  for (const Hop& h : hops)
    if (h.kind == kind) return &h;
  return nullptr;
}

// The hop right after the first one of that kind.
const Hop* hopAfter(const std::vector<Hop>& hops, StopKind kind) {
  for (std::size_t i = 0; i + 1 < hops.size(); ++i)
    if (hops[i].kind == kind) return &hops[i + 1];
  return nullptr;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void expectNear(glm::vec3 got, glm::vec3 wanted) {
  EXPECT_NEAR(got.x, wanted.x, 2e-4f);
  EXPECT_NEAR(got.y, wanted.y, 2e-4f);
  EXPECT_NEAR(got.z, wanted.z, 2e-4f);
}

// bosque with no weapon owned, worked through its recipe draw by draw from the "gen-bosque" stream:
// the slingshot's section (saltos), the plain island, crumbles to the branch island, bouncers to the
// arena, the target board's far island, the challenge, a glide (hover) to the secret island and
// saltos to the goal.
struct Stop {
  const char* kind;
  glm::vec3 p;
  float r;
};
const Stop bosqueRoute[] = {{"inicio", {0.0f, 0.0f, 0.0f}, 7.0f},
                            {"salto", {2.22147f, 0.7787571f, -11.04205f}, 1.8f},
                            {"salto", {1.64385f, 0.4790113f, -17.08478f}, 1.8f},
                            {"salto", {3.508199f, 0.3224207f, -23.19182f}, 1.8f},
                            {"arma", {3.925558f, 0.608427f, -32.73833f}, 5.0f},
                            {"salto", {3.285883f, 0.2813781f, -41.85196f}, 1.8f},
                            {"salto", {1.312762f, 0.7699375f, -48.24851f}, 1.8f},
                            {"salto", {1.064098f, 1.585131f, -54.40748f}, 1.8f},
                            {"isla", {2.916496f, 1.581037f, -64.21288f}, 4.963675f},
                            {"cae", {1.769771f, 1.866727f, -72.46097f}, 1.3f},
                            {"cae", {1.704428f, 2.064448f, -77.01276f}, 1.3f},
                            {"cae", {2.226208f, 2.320376f, -81.30389f}, 1.3f},
                            {"isla", {3.800961f, 2.988706f, -90.41717f}, 5.0f},
                            {"salto", {1.700892f, 2.988706f, -99.32059f}, 1.6f},
                            {"hongo", {1.12271f, 6.617661f, -106.8675f}, 2.2f},
                            {"arena", {1.317017f, 6.510182f, -118.6864f}, 6.6f},
                            {"diana", {0.856061f, 6.510182f, -144.7864f}, 4.5f},
                            {"desafio", {0.7173893f, 6.727917f, -157.9115f}, 6.0f},
                            {"salto", {0.138338f, 7.493075f, -167.7662f}, 1.3f},
                            {"planeo", {0.9745884f, 6.921384f, -177.3198f}, 1.8f},
                            {"isla", {2.955879f, 7.411897f, -187.003f}, 5.0f},
                            {"salto", {3.241725f, 7.433063f, -196.6001f}, 1.8f},
                            {"salto", {0.9797897f, 8.404204f, -202.7955f}, 1.8f},
                            {"salto", {1.573763f, 9.122749f, -208.7255f}, 1.8f},
                            {"meta", {2.197889f, 9.737745f, -220.1765f}, 7.0f}};

// Changing a world is a conscious act: on a difference the new digests land in the build folder
// to be looked at and copied over the checked-in ones. An entry is a line that does not start with
// a space, with the indented lines after it; the failure counts the entries that differ.
void expectCheckedIn(const std::string& all, const std::string& name) {
  const std::string wanted = readFile(DOVIDU_SOURCE_DIR "/tests/data/" + name);
  if (all == wanted) return;
  const std::string fresh = DOVIDU_BINARY_DIR "/" + name;
  std::ofstream(fresh) << all;
  const auto entries = [](const std::string& text) {
    std::vector<std::string> list;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with(" ") || list.empty()) list.emplace_back();
      list.back() += line + "\n";
    }
    return list;
  };
  const auto now = entries(all), then = entries(wanted);
  std::size_t differ = 0;
  std::string first;
  for (std::size_t i = 0; i < std::max(now.size(), then.size()); ++i) {
    if (i < now.size() && i < then.size() && now[i] == then[i]) continue;
    if (differ++ > 0) continue;
    // Named by its first line, without the digest number a compact line ends with.
    const std::string head = i < now.size() ? now[i].substr(0, now[i].find('\n')) : "the end";
    first = head.substr(0, head.rfind(' '));
  }
  ADD_FAILURE() << differ << " of " << then.size() << " entries differ from tests/data/" << name << ", first " << first
                << "; the new digests are in " << fresh
                << ". The worlds are bit-identical only when built with -ffp-contract=off: a build that contracts"
                   " floating point into fused multiply-adds (FMA) changes every world.";
}

}  // namespace

TEST(GeneratedWorlds, MatchTheirCheckedInDigests) {
  std::string all;
  for (WorldID id : generatedWorlds()) {
    const Built b = build(id);
    all += digest::world(*b.level, b.hops) + digest::settings(*b.level);
  }
  expectCheckedIn(all, "generated-worlds.txt");
}

// With every weapon set each build keeps its draws in their order: one compact digest per world and
// set, named by the world and the save's weapons.
TEST(GeneratedWorlds, EveryWeaponSetMatchesItsCheckedInDigests) {
  std::string all;
  for (const SaveData& save : weaponSets()) {
    std::string owned;
    for (Weapon w : save.weapons) owned += (owned.empty() ? "" : ",") + std::string(rawValue(w));
    for (WorldID id : generatedWorlds()) {
      const Built b = build(id, save);
      all += std::string(rawValue(id)) + " " + owned + " " + digest::compact(*b.level, b.hops) + "\n" +
             digest::settings(*b.level);
    }
  }
  expectCheckedIn(all, "generated-worlds-sets.txt");
}

TEST(GeneratedWorlds, TwoBuildsAreTheSameWorld) {
  for (WorldID id : {WorldID::bosque, WorldID::galaxia}) {
    const Built a = build(id), b = build(id);
    EXPECT_EQ(digest::world(*a.level, a.hops), digest::world(*b.level, b.hops)) << rawValue(id);
  }
}

// Every world with every one of the sixteen sets of the four weapons found in the worlds.
TEST(GeneratedWorlds, PassTheCheckerWithEveryWeaponSet) {
  trial::ShotTrial shots;
  int builds = 0, problems = 0, boards = 0, afterLoose = 0;
  const std::vector<SaveData> sets = weaponSets();
  for (int set = 0; set < 16; ++set) {
    const SaveData& save = sets[static_cast<std::size_t>(set)];
    for (WorldID id : generatedWorlds()) {
      shots.load(id, save);
      const Built b{shots.play.game.level, Worlds::lastHops};
      std::vector<std::string> told = Worlds::routeProblems(*b.level);
      const auto more = Worlds::generatedProblems(*b.level, b.hops);
      told.insert(told.end(), more.begin(), more.end());
      for (const auto& p : told) ADD_FAILURE() << rawValue(id) << " weapons " << set << ": " << p;
      problems += static_cast<int>(told.size());
      // The target board's hidden bridge runs straight on while its far island drifts sideways:
      // from the bridge's last block to the island's edge stays an ordinary jump.
      const auto bridges = actorsOf<Reveal>(*b.level);
      std::size_t k = 0;
      for (const Hop& h : b.hops) {
        if (h.kind != StopKind::diana) continue;
        ASSERT_LT(k, bridges.size());
        const Collider& last = *bridges[k++]->blocks.back().first;
        const glm::vec3 c = last.position(), half = last.shape.half;
        const float dx = std::max(std::fabs(h.to.x - c.x) - half.x, 0.0f);
        const float dz = std::max(std::fabs(h.to.z - c.z) - half.z, 0.0f);
        const float gap = std::sqrt(dx * dx + dz * dz) - h.r, rise = h.to.y - (c.y + half.y);
        EXPECT_TRUE((rise <= 1.05f && gap <= 4.0f) || (rise <= 1.25f && gap <= 2.4f))
            << rawValue(id) << " weapons " << set << ": bridge gap " << gap << " rise " << rise;
      }
      // A sprout is watered and climbed where it stands: on ground that neither moves nor drops
      // away once the platforms that crumble are gone.
      for (const auto& c : actorsOf<Crumble>(*b.level)) c->collider->enabled = false;
      for (const auto& sprout : actorsOf<Sprout>(*b.level)) {
        const auto under = b.level->world->nearestBelow(sprout->pos + glm::vec3(0.0f, 0.6f, 0.0f), 1.5f);
        const bool firm = under && !under->second->dynamic && std::fabs(0.6f - under->first) < 0.05f;
        EXPECT_TRUE(firm) << rawValue(id) << " weapons " << set << ": the sprout has no ground that stays";
      }
      // A target board is hit from ground that holds, before its bridge shows.
      const auto targets = actorsOf<Diana>(*b.level);
      std::size_t t = 0;
      for (std::size_t i = 0; i < b.hops.size(); ++i) {
        if (b.hops[i].kind != StopKind::diana) continue;
        ASSERT_LT(t, targets.size());
        const std::span<const Hop> before(b.hops.data(), i);
        const auto spot = shots.spotFor(*targets[t++], before, b.hops[i].from);
        EXPECT_TRUE(spot) << rawValue(id) << " weapons " << set << ": the board after " << rawValue(b.hops[i - 1].kind)
                          << " is hit from no ground that holds";
        afterLoose += b.hops[i - 1].kind == StopKind::cae || b.hops[i - 1].kind == StopKind::movil;
        ++boards;
      }
      ++builds;
    }
  }
  std::printf("target boards: %d in 432 builds, %d after crumbling or moving ground\n", boards, afterLoose);
  EXPECT_EQ(builds, 432);
  EXPECT_EQ(problems, 0);
}

TEST(GeneratedWorlds, BosquesRouteAsItsDrawsLayItOut) {
  const Built b = build(WorldID::bosque);
  const auto& route = b.level->route;
  ASSERT_EQ(route.size(), std::size(bosqueRoute));
  for (std::size_t i = 0; i < route.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rawValue(route[i].kind), bosqueRoute[i].kind);
    expectNear(route[i].p, bosqueRoute[i].p);
    EXPECT_NEAR(route[i].r, bosqueRoute[i].r, 1e-5f);
  }
  EXPECT_NEAR(b.level->length, 220.1765f, 2e-4f);
  EXPECT_EQ(b.level->spawn, glm::vec3(0.0f, 0.0f, 4.0f));
  EXPECT_EQ(b.level->friendIDs, (std::vector<std::string>{"bosque-0", "bosque-2", "bosque-3", "bosque-1"}));
}

// The goal island lands last; the star and the mark "meta" stand 2.5 ahead of its centre.
TEST(GeneratedWorlds, StarStandsAheadOfTheGoalIsland) {
  const Built b = build(WorldID::bosque);
  const glm::vec3 star{2.197889f, 9.737745f, -222.6765f};
  expectNear(b.level->marks.at(Mark::meta), star);
  const auto goals = actorsOf<Goal>(*b.level);
  ASSERT_EQ(goals.size(), 1u);
  expectNear(goals[0]->node->position(), star);
  const auto ground = Worlds::floorBelow(*b.level->world, star, 0.6f, 1.5f);
  ASSERT_TRUE(ground);
  EXPECT_NEAR(*ground, star.y, 1e-4f);
}

// A weapon station for each needed weapon not owned, in the order of first need: bosque needs the
// slingshot (its flyer, its target board); galaxia its foes' slingshot, flashlight, water and hammer.
TEST(GeneratedWorlds, WeaponStationsOnlyForWeaponsNotOwned) {
  struct Case {
    WorldID world;
    std::vector<Weapon> owned;
    std::vector<Weapon> handedOut;
  };
  const Case cases[] = {
      {WorldID::bosque, {}, {Weapon::honda}},
      {WorldID::bosque, {Weapon::honda}, {}},
      {WorldID::galaxia, {}, {Weapon::honda, Weapon::linterna, Weapon::agua, Weapon::martillo}},
      {WorldID::galaxia, {Weapon::agua, Weapon::honda}, {Weapon::linterna, Weapon::martillo}},
  };
  for (const Case& c : cases) {
    SaveData save;
    for (const Weapon w : c.owned) save.weapons.push_back(w);
    const Built b = build(c.world, save);
    std::vector<Weapon> handed;
    for (const auto& p : actorsOf<WeaponPickup>(*b.level)) handed.push_back(p->weapon);
    EXPECT_EQ(handed, c.handedOut) << rawValue(c.world);
    int stations = 0;
    for (const Hop& h : b.hops) stations += h.kind == StopKind::arma;
    EXPECT_EQ(stations, static_cast<int>(c.handedOut.size()));
    // The pickup stands 1.6 to +x of its island's centre and 0.5 ahead.
    std::size_t k = 0;
    for (const Hop& h : b.hops) {
      if (h.kind != StopKind::arma) continue;
      EXPECT_EQ(actorsOf<WeaponPickup>(*b.level)[k++]->pos, h.to + glm::vec3(1.6f, 0.0f, -0.5f));
    }
  }
}

// bosque's challenge island at (0.7173893, 6.727917, -157.9115), its arena island at (1.317017,
// 6.510182, -118.6864) and its secret island at (2.955879, 7.411897, -187.003), all on the +x side.
TEST(GeneratedWorlds, ChallengeCageAndSecretStandWhereTheStationsPutThem) {
  const Built b = build(WorldID::bosque);
  const auto watches = actorsOf<Challenge>(*b.level);
  ASSERT_EQ(watches.size(), 1u);
  expectNear(watches[0]->pos, {3.017389f, 6.727917f, -155.2115f});
  EXPECT_EQ(watches[0]->friendID, "bosque-3");
  expectNear(watches[0]->friendSpot, {-1.782611f, 6.727917f, -157.1115f});
  ASSERT_EQ(watches[0]->spots.size(), 8u);
  expectNear(watches[0]->spots[0], {4.696373f, 7.477917f, -156.2292f});
  expectNear(watches[0]->spots[3], {-3.597468f, 7.477917f, -157.7008f});
  expectNear(watches[0]->spots[7], {0.7173893f, 8.477917f, -159.1115f});  // on the stand
  EXPECT_FLOAT_EQ(watches[0]->limit, 15.0f);
  const auto onStand = Worlds::floorBelow(*b.level->world, {0.7173893f, 7.727917f, -159.1115f}, 0.6f, 1.5f);
  ASSERT_TRUE(onStand);
  EXPECT_NEAR(*onStand, 7.627917f, 1e-4f);

  // The cage, its friend and its guards: the flyer, then one pick of the walkers (the frog).
  const auto cages = actorsOf<Cage>(*b.level);
  ASSERT_EQ(cages.size(), 1u);
  expectNear(cages[0]->pos, {5.517017f, 6.510182f, -119.1864f});
  EXPECT_EQ(cages[0]->friend_->id, "bosque-2");
  EXPECT_FALSE(cages[0]->open);
  ASSERT_EQ(cages[0]->guards.size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<Flyer>(cages[0]->guards[0]));
  const auto frog = std::dynamic_pointer_cast<Walker>(cages[0]->guards[1]);
  ASSERT_TRUE(frog);
  EXPECT_EQ(frog->color, Walker::styleColor(Walker::Style::frog));
  // Two rows, 2.6 behind and 2.6 ahead of the centre, from 3.4 inwards to 1.8 outwards.
  expectNear(frog->patrol.a, {-2.082983f, 6.510182f, -121.2864f});
  expectNear(frog->patrol.b, {3.117017f, 6.510182f, -121.2864f});

  // The secret island: the bouncer 2.4 to +x, the high island 7 to +x and 5.6 up with friend 1,
  // its ring of six, three coins up the bouncer's column; no ground foe was drawn.
  const auto bouncers = actorsOf<Bouncer>(*b.level);
  const glm::vec3 bounce{5.355879f, 7.411897f, -186.603f};
  const auto atSecret = std::find_if(bouncers.begin(), bouncers.end(),
                                     [&](const auto& x) { return glm::length(x->node->position() - bounce) < 1e-3f; });
  EXPECT_NE(atSecret, bouncers.end());
  const auto high = Worlds::floorBelow(*b.level->world, {9.955879f, 13.011897f, -188.403f}, 0.6f, 1.5f);
  ASSERT_TRUE(high);
  EXPECT_NEAR(*high, 13.011897f, 1e-4f);
  const auto friends = actorsOf<Friend>(*b.level);
  const auto secret = std::find_if(friends.begin(), friends.end(), [](const auto& f) { return f->id == "bosque-1"; });
  ASSERT_NE(secret, friends.end());
  expectNear((*secret)->home, {9.955879f, 13.011897f, -188.803f});
  std::vector<glm::vec3> wanted{
      {5.355879f, 9.911897f, -186.603f}, {5.355879f, 11.411897f, -186.603f}, {5.355879f, 12.911897f, -186.603f}};
  for (int i = 0; i < 6; ++i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 6.0f;
    wanted.push_back({9.955879f + 1.6f * std::cos(a), 13.711897f, -188.403f + 1.6f * std::sin(a)});
  }
  const auto coins = actorsOf<Coin>(*b.level);
  for (const glm::vec3& w : wanted) {
    const auto near = [&](const auto& c) { return glm::length(c->base - w) < 1e-3f; };
    EXPECT_TRUE(std::any_of(coins.begin(), coins.end(), near)) << w.x << " " << w.y << " " << w.z;
  }
  for (const auto& w : actorsOf<Walker>(*b.level))
    EXPECT_GT(glm::length(w->patrol.a - glm::vec3(-0.544121f, 7.411897f, -187.003f)), 1e-3f);
}

TEST(GeneratedWorlds, RescuedCageFriendStartsFree) {
  SaveData save;
  save.rescued = {"bosque-2"};
  const auto cages = actorsOf<Cage>(*build(WorldID::bosque, save).level);
  ASSERT_EQ(cages.size(), 1u);
  EXPECT_TRUE(cages[0]->friend_->already);
}

TEST(GeneratedWorlds, GatesStandWhereTheirSectionsPutThem) {
  // selva: a rock gate right after the arena island (radius 6.6).
  {
    const Built b = build(WorldID::selva);
    const Hop* rock = firstHop(b.hops, StopKind::roca);
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->gap, 0.0f);
    EXPECT_EQ(rock->rise, 0.0f);
    EXPECT_EQ(rock->r, 1.5f);
    // The corridor's near end lies 0.6 inside the arena island's edge; the boulder 6 beyond that.
    EXPECT_FLOAT_EQ(rock->to.z, rock->from.z - 6.6f + 0.6f);
    EXPECT_EQ(rock->to.y, rock->from.y);
    const auto rocks = actorsOf<CrackedRock>(*b.level);
    ASSERT_EQ(rocks.size(), 1u);
    EXPECT_NEAR(rocks[0]->center.z, rock->to.z - 6.0f, 1e-4f);
    // The next section starts 2 inside the corridor's far end.
    const Hop* next = hopAfter(b.hops, StopKind::roca);
    EXPECT_NEAR(next->from.z, rock->to.z - 10.0f, 1e-4f);
    EXPECT_EQ(next->from.y, rock->to.y);
  }
  // bosque: a target board across 15 m, and five hidden blocks until it is hit.
  {
    const Built b = build(WorldID::bosque);
    const Hop* far = firstHop(b.hops, StopKind::diana);
    ASSERT_TRUE(far);
    EXPECT_GE(far->gap, 15.0f);
    const auto boards = actorsOf<Diana>(*b.level);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0]->pos, far->to + glm::vec3(2.2f, 0.0f, 3.3f));
    const auto bridges = actorsOf<Reveal>(*b.level);
    ASSERT_EQ(bridges.size(), 1u);
    ASSERT_EQ(bridges[0]->blocks.size(), 5u);
    for (const auto& block : bridges[0]->blocks) EXPECT_FALSE(block.first->enabled);
    const glm::vec3 o = far->from;  // the arena island's centre, radius 6.6
    EXPECT_NEAR(bridges[0]->blocks[0].first->position().z, o.z - 8.1f, 1e-4f);
    EXPECT_NEAR(bridges[0]->blocks[4].first->position().z, o.z - 20.1f, 1e-4f);
    EXPECT_FALSE(bridges[0]->shown);
  }
  // jardin: a sprout on the arena island, 1.7 inside its far edge, lifting 6.2 to the flower's top.
  {
    const Built b = build(WorldID::jardin);
    const Hop* bud = firstHop(b.hops, StopKind::brote);
    ASSERT_TRUE(bud);
    const auto sprouts = actorsOf<Sprout>(*b.level);
    ASSERT_EQ(sprouts.size(), 1u);
    EXPECT_FLOAT_EQ(sprouts[0]->pos.z, bud->from.z - 6.6f + 1.7f);
    EXPECT_EQ(bud->to, glm::vec3(bud->from.x, bud->from.y + 6.2f, sprouts[0]->pos.z));
    EXPECT_EQ(bud->rise, 6.0f);
    const Hop* high = hopAfter(b.hops, StopKind::brote);
    EXPECT_EQ(high->kind, StopKind::salto);
    EXPECT_EQ(high->from, bud->to);
    EXPECT_EQ(high->r, 4.5f);
  }
  // granja: a wall of fire across a corridor.
  {
    const Built b = build(WorldID::granja);
    ASSERT_TRUE(firstHop(b.hops, StopKind::fuego));
    EXPECT_EQ(actorsOf<FireWall>(*b.level).size(), 1u);
  }
}
