/*
 * Pins down the rules of a game step and of the contact and frame-splitting queries around it, on
 * a headless PlayWorld built afresh in each test. The ordering test fills the level with probes
 * that write to one shared log, then compares that log and the level's actor list after each step.
 * The contact tests set the player's fields by hand and call touchEnemy directly, with no step in
 * between, so physics can't shift the values under test.
 */
#include <gtest/gtest.h>

#include "actors/Bits.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

// Records the order of updates; may kill another actor or spawn one.
struct Probe : Actor {
  // The log is held by reference, so it must outlive the probe; sharing one log is what shows the
  // order between actors.
  Probe(std::vector<std::string>& log, std::string name, bool platform = false)
      : log(log), name(std::move(name)), platform(platform) {}
  bool isPlatform() const override { return platform; }
  void update(float, ActorServices& game) override {
    log.push_back(name);
    if (victim) victim->dead = true;
    if (spawn) {
      game.spawn(spawn);
      // Cleared so that a probe spawns once; otherwise the second step would add the same actor
      // again.
      spawn = nullptr;
    }
  }
  std::vector<std::string>& log;
  std::string name;
  bool platform;
  std::shared_ptr<Actor> victim;
  std::shared_ptr<Actor> spawn;
};

TEST(GameStep, PlatformsFirstThenTheRestInOrder) {
  PlayWorld w;
  std::vector<std::string> log;
  auto a = std::make_shared<Probe>(log, "a");
  auto b = std::make_shared<Probe>(log, "b");
  auto p = std::make_shared<Probe>(log, "p", true);
  auto c = std::make_shared<Probe>(log, "c");
  auto d = std::make_shared<Probe>(log, "d");
  auto newcomer = std::make_shared<Probe>(log, "n");
  b->victim = c;  // killed earlier in the same pass: never updated again
  a->spawn = newcomer;
  for (auto& x : {a, b, p, c, d}) w.add(x);
  w.step();
  // p was added third yet runs first, c is dead before its turn, and n waits for the next step.
  EXPECT_EQ(log, (std::vector<std::string>{"p", "a", "b", "d"}));
  EXPECT_EQ(c->node->parent(), nullptr);
  // Removing c keeps the others in the order they were added, and the spawned actor goes to the
  // end.
  const std::vector<std::shared_ptr<Actor>> after{a, b, p, d, newcomer};
  EXPECT_EQ(w.game.level->actors, after);
  EXPECT_EQ(newcomer->node->parent(), w.game.level->root);
  log.clear();
  w.step();
  EXPECT_EQ(log, (std::vector<std::string>{"p", "a", "b", "d", "n"}));
}

TEST(GameStep, KillHeightIsStrictAndTheSplashStaysAboveIt) {
  PlayWorld w;
  w.player.place({0.0f, -30.0f, 0.0f}, 0.0f);
  w.step();
  EXPECT_TRUE(w.player.hidden);
  EXPECT_EQ(w.game.bits().count(), 12u);
  // The 1e-4 leaves room for float rounding.
  EXPECT_GE(w.game.bits().root->children()[0]->position().y, -7.5f - 1e-4f);
  w.steps(20);  // no second fall while gone
  EXPECT_EQ(w.sound->count(Sfx::splash), 1);
}

TEST(GameStep, TouchEnemyAnswers) {
  PlayWorld w;
  w.floor();
  w.stand({0.0f, 0.0f, 0.0f});
  const glm::vec3 foe(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(w.game.touchEnemy(foe, 0.55f, 0.9f, true), EnemyContact::none);  // 1.0 away, not spinning
  // The foe is still 1.0 away: spinning alone turns the miss into a contact.
  w.player.spinTime = 0.2f;
  EXPECT_EQ(w.game.touchEnemy(foe, 0.55f, 0.9f, true), EnemyContact::spin);
  w.player.spinTime = 0.0f;
  const glm::vec3 low(0.8f, 0.0f, 0.0f);
  w.player.pos = {0.0f, 0.5f, 0.0f};
  w.player.vel = {0.0f, -3.0f, 0.0f};
  EXPECT_EQ(w.game.touchEnemy(low, 0.55f, 0.9f, true), EnemyContact::stomp);
  // Same fall and height as the stomp above; only the last argument differs.
  EXPECT_EQ(w.game.touchEnemy(low, 0.55f, 0.9f, false), EnemyContact::hurt);
  w.player.vel.y = 1.0f;
  EXPECT_EQ(w.game.touchEnemy(low, 0.55f, 0.9f, true), EnemyContact::hurt);
  w.player.vel.y = -3.0f;
  w.player.pos.y = 0.3f;  // feet not above 0.405
  EXPECT_EQ(w.game.touchEnemy(low, 0.55f, 0.9f, true), EnemyContact::hurt);
  w.game.respawnT = 0.5f;
  EXPECT_EQ(w.game.touchEnemy(low, 0.55f, 0.9f, true), EnemyContact::none);
  // Reset so that hidden alone accounts for the next result.
  w.game.respawnT = 0.0f;
  w.player.hidden = true;
  EXPECT_EQ(w.game.touchEnemy(low, 0.55f, 0.9f, true), EnemyContact::none);
}

// Level with a stompable foe's top, only a doll falling faster than 0.5 m/s stomps it; one rising,
// still or barely sinking there is hurt, at the lowest stomping height as just under the top.
TEST(GameStep, LevelWithAFoesTopOnlyAFallStomps) {
  PlayWorld w;
  w.floor();
  const glm::vec3 foe(0.8f, 0.0f, 0.0f);  // 0.55 wide, 0.9 high: stomped from above 0.405
  const struct {
    float speed;
    EnemyContact contact;
  } cases[] = {
      {1.0f, EnemyContact::hurt},  {0.5f, EnemyContact::hurt},    {0.2f, EnemyContact::hurt},
      {0.0f, EnemyContact::hurt},  {-0.2f, EnemyContact::hurt},   {-0.49f, EnemyContact::hurt},
      {-0.5f, EnemyContact::hurt}, {-0.51f, EnemyContact::stomp}, {-3.0f, EnemyContact::stomp},
  };
  for (const float height : {0.41f, 0.85f})
    for (const auto& c : cases) {
      // Position and velocity are both set anew for each case, so no result depends on the one
      // before.
      w.player.pos = {0.0f, height, 0.0f};
      w.player.vel = {0.0f, c.speed, 0.0f};
      EXPECT_EQ(w.game.touchEnemy(foe, 0.55f, 0.9f, true), c.contact) << "at " << height << ", " << c.speed << " m/s";
    }
}

TEST(GameStep, SubStepsOfAFrame) {
  EXPECT_EQ(Game::subSteps(1.0 / 60.0), 2);
  EXPECT_EQ(Game::subSteps(1.0 / 120.0), 1);
  EXPECT_EQ(Game::subSteps(1.0 / 144.0), 1);
  // 0.1 s * 120 = 12 sub-steps of 1/120 s.
  EXPECT_EQ(Game::subSteps(0.1), 12);
  // A frame of no length still counts as one; PlayWorld::frames divides by this number.
  EXPECT_EQ(Game::subSteps(0.0), 1);
}

}  // namespace
