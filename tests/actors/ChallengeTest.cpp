/*
 * Checks a timed coin challenge: touching its watch spawns blue coins and starts a countdown, and
 * the attempt ends in a win that brings a friend or in a failure that clears the coins. The state
 * goes from idle to running, then to won for good or back to idle, where the player must step away
 * before a touch counts again. Most tests place the player and update only the challenge, setting
 * its collected count by hand. The last ones let the game count the coins and run the challenge of
 * every world.
 */
#include "actors/Challenge.h"

#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "actors/Coin.h"
#include "actors/Friend.h"
#include "collision/CollisionWorld.h"
#include "engine/overlay/LabelNode.h"
#include "hud/HUD.h"
#include "tests/core/PlayWorld.h"
#include "tests/worlds/LevelActors.h"
#include "worlds/Worlds.h"

namespace {

using namespace play;

struct ChallengeWorld : PlayWorld {
  explicit ChallengeWorld(float time = 10.0f) {
    challenge = Challenge::make(spot, {{10.0f, 1.0f, 0.0f}, {12.0f, 1.0f, 0.0f}, {14.0f, 1.0f, 0.0f}}, time, "prueba-4",
                                {0.0f, 0.0f, 8.0f});
    add(challenge);
  }
  // The player's feet put at spot + off, then one update of the stand.
  void at(glm::vec3 off, float dt = step120) {
    player.pos = spot + off;
    challenge->update(dt, game);
  }
  int said(const std::string& id) const {
    return static_cast<int>(std::count(voice->said.begin(), voice->said.end(), id));
  }
  std::string message() const { return game.hud->message->text().string(); }

  const glm::vec3 spot{0.0f, 0.0f, 0.0f};
  std::shared_ptr<Challenge> challenge;
};

TEST(Challenge, ExplainsItselfAndStartsOnATouch) {
  // The half second shows that the hint drops the fraction, saying 20, while the countdown keeps
  // the full 20.5.
  ChallengeWorld w(20.5f);
  w.at({4.9f, 0.0f, 0.0f});
  ASSERT_TRUE(w.game.hint.text);
  EXPECT_EQ(*w.game.hint.text, "Desafío: juntá las 3 monedas azules\nen 20 segundos. ¡Tocá el reloj!");
  EXPECT_EQ(w.game.hint.cue, (Cue{"⏱️", std::nullopt, false}));
  EXPECT_EQ(w.said("desafio.ver"), 1);
  // Near enough sideways, so only the height of 2.5 prevents the start; at 2.4 the touch counts.
  w.at({0.0f, 2.5f, 1.0f});  // passing above
  EXPECT_EQ(w.challenge->state, Challenge::State::idle);
  w.at({1.0f, 2.4f, 0.0f});
  ASSERT_EQ(w.challenge->state, Challenge::State::running);
  EXPECT_EQ(w.challenge->remaining, 20.5f);
  EXPECT_EQ(w.message(), "¡Ya!");
  EXPECT_EQ(w.said("desafio.ya"), 1);
  EXPECT_EQ(w.sound->count(Sfx::checkpoint), 1);
  ASSERT_EQ(w.game.spawned.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    auto c = std::dynamic_pointer_cast<Coin>(w.game.spawned[i]);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->blue);
    EXPECT_EQ(c->base, w.challenge->spots[i]);
    // A coin refers to its challenge through a weak pointer, so it does not keep the challenge
    // alive.
    EXPECT_EQ(c->challenge.lock(), w.challenge);
  }
  // The whole 20.5 s are allowed, and the timer never shows a negative number.
  int steps = 0;
  // 20.5 s in steps of 0.1 is 205 steps, give or take one for rounding. The limit of 5000 ends the
  // loop if the time never runs out.
  while (w.challenge->state == Challenge::State::running && steps < 5000) {
    w.at({1.0f, 0.0f, 0.0f}, 0.1f);
    ++steps;
    // Asked again after the update, because the last step ends the attempt and clears
    // challengeTime.
    if (w.challenge->state == Challenge::State::running) {
      ASSERT_TRUE(w.game.challengeTime);
      EXPECT_GT(*w.game.challengeTime, 0.0f);
    }
  }
  EXPECT_NEAR(steps, 205, 1);
  EXPECT_FALSE(w.game.challengeTime);
}

TEST(Challenge, TheLastCoinInTheLastStepWins) {
  ChallengeWorld w(1.0f);
  w.at({0.0f, 0.0f, 0.0f});
  w.challenge->collected = 2;
  w.at({3.0f, 0.0f, 0.0f}, 0.5f);
  w.challenge->collected = 3;  // taken by the game in the step that runs out the time
  // The time reaches 0 in the same update that finds all 3 coins, so the win has to be judged
  // before the failure.
  w.at({3.0f, 0.0f, 0.0f}, 0.5f);
  EXPECT_EQ(w.challenge->state, Challenge::State::won);
  EXPECT_FALSE(w.game.challengeTime);
  EXPECT_EQ(w.message(), "¡Desafío superado!");
  EXPECT_EQ(w.sound->count(Sfx::goal), 1);
  EXPECT_EQ(w.said("desafio.bien"), 1);
  // The friend is spawned after the coins, so it is the last entry.
  auto f = std::dynamic_pointer_cast<Friend>(w.game.spawned.back());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id, "prueba-4");
  EXPECT_EQ(f->home, glm::vec3(0.0f, 0.0f, 8.0f));
  const std::size_t spawned = w.game.spawned.size();
  w.at({0.0f, 0.0f, 0.0f});  // won for good: a touch does nothing
  EXPECT_EQ(w.game.spawned.size(), spawned);
}

