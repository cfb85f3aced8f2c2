// The twenty-seven generated worlds as built by the catalogue: pinned to the bit by their checked-in
// digests, sound for the checker with every set of owned weapons, and laid out as the recipe says.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/Cage.h"
#include "actors/Challenge.h"
#include "actors/CrackedRock.h"
#include "actors/CrumblePlatform.h"
#include "actors/Diana.h"
#include "actors/FireWall.h"
#include "actors/Friend.h"
#include "actors/GoalStar.h"
#include "actors/Reveal.h"
#include "actors/Sprout.h"
#include "core/CollisionWorld.h"
#include "core/WeaponPickup.h"
#include "tests/worlds/LevelActors.h"
#include "tests/worlds/ShotTrial.h"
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

const Hop* firstHop(const std::vector<Hop>& hops, const std::string& kind) {
  for (const Hop& h : hops)
    if (h.kind == kind) return &h;
  return nullptr;
}

// The hop right after the first one of that kind.
const Hop* hopAfter(const std::vector<Hop>& hops, const std::string& kind) {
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

// The sixteen sets of the four weapons found in the worlds, from none to all.
std::vector<SaveData> weaponSets() {
  constexpr std::array found{Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna};
  std::vector<SaveData> sets;
  for (int set = 0; set < 16; ++set) {
    SaveData& save = sets.emplace_back();
    for (std::size_t k = 0; k < found.size(); ++k)
      if (set & (1 << k)) save.weapons.push_back(found[k]);
  }
  return sets;
}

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
    all += digest::world(*b.level, b.hops);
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
      all += std::string(rawValue(id)) + " " + owned + " " + digest::compact(*b.level, b.hops) + "\n";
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
        if (h.kind != "diana") continue;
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
        if (b.hops[i].kind != "diana") continue;
        ASSERT_LT(t, targets.size());
        const std::span<const Hop> before(b.hops.data(), i);
        const auto spot = shots.spotFor(*targets[t++], before, b.hops[i].from);
        EXPECT_TRUE(spot) << rawValue(id) << " weapons " << set << ": the board after " << b.hops[i - 1].kind
                          << " is hit from no ground that holds";
        afterLoose += b.hops[i - 1].kind == "cae" || b.hops[i - 1].kind == "movil";
        ++boards;
      }
      ++builds;
    }
  }
  std::printf("target boards: %d in 432 builds, %d after crumbling or moving ground\n", boards, afterLoose);
  EXPECT_EQ(builds, 432);
  EXPECT_EQ(problems, 0);
}

TEST(GeneratedWorlds, RouteFollowsTheHopsFromTheStartIsland) {
  for (WorldID id : generatedWorlds()) {
    const Built b = build(id);
    const auto& route = b.level->route;
    ASSERT_EQ(route.size(), b.hops.size() + 1) << rawValue(id);
    EXPECT_EQ(route[0].p, glm::vec3(0.0f));
    EXPECT_EQ(route[0].kind, "inicio");
    EXPECT_EQ(route[0].r, 7.0f);
    for (std::size_t i = 0; i < b.hops.size(); ++i) {
      EXPECT_EQ(route[i + 1].p, b.hops[i].to);
      EXPECT_EQ(route[i + 1].kind, b.hops[i].kind);
      EXPECT_EQ(route[i + 1].r, b.hops[i].r);
    }
    EXPECT_EQ(route.back().kind, "meta");
    EXPECT_EQ(b.level->length, -b.hops.back().to.z);
    EXPECT_EQ(b.level->spawn, glm::vec3(0.0f, 0.0f, 4.0f));
    // Branch, secret, arena cage and challenge reward, in the order the stations come.
    const std::string w(rawValue(id));
    EXPECT_EQ(b.level->friendIDs, (std::vector<std::string>{w + "-0", w + "-2", w + "-3", w + "-1"}));
  }
}

TEST(GeneratedWorlds, StarStandsAheadOfTheGoalIsland) {
  for (WorldID id : {WorldID::bosque, WorldID::lava, WorldID::galaxia}) {
    const Built b = build(id);
    const Hop& meta = b.hops.back();
    const auto goals = actorsOf<Goal>(*b.level);
    ASSERT_EQ(goals.size(), 1u);
    const glm::vec3 star = meta.to + glm::vec3(0.0f, 0.0f, -2.5f);
    EXPECT_EQ(b.level->marks.at("meta"), star) << rawValue(id);
    EXPECT_EQ(meta.r, 7.0f);
  }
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
    save.weapons.insert(save.weapons.end(), c.owned.begin(), c.owned.end());
    const Built b = build(c.world, save);
    std::vector<Weapon> handed;
    for (const auto& p : actorsOf<WeaponPickup>(*b.level)) handed.push_back(p->weapon);
    EXPECT_EQ(handed, c.handedOut) << rawValue(c.world);
    int stations = 0;
    for (const Hop& h : b.hops) stations += h.kind == "arma";
    EXPECT_EQ(stations, static_cast<int>(c.handedOut.size()));
    // The pickup stands 1.6 to +x of its island's centre and 0.5 ahead.
    std::size_t k = 0;
    for (const Hop& h : b.hops) {
      if (h.kind != "arma") continue;
      EXPECT_EQ(actorsOf<WeaponPickup>(*b.level)[k++]->pos, h.to + glm::vec3(1.6f, 0.0f, -0.5f));
    }
  }
}

