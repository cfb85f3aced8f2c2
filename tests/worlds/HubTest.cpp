/*
 * Builds the hub from chosen saved progress and checks the result: portals, arrival points, friend
 * paths, strolling buddies, star board, scattered scenery and coins. Most tests take a finished
 * level from one helper and pick actors out of it by type; the star, tree and scatter tests start
 * from a bare level and call a single building step, so pieces can be counted before merging.
 * Random placement is pinned by comparing the level's generator state as well as the counts. Two
 * whole builds are also reduced to text and compared with each other and with stored files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "actors/Bouncer.h"
#include "actors/Buddy.h"
#include "actors/Challenge.h"
#include "actors/Cloud.h"
#include "actors/Coin.h"
#include "actors/Friend.h"
#include "actors/Hint.h"
#include "actors/Portal.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "tests/game/GameRun.h"
#include "tests/worlds/LevelActors.h"
#include "tests/worlds/SceneryTesting.h"
#include "tests/worlds/WorldDigest.h"
#include "worlds/Hub.h"
#include "worlds/Level.h"
#include "worlds/TerrainHub.h"
#include "worlds/Worlds.h"

namespace {

using HubTerrain::height;

// The default collision world is made anew on each call, so two builds never share colliders. A
// caller that wants to read the colliders afterwards passes its own world and keeps a pointer to
// it.
std::shared_ptr<Level> hub(const SaveData& save = {},
                           std::shared_ptr<CollisionWorld> world = std::make_shared<CollisionWorld>()) {
  return Worlds::build(WorldID::hub, std::move(world), save);
}

// Gives four ids a world, numbered from 0: "playa" becomes playa-0 to playa-3.
std::vector<std::string> idsOf(std::initializer_list<const char*> worlds) {
  std::vector<std::string> ids;
  for (const char* w : worlds)
    for (int n = 0; n < 4; ++n) ids.push_back(std::string(w) + "-" + std::to_string(n));
  return ids;
}

// Most of the green branch, the whole warm branch and the first cold world done; 30 friends.
SaveData richProgress() {
  SaveData save;
  // With the ten warm worlds added below, 15 worlds are done, the number of gold stars that
  // DefaultProgress expects.
  save.completed = {"pradera", "bosque", "jardin", "selva", "nieve"};
  for (WorldID w : Worlds::branches[1]) save.completed.insert(std::string(rawValue(w)));
  // Seven worlds of four friends give 28; the hub's own two bring the total to 30, six more than
  // the 24 buddies that the stroll test expects.
  for (const auto& id : idsOf({"pradera", "bosque", "jardin", "playa", "desierto", "oasis", "nieve"}))
    save.rescued.insert(id);
  save.rescued.insert({"hub-0", "hub-1"});
  return save;
}

using digest::bits;

// What a change of draws or order would move: counts, every collider, portals and buddies.
std::string digest(const Level& level, const CollisionWorld& world) {
  // Lines follow the order of the level's own lists, so two builds with equal contents in a
  // different order still give different text.
  std::ostringstream out;
  out << "actors " << level.actors.size() << "\n";
  out << "  portals " << actorsOf<Portal>(level).size() << " coins " << actorsOf<Coin>(level).size() << " friends "
      << actorsOf<Friend>(level).size() << " buddies " << actorsOf<Buddy>(level).size() << " clouds "
      << actorsOf<Cloud>(level).size() << " hints " << actorsOf<Hint>(level).size() << " challenges "
      << actorsOf<Challenge>(level).size() << " bouncers " << actorsOf<Bouncer>(level).size() << "\n";
  out << "colliders " << world.colliders.size() << "\n";
  // Indexed by the shape kind's number, so these names must stay in the order of that enum.
  static const char* kinds[] = {"box", "cylinder", "sphere", "terrain"};
  for (const auto& c : world.colliders)
    out << "  " << kinds[static_cast<int>(c->shape.kind)] << " " << bits(c->position()) << "\n";
  // A portal without a caption prints an empty one, so the line keeps its form.
  for (const auto& p : actorsOf<Portal>(level))
    out << "portal " << rawValue(p->target) << (p->unlocked ? " open " : " locked ") << (p->completed ? "done " : "")
        << p->progress.value_or("") << " " << bits(p->pos) << "\n";
  for (const auto& b : actorsOf<Buddy>(level)) out << "buddy " << bits(b->pos) << "\n";
  // Sixteen hex digits and the closing zero fit. The generator's state goes in last because an
  // extra draw shows here even when it moves nothing listed above.
  char state[24];
  std::snprintf(state, sizeof state, "%016llx", static_cast<unsigned long long>(level.rng.s));
  out << "rng " << state << "\n";
  return out.str();
}

// The board's gold stars bob, so they stay under root when the rest is merged.
int goldStars(const Level& level) {
  // The comparison is between pointers, so it relies on Clay::mat handing back the same material
  // for the same arguments. The numbers must match those used for the stars exactly, or the count
  // drops to zero.
  const auto gold = Clay::mat(0xFFC12E, 0.3f, 0.3f, 0.7f);
  int n = 0;
  for (const auto& c : level.root->children()) n += c->geometry && c->geometry->materials.at(0) == gold;
  return n;
}

TEST(Hub, DefaultProgress) {
  auto level = hub();
  const auto portals = actorsOf<Portal>(*level);
  // Stops the test here if the count is off, since the loop below indexes three portals.
  ASSERT_EQ(portals.size(), 3u);
  const struct {
    WorldID target;
    const char* title;
    int required;
    bool unlocked;
    const char* caption;
    std::uint32_t color;
  } want[] = {
      {WorldID::pradera, "Pradera Saltarina", 0, true, "Rama Verde · ★ 0/10", 0x6CCB4E},
      {WorldID::playa, "Playa Caramelo", 3, false, "Rama Cálida · ★ 0/10", 0xFF7F50},
      {WorldID::nieve, "Montaña Nevada", 6, false, "Rama Fría · ★ 0/10", 0x4DA3FF},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const Portal& p = *portals[i];
    EXPECT_EQ(p.target, want[i].target);
    EXPECT_EQ(p.title, want[i].title);
    EXPECT_EQ(p.required, want[i].required);
    EXPECT_EQ(p.unlocked, want[i].unlocked);
    // The caption is optional; a missing one compares unequal to the text and fails too.
    EXPECT_EQ(p.progress, want[i].caption);
    EXPECT_EQ(p.color, want[i].color);
    EXPECT_FALSE(p.completed);
    EXPECT_FALSE(p.lockText);  // the lock shows the required number
    EXPECT_FALSE(p.lockedHint);
    EXPECT_EQ(p.size, 1.0f);
  }
  EXPECT_EQ(goldStars(*level), 0);
  // Five worlds outside the warm branch and its ten make 15.
  EXPECT_EQ(goldStars(*hub(richProgress())), 15);
  EXPECT_TRUE(actorsOf<Buddy>(*level).empty());
  EXPECT_EQ(level->friendIDs, (std::vector<std::string>{"hub-0", "hub-1", "hub-2"}));
  EXPECT_EQ(actorsOf<Friend>(*level).size(), 2u);  // the third comes with the challenge
}

TEST(Hub, PortalsArrivalsAndMarks) {
  auto level = hub();
  const auto portals = actorsOf<Portal>(*level);
  const struct {
    WorldID head;
    glm::vec3 at;
    float yaw;
    // Portals face the origin: for (-13, -20) the yaw is atan(13 / 20) = 0.5764. The arrival lies
    // 4.5 in front of the portal that way, so x = -13 + 4.5 sin 0.5764 = -10.548 and z = -20 + 4.5
    // cos 0.5764 = -16.227.
    glm::vec2 arrival;
  } want[] = {
      {WorldID::pradera, {-13.0f, 0.6f, -20.0f}, 0.5764f, {-10.548f, -16.227f}},
      {WorldID::playa, {0.0f, 0.6f, -25.0f}, 0.0f, {0.0f, -20.5f}},
      {WorldID::nieve, {13.0f, 0.6f, -20.0f}, -0.5764f, {10.548f, -16.227f}},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(portals[i]->pos, want[i].at);
    EXPECT_NEAR(portals[i]->node->eulerAngles().y, want[i].yaw, 1e-4f);
    const glm::vec3 a = level->arrivals.at(want[i].head);
    EXPECT_NEAR(a.x, want[i].arrival.x, 1e-3f);
    EXPECT_EQ(a.y, 0.6f);
    EXPECT_NEAR(a.z, want[i].arrival.y, 1e-3f);
    EXPECT_EQ(level->marks.at(portalMark(i)), want[i].at);
  }
  EXPECT_EQ(level->arrivals.size(), 3u);
  EXPECT_EQ(level->marks.at(Mark::tutoCaminar), glm::vec3(-4.5f, height(-4.5f, 4.5f), 4.5f));
  EXPECT_EQ(level->marks.at(Mark::tutoMonedas), glm::vec3(0.0f, height(0.0f, 4.6f), 4.6f));
  // Three portal marks and the two tutorial ones.
  EXPECT_EQ(level->marks.size(), 5u);  // no "meta", no "plaza"
  EXPECT_TRUE(level->route.empty());
  EXPECT_EQ(level->gravity, 1.0f);
  EXPECT_EQ(level->length, 130.0f);
  EXPECT_EQ(level->spawn, glm::vec3(0.0f, height(0.0f, 9.0f), 9.0f));
  EXPECT_EQ(level->spawnYaw, 0.0f);

  // Ground heights where the paths to the first two friends are measured from; the stops above are
  // given as a rise over them, so reshaping the terrain moves both sides together.
  const float hH = height(24.0f, 12.0f), hB = height(-22.0f, 4.0f);
  ASSERT_EQ(level->paths.size(), 3u);
  const auto& hill = level->paths.at("hub-0");
  ASSERT_EQ(hill.size(), 5u);
  EXPECT_EQ(hill[0].p, glm::vec3(24.0f, hH, 12.0f));
  EXPECT_EQ(hill[0].r, 3.0f);
  EXPECT_EQ(hill[4].p, glm::vec3(26.5f, hH + 4.6f, 29.5f));
  EXPECT_EQ(hill[4].r, 2.4f);
  const auto& high = level->paths.at("hub-1");
  ASSERT_EQ(high.size(), 2u);
  EXPECT_EQ(high[1].kind, StopKind::hongo);
  EXPECT_EQ(high[1].p, glm::vec3(-27.5f, hB + 6.6f, -1.5f));
  const auto& timed = level->paths.at("hub-2");
  ASSERT_EQ(timed.size(), 1u);
  EXPECT_EQ(timed[0].kind, StopKind::desafio);
  EXPECT_EQ(timed[0].p, glm::vec3(-9.0f, height(-9.0f, 11.0f), 11.0f));
}

TEST(Hub, CaptionsTargetsAndCompletedMarks) {
  struct Case {
    const char* what;
    std::set<std::string> completed;
    std::size_t portal;
    WorldID target;
    const char* caption;
    bool done;
  };
  std::set<std::string> warm;
  for (WorldID w : Worlds::branches[1]) warm.insert(std::string(rawValue(w)));
  // The caption counts done worlds anywhere in the branch, while the target is the first one not
  // yet done. With bosque alone done the count is 1 but the portal still leads to pradera; with
  // both done it moves on to jardin. A finished branch leads back to its head and is marked
  // completed.
  const Case cases[] = {
      {"a later world done, not the head", {"bosque"}, 0, WorldID::pradera, "Rama Verde · ★ 1/10", false},
      {"the head and the next done", {"pradera", "bosque"}, 0, WorldID::jardin, "Rama Verde · ★ 2/10", false},
      {"the whole branch done", warm, 1, WorldID::playa, "Rama Cálida · ★ 10/10", true},
  };
  for (const Case& c : cases) {
    SaveData save;
    save.completed = c.completed;
    // The level is destroyed at the end of this statement; the pointer copied out of the list
    // keeps the portal alive for the checks.
    const auto p = actorsOf<Portal>(*hub(save))[c.portal];
    EXPECT_EQ(p->target, c.target) << c.what;
    EXPECT_EQ(p->title, Worlds::theme(c.target).name) << c.what;
    EXPECT_EQ(p->progress, c.caption) << c.what;
    EXPECT_EQ(p->completed, c.done) << c.what;
  }
}

TEST(Hub, ThirdRescueOpensTheWarmPortal) {
  SaveData three;
  // Exactly the three rescues the warm portal requires, so this sits on the threshold.
  three.rescued = {"pradera-0", "pradera-1", "pradera-2"};
  EXPECT_TRUE(actorsOf<Portal>(*hub(three))[1]->unlocked);

  SaveData two;
  two.rescued = {"pradera-0", "pradera-1"};
  two.intro = true;
  two.tutorial = true;
  gamerun::GameRun run({"--play", "--world", "hub"}, nullptr, &two);
  // Taken before the rescue, so the checks below show this same portal opening during play rather
  // than a rebuilt hub with an open one.
  const auto warm = actorsOf<Portal>(*run.game.level)[1];
  run.frames(3);
  EXPECT_FALSE(warm->unlocked);
  run.game.rescue("hub-0", glm::vec3(0.0f));
  run.frames(1);
  EXPECT_TRUE(warm->unlocked);
  // Three rescues fall short of the six the cold portal requires.
  EXPECT_FALSE(actorsOf<Portal>(*run.game.level)[2]->unlocked);
}

TEST(Hub, TheLastTwentyFourRescuedStroll) {
  const SaveData save = richProgress();
  ASSERT_EQ(save.rescued.size(), 30u);
  const auto buddies = actorsOf<Buddy>(*hub(save));
  ASSERT_EQ(buddies.size(), 24u);
  // In text order the first six are bosque-0..3 and desierto-0, -1; the last is pradera-3.
  const std::vector<std::string> kept{"desierto-2", "desierto-3", "hub-0",     "hub-1",     "jardin-0",  "jardin-1",
                                      "jardin-2",   "jardin-3",   "nieve-0",   "nieve-1",   "nieve-2",   "nieve-3",
                                      "oasis-0",    "oasis-1",    "oasis-2",   "oasis-3",   "playa-0",   "playa-1",
                                      "playa-2",    "playa-3",    "pradera-0", "pradera-1", "pradera-2", "pradera-3"};
  const glm::vec3 home{0.0f, height(0.0f, 2.0f), 2.0f};
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // A buddy built here from the expected id, home and area gives the generator state to look
    // for, so matching states tell which friend each buddy stands for and in what order.
    const Buddy same(kept[i], home, 13.0f);
    EXPECT_EQ(buddies[i]->rng.s, same.rng.s) << kept[i];
    EXPECT_EQ(buddies[i]->home, home);
    EXPECT_EQ(buddies[i]->area, 13.0f);
  }
  // The hub's own friends, once rescued, stand faded on their islands.
  for (const auto& f : actorsOf<Friend>(*hub(save))) EXPECT_TRUE(f->already) << f->id;
}

TEST(Hub, StarBoard) {
  auto level = scenery::bareLevel(WorldID::hub);
  level->save.completed = {"pradera", "noche", "glaciar"};
  // The flat ground at height 1 differs from the centre's height of 5, so a piece that took its
  // height from the wrong one would show.
  Worlds::plazaStars(*level, {0.0f, 5.0f, 0.0f}, [](float, float) { return 1.0f; });
  const auto slot = Clay::mat(0x8C93A3, 0.8f, 0.6f, 0.0f);
  const auto gold = Clay::mat(0xFFC12E, 0.3f, 0.3f, 0.7f);
  int slots = 0, pads = 0;
  for (const auto& n : level->staticRoot->children()) {
    slots += n->geometry->materials.at(0) == slot;
    pads += n->geometry->materials.at(0) != slot;
  }
  // The board has 30 places, ten a branch. A done world has a gold star instead of a grey slot, so
  // three done leave 27 slots, while all 30 pads remain.
  EXPECT_EQ(slots, 27);
  EXPECT_EQ(pads, 30);
  std::vector<std::shared_ptr<eng::Node>> golds;
  for (const auto& n : level->root->children())
    if (n->geometry->materials.at(0) == gold) golds.push_back(n);
  ASSERT_EQ(golds.size(), 3u);
  for (const auto& g : golds) {
    EXPECT_EQ(g->position().y, 1.2f);  // on the ground, not at the centre's height
    EXPECT_TRUE(g->hasActions());
    EXPECT_EQ(g->geometry, golds[0]->geometry);  // one shape for every star
  }
  // pradera: branch 0, first slot; glaciar: branch 2, second slot.
  EXPECT_NEAR(golds[0]->position().x, -1.45172f, 1e-4f);
  // Stars and pads share a circle of radius 7.6: here 1.45172² + 7.46006² = 57.76 = 7.6².
  EXPECT_NEAR(golds[0]->position().z, 7.46006f, 1e-4f);
  EXPECT_EQ(golds[0]->eulerAngles().x, -1.5707964f);
  // The star's own angle round the board, 1.76300, less a full turn.
  EXPECT_NEAR(golds[0]->eulerAngles().z, -4.52019f, 1e-4f);
  EXPECT_NEAR(golds[2]->position().x, 7.52415f, 1e-4f);
  EXPECT_NEAR(golds[2]->position().z, -1.07107f, 1e-4f);
  // The warm branch's first pad, in the warm portal colour.
  const auto warmPad = Clay::mat(0xFF7F50, 0.7f, 1.0f, 0.0f);
  const auto& kids = level->staticRoot->children();
  const auto first =
      *std::find_if(kids.begin(), kids.end(), [&](auto& n) { return n->geometry->materials.at(0) == warmPad; });
  EXPECT_NEAR(first->position().x, -5.73474f, 1e-4f);
  EXPECT_NEAR(first->position().z, -4.98726f, 1e-4f);
  EXPECT_EQ(first->position().y, 1.03f);
}

TEST(Hub, TreesAlwaysTwentyFour) {
  // Different seeds reject different points, yet the count must hold, as a rejected point is tried
  // again elsewhere.
  for (std::uint64_t seed : {1ull, 7ull, 99ull, 12345ull}) {
    auto level = scenery::bareLevel(WorldID::hub);
    level->rng = RNG(seed);
    EXPECT_EQ(Worlds::hubTrees(*level, height), 24) << seed;
    EXPECT_EQ(level->world->colliders.size(), 48u) << seed;  // trunk and crown, solid
  }
}

TEST(Hub, TreesGiveUpOnGroundThatHoldsNone) {
  auto level = scenery::bareLevel(WorldID::hub);
  // A copy, so the draws made below leave it at the starting state.
  const RNG before = level->rng;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Worlds::hubTrees(*level, [](float, float) { return 0.0f; }), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "isla: tras 20000 intentos quedan 0 árboles de 24\n");
  // Every try drew its point.
  RNG expected = before;
  // Two draws a try, x and z being rejected only after both are taken; 20000 tries advance the
  // stream by 40000.
  for (int i = 0; i < 2 * Worlds::treeAttempts; ++i) expected.next();
  EXPECT_EQ(level->rng.s, expected.s);
  EXPECT_TRUE(level->world->colliders.empty());
}

// The five scatter loops draw from the hub's own stream (seeded from "hub"); worked through with
// the ring, exclusion and height tests, they place 24 trees in 40 tries, 72 flowers of 90, 9 bushes
// of 12, 8 mushrooms of 10 and 14 rocks of 16 (the rim is too low at k = 6 and 12).
TEST(Hub, ScatterCountsFromTheHubsDraws) {
  auto level = scenery::bareLevel(WorldID::hub);
  Worlds::buildHub(*level);  // unmerged, so every piece can be counted
  auto count = [&](const std::shared_ptr<eng::Material>& m) {
    int n = 0;
    for (const auto& p : level->staticRoot->children()) n += p->geometry && p->geometry->materials.at(0) == m;
    return n;
  };
  EXPECT_EQ(count(Clay::mat(0x8B5A2B, 0.8f, 1.4f, 0.0f)), 24 + 3 + 2 + 4);  // trunks, the far islands' too
  EXPECT_EQ(count(Clay::mat(0x3FA34D, 0.62f, 1.0f, 0.0f)), 72);             // flower stems
  EXPECT_EQ(count(Clay::mat(0x4CAF50, 0.7f, 1.3f, 0.0f)), 9 * 3);           // three balls a bush
  EXPECT_EQ(count(Clay::mat(0xFF4D4D, 0.5f, 1.0f, 0.0f)), 8);               // mushroom caps
  EXPECT_EQ(count(Clay::mat(0x9AA0A6, 0.8f, 1.6f, 0.0f)), 14);
  // After the scatter, the seven clouds take two draws each.
  EXPECT_EQ(level->rng.s, 0x9e99dcac96c41092ull);
}

// The fountain's ring around the spout (h0 + 3.6), the plaza's ring (h0 + 0.8) and the line of six
// towards the hill (H + 0.8), the hub's first coins in this order; h0 = H(0, 0) = 0.601096.
TEST(Hub, FountainPlazaAndHillLineCoins) {
  std::vector<glm::vec3> wanted{
      {0.9f, 4.201096f, 0.0f}, {0.0f, 4.201096f, 0.9f}, {-0.9f, 4.201096f, 0.0f}, {0.0f, 4.201096f, -0.9f}};
  // Twelve coins 30 degrees apart on a circle of 4.6; i = 3 gives (0, 1.401096, 4.6).
  for (int i = 0; i < 12; ++i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 12.0f;
    wanted.push_back({4.6f * std::cos(a), 1.401096f, 4.6f * std::sin(a)});
  }
  // Sixths of the way from (8, 6) to the hill path's first stop at (24, 12), so x grows by 16 / 6
  // and z by 1. The end point itself has no coin.
  const glm::vec3 line[] = {{8.0f, 1.573622f, 6.0f},  {10.66667f, 1.89908f, 7.0f}, {13.33333f, 2.603852f, 8.0f},
                            {16.0f, 3.885761f, 9.0f}, {18.66667f, 5.6335f, 10.0f}, {21.33333f, 7.020614f, 11.0f}};
  wanted.insert(wanted.end(), std::begin(line), std::end(line));
  const auto coins = actorsOf<Coin>(*hub());
  // More coins may follow these; the check also keeps the indexing below in range.
  ASSERT_GE(coins.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(coins[i]->base.x, wanted[i].x, 1e-4f);
    EXPECT_NEAR(coins[i]->base.y, wanted[i].y, 1e-4f);
    EXPECT_NEAR(coins[i]->base.z, wanted[i].z, 1e-4f);
    EXPECT_FALSE(coins[i]->blue);
  }
}

TEST(Hub, PondLiesBelowTheKillHeight) {
  auto level = hub();
  EXPECT_EQ(level->killY, -1.3f);
  EXPECT_LT(height(-21.0f, 15.0f), level->killY);
  // The bottom is about 0.5 under the kill height, so feet resting on it are already below the
  // limit.
  EXPECT_NEAR(height(-21.0f, 15.0f), -1.8f, 0.01f);
}

TEST(Hub, TwoBuildsComeOutTheSame) {
  for (const SaveData& save : {SaveData{}, richProgress()}) {
    // Separate worlds, or the second build's colliders would be added to the first's and the
    // digests would differ.
    auto w1 = std::make_shared<CollisionWorld>(), w2 = std::make_shared<CollisionWorld>();
    auto a = hub(save, w1), b = hub(save, w2);
    EXPECT_EQ(digest(*a, *w1), digest(*b, *w2));
    ASSERT_EQ(a->actors.size(), b->actors.size());
    for (std::size_t i = 0; i < a->actors.size(); ++i) {
      // Dereferencing compares the actors' actual classes. Together with the positions this covers
      // kinds that the digest merely counts, such as clouds and hints.
      EXPECT_EQ(typeid(*a->actors[i]), typeid(*b->actors[i])) << i;
      EXPECT_EQ(a->actors[i]->node->position(), b->actors[i]->node->position()) << i;
    }
  }
}

// The digests are checked in; a change of draws, order or layout shows as a diff. The build
// folder gets the digest as built, to compare or to take over after a deliberate change.
TEST(Hub, DigestsMatchTheCheckedInOnes) {
  const struct {
    const char* name;
    SaveData save;
  } cases[] = {{"hub-default.txt", {}}, {"hub-rich.txt", richProgress()}};
  for (const auto& c : cases) {
    auto world = std::make_shared<CollisionWorld>();
    const std::string built = digest(*hub(c.save, world), *world);
    // Written before the stored file is opened, so the built text is there even when that file is
    // missing and the test stops. The temporary stream closes at the end of the statement.
    std::ofstream(std::string(DOVIDU_BINARY_DIR) + "/" + c.name) << built;
    std::ifstream in(std::string(DOVIDU_SOURCE_DIR) + "/tests/data/" + c.name);
    ASSERT_TRUE(in) << c.name;
    // The extra parentheses keep this from being parsed as a function declaration. The whole file
    // is read unchanged, so line ends and a final newline count in the comparison.
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(built, kept) << c.name << ": compare with " << DOVIDU_BINARY_DIR << "/" << c.name;
  }
}

}  // namespace