TEST(Challenge, AFriendAlreadyRescuedIsNotBroughtAgain) {
  ChallengeWorld w;
  w.game.save.rescued.insert("prueba-4");
  w.at({0.0f, 0.0f, 0.0f});
  // Removes the blue coins of the start, so anything found here at the end was spawned by the win.
  w.game.spawned.clear();
  w.challenge->collected = 3;
  w.at({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(w.challenge->state, Challenge::State::won);
  EXPECT_EQ(w.message(), "¡Desafío superado!");
  EXPECT_EQ(w.sound->count(Sfx::goal), 1);
  EXPECT_TRUE(w.game.spawned.empty());
}

TEST(Challenge, AFailureClearsTheCoinsAndWaitsForTheNextTouch) {
  ChallengeWorld w(6.0f);
  w.at({0.0f, 0.0f, 0.0f});
  // A copy, because the challenge empties its own list on failure and these coins are checked
  // afterwards.
  const auto first = w.challenge->coins;
  // A coin already taken must be marked dead by the failure too, like the others.
  first[0]->taken = true;  // playing its pick-up animation
  w.challenge->collected = 1;
  int hurry = 0;
  while (w.challenge->state == Challenge::State::running) {
    const int before = w.said("desafio.apurate");
    // The player stays at the watch throughout, so without the armed flag the failure would be
    // followed at once by a new start.
    w.at({0.5f, 0.0f, 0.0f}, 0.25f);
    hurry += w.said("desafio.apurate") - before;
  }
  // 6 s in steps of 0.25 is 24 steps. The first 4 leave 5.75 to 5 s and do not ask; the other 20
  // leave 4.75 to 0, so the final step asks as well.
  EXPECT_EQ(hurry, 20);  // asked every step below 5 s (the voice's cooldown keeps it to one line)
  EXPECT_TRUE(w.voice->askedAs("desafio.apurate", VoicePrio::normal, 30.0f));
  EXPECT_EQ(w.challenge->state, Challenge::State::idle);
  EXPECT_FALSE(w.challenge->armed);
  for (const auto& c : first) EXPECT_TRUE(c->dead);
  EXPECT_TRUE(w.challenge->coins.empty());
  EXPECT_EQ(w.message(), "¡Casi! Probá otra vez");
  EXPECT_EQ(w.sound->count(Sfx::fail), 1);
  EXPECT_EQ(w.said("desafio.casi"), 1);
  // Still at the watch: no restart. Away past 2.5 and back: a new attempt from nothing.
  w.at({0.5f, 0.0f, 0.0f});
  EXPECT_EQ(w.challenge->state, Challenge::State::idle);
  // 2.4 is not far enough to arm the watch again, so the return that follows does nothing.
  w.at({2.4f, 0.0f, 0.0f});
  w.at({0.5f, 0.0f, 0.0f});
  EXPECT_EQ(w.challenge->state, Challenge::State::idle);
  // Arming needs an update with the player out here; only then does the touch at 1.3 start an
  // attempt.
  w.at({2.6f, 0.0f, 0.0f});
  EXPECT_TRUE(w.challenge->armed);
  w.at({1.3f, 0.0f, 0.0f});
  EXPECT_EQ(w.challenge->state, Challenge::State::running);
  EXPECT_EQ(w.challenge->collected, 0);
  EXPECT_EQ(w.challenge->coins.size(), 3u);
  // A new attempt makes new coins instead of bringing back the dead ones.
  EXPECT_NE(w.challenge->coins[0], first[0]);
}

TEST(Challenge, TheWatchSwingsAndBobs) {
  ChallengeWorld w;
  // 0.6 sin(1.5 t) and 1.6 + 0.08 sin(2.2 t) at 0.4 s and at 1 s.
  w.at({30.0f, 0.0f, 0.0f}, 0.4f);
  EXPECT_NEAR(w.challenge->watch->eulerAngles().y, 0.3387855f, 1e-5f);
  EXPECT_NEAR(w.challenge->watch->position().y, 1.6616591f, 1e-5f);
  // Time adds up over the updates: 0.4 + 0.6 = 1 s, so the swing is 0.6 sin 1.5 = 0.598.
  w.at({30.0f, 0.0f, 0.0f}, 0.6f);
  EXPECT_NEAR(w.challenge->watch->eulerAngles().y, 0.5984970f, 1e-5f);
  EXPECT_NEAR(w.challenge->watch->position().y, 1.6646797f, 1e-5f);
  EXPECT_FALSE(w.game.hint.text);
}

}  // namespace

TEST(Challenge, TheGameCountsItsCoinsAndACoinOfAGoneChallengeOnlyTheTotal) {
  ChallengeWorld w;
  w.at({0.0f, 0.0f, 0.0f});
  ASSERT_EQ(w.challenge->coins.size(), 3u);
  auto coin = w.challenge->coins[0];
  // Collecting through the game raises both the challenge's count and the saved total.
  w.game.collectCoin(*coin, coin->base);
  EXPECT_EQ(w.challenge->collected, 1);
  EXPECT_EQ(w.game.save.coins, 1);

  // Taken out before the reset, since the challenge's list goes away with it.
  auto orphan = w.challenge->coins[1];
  w.challenge.reset();
  // The level's list owns the challenge too, so both owners must let go before the coin's weak
  // pointer comes up empty. The coin then adds only to the saved total.
  w.game.level->actors.clear();
  w.game.collectCoin(*orphan, orphan->base);
  EXPECT_EQ(w.game.save.coins, 2);
}

// Every timed challenge of every world, touched and left to run out: its watch counts down that
// world's seconds, then clears its blue coins. Generated worlds get less time the further along
// their branch they are; the test world has none.
TEST(Challenge, EveryWorldsChallengeLastsItsOwnTime) {
  // Seconds and number of coins for each world. From 15 s, each of the three long branches loses
  // 0.375 s per world, down to 12 s after eight such steps. These values are exact in a float, so
  // remaining can be compared without a tolerance.
  const std::map<WorldID, std::pair<float, std::size_t>> times{
      {WorldID::hub, {22.0f, 10}},       {WorldID::pradera, {18.0f, 8}},   {WorldID::playa, {16.0f, 7}},
      {WorldID::nieve, {14.0f, 7}},      {WorldID::bosque, {15.0f, 8}},    {WorldID::jardin, {14.625f, 8}},
      {WorldID::selva, {14.25f, 8}},     {WorldID::pantano, {13.875f, 8}}, {WorldID::otono, {13.5f, 8}},
      {WorldID::cerezos, {13.125f, 8}},  {WorldID::granja, {12.75f, 8}},   {WorldID::noche, {12.375f, 8}},
      {WorldID::arcoiris, {12.0f, 8}},   {WorldID::desierto, {15.0f, 8}},  {WorldID::oasis, {14.625f, 8}},
      {WorldID::piramides, {14.25f, 8}}, {WorldID::canon, {13.875f, 8}},   {WorldID::arrecife, {13.5f, 8}},
      {WorldID::piratas, {13.125f, 8}},  {WorldID::volcan, {12.75f, 8}},   {WorldID::lava, {12.375f, 8}},
      {WorldID::dulces, {12.0f, 8}},     {WorldID::glaciar, {15.0f, 8}},   {WorldID::cristales, {14.625f, 8}},
      {WorldID::pinguinos, {14.25f, 8}}, {WorldID::aurora, {13.875f, 8}},  {WorldID::nubes, {13.5f, 8}},
      {WorldID::tormenta, {13.125f, 8}}, {WorldID::luna, {12.75f, 8}},     {WorldID::espacio, {12.375f, 8}},
      {WorldID::galaxia, {12.0f, 8}},
  };
  for (const WorldID id : allCases<WorldID>) {
    // Names the world in any failure message from this turn of the loop.
    SCOPED_TRACE(std::string(rawValue(id)));
    const auto level = Worlds::build(id, std::make_shared<CollisionWorld>(), SaveData{});
    const auto challenges = actorsOf<Challenge>(*level);
    const auto row = times.find(id);
    // A world absent from the table must have no challenge, so giving one to such a world means
    // adding a row here.
    if (row == times.end()) {
      EXPECT_TRUE(challenges.empty());
      continue;
    }
    ASSERT_EQ(challenges.size(), 1u);
    const auto& [seconds, coins] = row->second;
    PlayWorld w;
    const std::shared_ptr<Challenge> challenge = challenges[0];
    // The challenge is moved into a fresh play world, so the rest of its level takes no part in
    // the countdown.
    w.add(challenge);
    // Standing right on the watch starts the attempt in the first update, which does not yet use
    // up any time.
    w.player.pos = challenge->pos;
    challenge->update(step120, w.game);
    ASSERT_EQ(challenge->state, Challenge::State::running);
    EXPECT_EQ(challenge->remaining, seconds);
    EXPECT_EQ(challenge->coins.size(), coins);
    int steps = 0;
    while (challenge->state == Challenge::State::running && steps < 10000) {
      challenge->update(0.01f, w.game);
      ++steps;
    }
    // The count can pass the time by up to one step of 0.01: 14.625 s takes 1463 steps, or 14.63
    // s. The extra 0.001 allows for rounding.
    EXPECT_NEAR(steps * 0.01, seconds, 0.011);
    EXPECT_TRUE(challenge->coins.empty());
  }
}
