/*
 * Tests a small flame that only water can put out: three drops, each shrinking it, and then a
 * short dying phase in which it is harmless. Blows go in through struck, while touch, hint and
 * embers come from update. The run helper calls that update without stepping the world, so the
 * player stays exactly where a test puts him.
 */
#include "actors/Flame.h"

#include <cmath>

#include <gtest/gtest.h>

#include "actors/Bits.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct FlameWorld : PlayWorld {
  explicit FlameWorld(bool electric = false) {
    flame = std::make_shared<Flame>(glm::vec3(0.0f), glm::vec3(0.0f), 1.5f, electric, *random);
    add(flame);
    // Far enough away that neither burn nor hint occurs unless a test moves the player closer.
    player.pos = {0.0f, 0.0f, 30.0f};
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) flame->update(step120, game);
  }
  std::shared_ptr<Flame> flame;
};

TEST(Flame, ThreeDropsPutItOutShrinkingWithEach) {
  FlameWorld w;
  // Each drop takes a tenth off the size, which is read before the next one falls; the third drop
  // starts the dying instead of a further size.
  for (float size : {1.0f, 0.9f, 0.8f}) {
    w.run(1);
    const glm::vec3 s = w.flame->fire->scale();
    EXPECT_NEAR(std::sqrt(s.x * s.y), size, 1e-5f);  // the flicker stretches it without changing its size
    EXPECT_EQ(w.flame->state, Flame::State::burning);
    EXPECT_TRUE(w.flame->struck(Blow::water, {}, w.game));
  }
  EXPECT_EQ(w.flame->state, Flame::State::goingOut);
  EXPECT_EQ(w.sound->count(Sfx::sizzle), 3);
  EXPECT_EQ(w.game.spawned.size(), 2u);
  EXPECT_FALSE(w.flame->aimable());
  for (Blow b : {Blow::water, Blow::pellet, Blow::hammer}) EXPECT_FALSE(w.flame->struck(b, {}, w.game));

  // Going out it neither burns nor hints, and is gone after 0.45 s.
  w.player.pos = {0.3f, 0.2f, 0.0f};
  w.game.hint.text.reset();
  int steps = 0;
  while (!w.flame->dead && steps < 200) {
    w.run(1);
    ++steps;
  }
  // 0.45 s is 54 steps, plus one for rounding in the timer.
  EXPECT_NEAR(steps, 55, 1);
  EXPECT_EQ(w.player.hearts, 3);
  EXPECT_FALSE(w.game.hint.text);
}

TEST(Flame, PelletsFizzleAndTheHammerPasses) {
  FlameWorld w;
  EXPECT_TRUE(w.flame->struck(Blow::pellet, {}, w.game));
  ASSERT_EQ(w.sound->played.size(), 1u);
  EXPECT_EQ(w.sound->played[0], (std::pair{Sfx::sizzle, 0.3f}));
  EXPECT_FALSE(w.flame->struck(Blow::hammer, {}, w.game));
  // The pellet is stopped with a quiet fizzle but takes no hit point.
  EXPECT_EQ(w.flame->hp, 3);
  EXPECT_EQ(w.game.spawned.size(), 0u);
}

TEST(Flame, EveryTouchBurnsSpinsAndLandingsToo) {
  struct Case {
    glm::vec3 player;
    float vy;
    float spin;
    bool burns;
  };
  // A spinning player is burnt at 1.5 but not at 1.7, a walking one at 0.8 but not at 0.9. Coming
  // down on top at speed 5 burns as well, so no move that works on other things gets past the
  // flame.
  for (Case c : {Case{{1.5f, 0.3f, 0.0f}, 0.0f, 0.3f, true}, Case{{1.7f, 0.3f, 0.0f}, 0.0f, 0.3f, false},
                 Case{{0.2f, 1.2f, 0.0f}, -5.0f, 0.0f, true}, Case{{0.8f, 0.0f, 0.0f}, 0.0f, 0.0f, true},
                 Case{{0.9f, 0.0f, 0.0f}, 0.0f, 0.0f, false}}) {
    FlameWorld w;
    w.player.pos = c.player;
    w.player.vel = {0.0f, c.vy, 0.0f};
    w.player.spinTime = c.spin;
    w.run(1);
    EXPECT_EQ(w.player.hearts, c.burns ? 2 : 3) << c.player.x << " " << c.player.y;
    // Touching it costs the flame nothing, whichever move the player made.
    EXPECT_EQ(w.flame->state, Flame::State::burning);
  }
}

TEST(Flame, EmbersRiseEvery0Point15) {
  FlameWorld w;
  w.random->fractions = {0.5f, 0.5f, 0.0f, 1.0f};  // the first ember straight above, the next jittered
  w.run(1);
  EXPECT_EQ(w.game.bits().count(), 1u);
  w.run(59);  // 0.5 s: embers at 0, 0.15, 0.3 and 0.45 s, none faded yet
  EXPECT_EQ(w.game.bits().count(), 4u);
}

TEST(Flame, TheSparkAsksInItsOwnWords) {
  for (bool electric : {false, true}) {
    FlameWorld w(electric);
    // The hint's reach of about 7 is tried from both sides, at 6.9 and at 7.1.
    w.player.pos = {6.9f, 0.0f, 0.0f};
    w.run(1);
    ASSERT_TRUE(w.game.hint.text);
    EXPECT_NE(w.game.hint.text->find(electric ? "apagar a las chispas" : "apagar a las llamitas"), std::string::npos);
    // Cleared first, so any text found after the second run must have been set there.
    w.game.hint.text.reset();
    w.player.pos = {7.1f, 0.0f, 0.0f};
    w.run(1);
    EXPECT_FALSE(w.game.hint.text);
  }
}

}  // namespace
