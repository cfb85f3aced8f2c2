/*
 * Follows a block that gives way underfoot through its states: idle, shaking, falling, regrowing
 * and idle again. One touch from above starts the cycle, and it then runs on by itself. The tests
 * watch two things that change at different moments: the collider, which decides whether the
 * player can stand there, and vis, the visible part that shakes, fades and grows back.
 */
#include "actors/Crumble.h"

#include <gtest/gtest.h>

#include "actors/Bits.h"
#include "collision/CollisionWorld.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct CrumbleWorld : PlayWorld {
  // The default block has its top at 3 (2.5 plus half its height), which is why the tests stand
  // the player there.
  explicit CrumbleWorld(glm::vec3 at = {0.0f, 2.5f, 0.0f}, glm::vec3 size = {3.0f, 1.0f, 3.0f}) {
    floor();
    block = std::make_shared<Crumble>(at, size, 0xB08860);
    add(block, {block->collider});
  }
  std::shared_ptr<Crumble> block;
};

TEST(Crumble, ABriefTouchRunsTheWholeCycle) {
  CrumbleWorld w;
  w.stand({0.0f, 3.0f, 0.0f});
  ASSERT_EQ(w.block->state, Crumble::State::shaking);
  EXPECT_EQ(w.sound->played.back(), std::pair(Sfx::crack, 0.5f));
  w.stand({10.0f, 0.0f, 0.0f});  // jumped off at once
  float t = 4.0f * step120;      // the stand's steps since the touch, roughly
  // A value of -1 means not seen yet, so each moment is recorded only the first time it occurs.
  float off = -1.0f, gone = -1.0f, regrow = -1.0f, on = -1.0f;
  for (int i = 0; i < 600 && on < 0.0f; ++i) {
    w.step();
    t += step120;
    const Crumble& b = *w.block;
    if (off < 0.0f && !b.collider->enabled) off = t;
    if (gone < 0.0f && b.vis->opacity == 0.0f) gone = t;
    if (regrow < 0.0f && b.state == Crumble::State::regrowing) {
      regrow = t;
      EXPECT_EQ(b.vis->opacity, 1.0f);
      EXPECT_EQ(b.vis->position(), glm::vec3(0.0f));
      // Regrowth takes 0.3 s, or 36 steps, so the first of them may show at most 1/36 of full
      // size.
      EXPECT_LE(b.vis->scale().x, 1.0f / 36.0f + 1e-6f);
    }
    if (b.state == Crumble::State::falling && gone > 0.0f) {
      EXPECT_EQ(b.vis->opacity, 0.0f);
    }
    if (b.state == Crumble::State::regrowing) {
      EXPECT_FALSE(b.collider->enabled);
    }
    // The collider also starts out enabled; asking for off first keeps that from counting as the
    // return.
    if (on < 0.0f && b.collider->enabled && off > 0.0f) {
      on = t;
      EXPECT_EQ(b.state, Crumble::State::idle);
      EXPECT_EQ(b.vis->scale(), glm::vec3(1.0f));
    }
  }
  EXPECT_NEAR(off, 0.65f, 0.04f);
  // Differences between recorded moments do not depend on the guessed start of t, so they get a
  // tighter tolerance than off and on.
  EXPECT_NEAR(gone - off, 1.2f, 0.02f);
  EXPECT_NEAR(regrow - off, 2.6f, 0.02f);
  // The whole cycle adds up to 0.65 + 2.6 + 0.3 = 3.55 s.
  EXPECT_NEAR(on, 3.55f, 0.04f);
  EXPECT_EQ(w.sound->count(Sfx::crack), 1);
}

TEST(Crumble, ThePlayerFallsThroughUntilItHasRegrown) {
  CrumbleWorld w;
  w.stand({0.0f, 3.0f, 0.0f});
  w.steps(180);
  EXPECT_LT(w.player.pos.y, 0.05f);  // dropped to the floor
  // Above the block's place during the regrowth: still nothing to stand on.
  while (w.block->state != Crumble::State::regrowing) w.step();
  w.player.place({0.0f, 3.05f, 0.0f}, 0.0f);
  // These 20 steps last 0.17 s, less than the 0.3 s of regrowth, so the collider is still off
  // throughout.
  w.steps(20);
  EXPECT_LT(w.player.pos.y, 3.0f);
  while (!w.block->collider->enabled) w.step();
  w.player.place({0.0f, 3.3f, 0.0f}, 0.0f);
  w.steps(60);
  EXPECT_NEAR(w.player.pos.y, 3.0f, 0.02f);
  EXPECT_EQ(w.block->state, Crumble::State::shaking);  // and it gives way again
}

TEST(Crumble, SideAndBelowDoNotStartIt) {
  {
    CrumbleWorld w({0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    w.player.place({1.3f, 0.0f, 0.0f}, 0.0f);  // leaning into its side
    w.steps(30);
    EXPECT_EQ(w.block->state, Crumble::State::idle);
  }
  {
    CrumbleWorld w({0.0f, 2.2f, 0.0f}, {2.0f, 0.4f, 2.0f});
    w.stand({0.0f, 0.0f, 0.0f});
    w.player.launch(9.0f);  // bumps its head on the underside
    w.steps(90);
    EXPECT_EQ(w.block->state, Crumble::State::idle);
  }
}

TEST(Crumble, DebrisBurstsFromTheCentreWhateverTheShake) {
  CrumbleWorld w;
  w.block->state = Crumble::State::shaking;
  // One step of 1/120 s takes the timer from 0.649 to 0.657, past the 0.65 at which the block lets
  // go.
  w.block->timer = 0.649f;
  w.random->fractions = {1.0f, 0.0f};
  w.block->update(step120, w.game);
  EXPECT_EQ(w.block->state, Crumble::State::falling);
  // The scripted 1 and 0 push the shake to its opposite extremes, so debris placed by vis rather
  // than by the node would be visibly off.
  EXPECT_EQ(w.block->vis->position(), glm::vec3(0.06f, 0.0f, -0.06f));
  ASSERT_EQ(w.game.bits().count(), 6u);
  for (const auto& bit : w.game.bits().root->children()) EXPECT_EQ(bit->position(), w.block->node->position());
}

}  // namespace
