/*
 * Breaks a crate in each way it can break: by a spin, a hard landing, a pellet or the hammer.
 * Every way must end in the same state, with the crate dead, its collider off and three coins
 * waiting to join. Blows go straight to struck and the spin test calls update alone, while
 * landings need whole world steps because the player's fall decides the outcome.
 */
#include "actors/Crate.h"

#include <cmath>

#include <gtest/gtest.h>

#include "collision/CollisionWorld.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct CrateWorld : PlayWorld {
  CrateWorld() {
    floor();
    random->fractions = {1.0f};  // the model's turn: +0.3
    crate = std::make_shared<Crate>(glm::vec3(0.0f), 0xE0443C, 0xFFFFFF, *random);
    add(crate, {crate->collider});
  }
  std::shared_ptr<Crate> crate;
};

TEST(Crate, ModelTurnsButTheColliderStaysSquare) {
  CrateWorld w;
  EXPECT_EQ(w.crate->center, glm::vec3(0.0f, 0.55f, 0.0f));
  EXPECT_NEAR(w.crate->node->eulerAngles().y, 0.3f, 1e-6f);
  // The transform is a pure translation, without the model's turn, so the player always meets a
  // square box.
  EXPECT_EQ(w.crate->collider->transform, glm::translate(glm::mat4(1.0f), w.crate->center));
  EXPECT_FALSE(w.crate->collider->dynamic);
  ASSERT_TRUE(w.crate->collider->rayDown({0.54f, 5.0f, 0.54f}));  // a corner the turned model would miss
  // The ray returns the distance travelled: from height 5 down to the top at 1.1 is 3.9.
  EXPECT_FLOAT_EQ(*w.crate->collider->rayDown({0.54f, 5.0f, 0.54f}), 5.0f - 1.1f);
}

TEST(Crate, SpinBreaksItWithinOnePointSeven) {
  for (auto [distance, breaks] : {std::pair{1.6f, true}, std::pair{1.8f, false}}) {
    CrateWorld w;
    w.stand({distance, 0.0f, 0.0f});
    w.player.pos = w.crate->center + glm::vec3(distance, -0.42f, 0.0f);  // centre level with the crate's
    w.player.spinTime = 0.3f;
    // Only the crate is updated, so the player stays exactly at the distance under test and his
    // spin does not run down first.
    w.crate->update(step120, w.game);
    EXPECT_EQ(w.crate->dead, breaks) << distance;
    EXPECT_EQ(w.crate->collider->enabled, !breaks) << distance;
    EXPECT_EQ(w.sound->count(Sfx::crack), breaks ? 1 : 0) << distance;
    EXPECT_EQ(w.game.spawned.size(), breaks ? 3u : 0u) << distance;
  }
}

TEST(Crate, HardLandingBreaksItAndThrowsThePlayerUp) {
  struct Case {
    float dropFrom;
    bool jumpHeld;
  };
  // The heights are measured from the crate's top at 1.1. A drop of 0.5 lands below the breaking
  // speed of 7, a drop of 5 above it.
  for (Case c : {Case{0.5f, false}, Case{5.0f, false}, Case{5.0f, true}}) {
    CrateWorld w;
    w.player.place({0.0f, 1.1f + c.dropFrom, 0.0f}, 0.0f);
    const InputFrame frame = c.jumpHeld ? holdJump() : InputFrame{};
    // Stops in the very step of the landing, so the speed read below is the bounce itself, before
    // gravity acts on it.
    for (int i = 0; i < 240 && !w.player.justLanded; ++i) w.step(frame);
    ASSERT_TRUE(w.player.justLanded) << c.dropFrom;
    const bool hard = w.player.landingSpeed > 7.0f;
    EXPECT_EQ(hard, c.dropFrom > 3.0f) << w.player.landingSpeed;
    EXPECT_EQ(w.crate->dead, hard);
    if (hard) {
      EXPECT_FLOAT_EQ(w.player.vel.y, c.jumpHeld ? 14.0f : 10.5f);
    } else {
      EXPECT_TRUE(w.player.grounded);
    }
  }
}

TEST(Crate, WaterPassesPelletsAndHammerBreak) {
  CrateWorld w;
  EXPECT_FALSE(w.crate->struck(Blow::water, {3.0f, 1.0f, 0.0f}, w.game));
  EXPECT_FALSE(w.crate->dead);
  // The slingshot does not aim at crates, although a pellet that hits one breaks it.
  EXPECT_FALSE(w.crate->aimable());
  EXPECT_TRUE(w.crate->struck(Blow::pellet, {3.0f, 1.0f, 0.0f}, w.game));
  EXPECT_TRUE(w.crate->dead);
  for (Blow b : {Blow::hammer, Blow::pellet, Blow::water}) EXPECT_FALSE(w.crate->struck(b, {}, w.game));
}

TEST(Crate, TwoBlowsInOneStepBreakItOnce) {
  CrateWorld w;
  // One unit is within spin range, so the spin alone would also break the crate in this step.
  w.stand({1.0f, 0.0f, 0.0f});
  w.player.spinTime = 0.3f;
  EXPECT_TRUE(w.crate->struck(Blow::hammer, w.player.pos, w.game));
  w.step();  // the crate is dead before its turn: no second smash
  EXPECT_EQ(w.sound->count(Sfx::crack), 1);
  EXPECT_EQ(w.game.level->actors.size(), 3u);  // the coins that joined; the crate left
  EXPECT_EQ(w.crate->node->parent(), nullptr);
  // The player falls through where it stood.
  w.player.place({0.0f, 3.0f, 0.0f}, 0.0f);
  w.steps(120);
  // An intact crate would have stopped him at 1.1.
  EXPECT_NEAR(w.player.pos.y, 0.0f, 0.05f);
}

}  // namespace
