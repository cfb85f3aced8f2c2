/*
 * Checks the pradera world in two ways: most tests build the level alone and read its route,
 * marks, actors and colliders, while the challenge test plays it frame by frame through GameRun.
 * The pradera helper does the building, with a fresh collision world and an empty save unless a
 * test passes its own. Actors are found by type and come in list order, which the hint test relies
 * on when it pairs hints with their lines.
 */
#include <gtest/gtest.h>

#include "actors/Challenge.h"
#include "actors/Coin.h"
#include "actors/Crate.h"
#include "actors/Friend.h"
#include "actors/Goal.h"
#include "actors/Hint.h"
#include "collision/CollisionWorld.h"
#include "tests/game/GameRun.h"
#include "tests/worlds/LevelActors.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

// The default argument is evaluated anew at each call, so two builds never share colliders by
// accident. A test that wants to probe the floor passes its own world and keeps a pointer to it.
std::shared_ptr<Level> pradera(std::shared_ptr<CollisionWorld> world = std::make_shared<CollisionWorld>(),
                               const SaveData& save = {}) {
  return Worlds::build(WorldID::pradera, std::move(world), save);
}

TEST(Pradera, SettingsRouteAndMarks) {
  auto level = pradera();
  EXPECT_EQ(level->spawn, glm::vec3(0.0f, 0.0f, 4.0f));
  EXPECT_EQ(level->killY, -6.0f);
  EXPECT_EQ(level->spawnYaw, 0.0f);
  EXPECT_EQ(level->gravity, 1.0f);
  EXPECT_EQ(level->length, 130.0f);
  ASSERT_EQ(level->route.size(), 18u);
  EXPECT_EQ(level->route.front().kind, StopKind::inicio);
  EXPECT_EQ(level->route.front().p, glm::vec3(0.0f));
  EXPECT_EQ(level->route.back().kind, StopKind::meta);
  EXPECT_EQ(level->route.back().p, glm::vec3(6.0f, 6.5f, -121.0f));
  EXPECT_EQ(level->marks.size(), 2u);
  EXPECT_EQ(level->marks.at(Mark::meta), glm::vec3(6.0f, 6.5f, -124.0f));
  EXPECT_EQ(level->marks.at(Mark::plaza), glm::vec3(-4.3f, 0.0f, 2.4f));
  // This has to stop the test on failure, as the next line indexes the first goal.
  ASSERT_EQ(actorsOf<Goal>(*level).size(), 1u);
  EXPECT_EQ(actorsOf<Goal>(*level)[0]->node->position(), glm::vec3(6.0f, 6.5f, -124.0f));
}

TEST(Pradera, FriendsAndCoins) {
  SaveData save;
  save.rescued = {"pradera-1"};
  auto level = pradera(std::make_shared<CollisionWorld>(), save);
  // A rescued friend keeps its place in the list; the save shows up only in the already flag
  // counted below.
  EXPECT_EQ(level->friendIDs, (std::vector<std::string>{"pradera-0", "pradera-1", "pradera-3", "pradera-2"}));
  int already = 0;
  for (auto& f : actorsOf<Friend>(*level)) already += f->already;
  EXPECT_EQ(already, 1);
  EXPECT_EQ(actorsOf<Coin>(*level).size(), 44u);
}

TEST(Pradera, EveryStopStandsOnItsFloor) {
  auto world = std::make_shared<CollisionWorld>();
  auto level = pradera(world);
  for (const auto& stop : level->route) {
    // These stops are skipped because a single probe at the stop's point says nothing about a
    // floor that travels.
    if (stop.kind == StopKind::movil || stop.kind == StopKind::tabla) continue;  // they move away
    const auto below = world->nearestBelow(stop.p + glm::vec3(0.0f, 0.5f, 0.0f), 2.0f);
    // Ends the test when nothing is found, since below is dereferenced next.
    ASSERT_TRUE(below) << rawValue(stop.kind) << " at z " << stop.p.z;
    EXPECT_NEAR(below->first, 0.5f, 0.06f) << rawValue(stop.kind) << " at z " << stop.p.z;
  }
  EXPECT_TRUE(world->nearestBelow(level->spawn + glm::vec3(0.0f, 0.5f, 0.0f), 2.0f));
}

TEST(Pradera, HintsAndTheirLines) {
  auto level = pradera();
  const auto hints = actorsOf<Hint>(*level);
  ASSERT_EQ(hints.size(), 7u);
  EXPECT_FALSE(hints[0]->voice);
  EXPECT_EQ(hints[0]->text, "Movete con {move} y saltá con {jump}.\nSi lo mantenés, saltás más alto.");
  const std::vector<std::string> lines{"bichito", "regalos", "hongo", "ayuda.planeo", "pinchudo", "ayuda.tabla"};
  for (std::size_t i = 1; i < hints.size(); ++i) {
    // The first hint has text instead of a voice, so the lines are shifted by one: hints[1] goes
    // with lines[0], and hints[6] with "ayuda.tabla", the one line here that comes with a cue.
    EXPECT_EQ(hints[i]->voice, lines[i - 1]);
    EXPECT_EQ(hints[i]->cue.has_value(), i == 6);
  }
  EXPECT_EQ(hints[6]->cue, (Cue{"⏳", std::nullopt, false}));
}

// Played: touching the stopwatch on the fourth island gives 18 s to take its eight blue coins;
// standing still, the coins go away when they are over.
TEST(Pradera, TheTimedChallengeLastsEighteenSeconds) {
  gamerun::GameRun run({"--play", "--world", "pradera", "--pos", "9.3,3,-51.2"});
  const auto challenges = actorsOf<Challenge>(*run.game.level);
  ASSERT_EQ(challenges.size(), 1u);
  // The reference stays valid through the frames below because the challenges vector shares
  // ownership of the actor.
  const auto& challenge = *challenges[0];
  ASSERT_TRUE(run.until([&] { return challenge.state == Challenge::State::running; }, 2.0));
  EXPECT_EQ(challenge.coins.size(), 8u);
  int frames = 0;
  // The cap of 2400 frames, 40 s at 60 a second, keeps a challenge that never ends from hanging
  // the test.
  while (challenge.state == Challenge::State::running && frames < 60 * 40) {
    run.frame();
    ++frames;
  }
  EXPECT_EQ(challenge.state, Challenge::State::idle);
  EXPECT_TRUE(challenge.coins.empty());
  // 18 s are 1080 frames, and the tolerance is a frame and a half, so 1079 to 1081 pass and 1082
  // fails.
  EXPECT_NEAR(frames / 60.0, 18.0, 1.5 / 60.0);
}

TEST(Pradera, TwoBuildsComeOutTheSame) {
  auto colors = [] {
    std::vector<std::uint32_t> c;
    for (auto& crate : actorsOf<Crate>(*pradera())) c.push_back(crate->color);
    return c;
  };
  const auto first = colors();
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(first, colors());

  // 66 flowers of two draws and a colour each, three crates, ten clouds of three draws and a seed.
  RNG expected(stableHash("pradera"));
  // 198 for the flowers, 3 for the crates and 40 for the clouds make 241 draws. A colour or seed
  // counts as one step like f(), so f() can stand in for them.
  for (int i = 0; i < 66 * 3 + 3 + 10 * 4; ++i) expected.f();
  EXPECT_EQ(pradera()->rng.s, expected.s);
}

}  // namespace