TEST(GeneratedWorlds, ChallengeCageAndSecretStandWhereTheStationsPutThem) {
  for (WorldID id : {WorldID::bosque, WorldID::galaxia}) {
    const Built b = build(id);
    const std::string w(rawValue(id));
    const Hop* challenge = firstHop(b.hops, "desafio");
    ASSERT_TRUE(challenge);
    const auto watches = actorsOf<Challenge>(*b.level);
    ASSERT_EQ(watches.size(), 1u);
    const glm::vec3 c = challenge->to;
    EXPECT_EQ(watches[0]->pos, c + glm::vec3(2.3f, 0.0f, 2.7f));
    EXPECT_EQ(watches[0]->friendID, w + "-3");
    EXPECT_EQ(watches[0]->friendSpot, c + glm::vec3(-2.5f, 0.0f, 0.8f));
    ASSERT_EQ(watches[0]->spots.size(), 8u);
    EXPECT_EQ(watches[0]->spots[7], c + glm::vec3(0.0f, 1.75f, -1.2f));  // on the stand
    // 15 s in the second world of a branch, 12 s in the tenth.
    EXPECT_FLOAT_EQ(watches[0]->limit, id == WorldID::bosque ? 15.0f : 12.0f);
    // The stand carries the player 0.9 above the island.
    const auto onStand = Worlds::floorBelow(*b.level->world, c + glm::vec3(0.0f, 1.0f, -1.2f), 0.6f, 1.5f);
    ASSERT_TRUE(onStand);
    EXPECT_NEAR(*onStand, c.y + 0.9f, 1e-4f);

    const Hop* arena = firstHop(b.hops, "arena");
    ASSERT_TRUE(arena);
    const float s = arena->to.x >= 0.0f ? 1.0f : -1.0f;
    const auto cages = actorsOf<Cage>(*b.level);
    ASSERT_EQ(cages.size(), 1u);
    EXPECT_EQ(cages[0]->pos, arena->to + glm::vec3(4.2f * s, 0.0f, -0.5f));
    EXPECT_EQ(cages[0]->friend_->id, w + "-2");
    EXPECT_FALSE(cages[0]->open);
  }
  // bosque: one flyer and one pick at difficulty 0; galaxia: its four weapon foes and the walker,
  // the picks after the fifth cut away.
  EXPECT_EQ(actorsOf<Cage>(*build(WorldID::bosque).level)[0]->guards.size(), 2u);
  EXPECT_EQ(actorsOf<Cage>(*build(WorldID::galaxia).level)[0]->guards.size(), 5u);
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
    const Hop* rock = firstHop(b.hops, "roca");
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
    const Hop* next = hopAfter(b.hops, "roca");
    EXPECT_NEAR(next->from.z, rock->to.z - 10.0f, 1e-4f);
    EXPECT_EQ(next->from.y, rock->to.y);
  }
  // bosque: a target board across 15 m, and five hidden blocks until it is hit.
  {
    const Built b = build(WorldID::bosque);
    const Hop* far = firstHop(b.hops, "diana");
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
    const Hop* bud = firstHop(b.hops, "brote");
    ASSERT_TRUE(bud);
    const auto sprouts = actorsOf<Sprout>(*b.level);
    ASSERT_EQ(sprouts.size(), 1u);
    EXPECT_FLOAT_EQ(sprouts[0]->pos.z, bud->from.z - 6.6f + 1.7f);
    EXPECT_EQ(bud->to, glm::vec3(bud->from.x, bud->from.y + 6.2f, sprouts[0]->pos.z));
    EXPECT_EQ(bud->rise, 6.0f);
    const Hop* high = hopAfter(b.hops, "brote");
    EXPECT_EQ(high->kind, "salto");
    EXPECT_EQ(high->from, bud->to);
    EXPECT_EQ(high->r, 4.5f);
  }
  // granja: a wall of fire across a corridor.
  {
    const Built b = build(WorldID::granja);
    ASSERT_TRUE(firstHop(b.hops, "fuego"));
    EXPECT_EQ(actorsOf<FireWall>(*b.level).size(), 1u);
  }
}
