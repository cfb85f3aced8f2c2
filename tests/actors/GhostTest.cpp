#include "actors/Ghost.h"

#include <cmath>

#include <gtest/gtest.h>

#include "base/Math.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct GhostWorld : PlayWorld {
  GhostWorld() {
    ghost = std::make_shared<Ghost>(glm::vec3(0.0f), *random);  // home (0, 1, 0)
    add(ghost);
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) ghost->update(step120, game);
  }
  std::shared_ptr<Ghost> ghost;
};

TEST(Ghost, LookingAtItFreezesItAndRaisesItsHands) {
  // The player stands 5 away along +z; the ghost lies along -z from the player. The cosine
  // between the facing and the way to the ghost is -cos(yaw).
  struct Case {
    float cosine;
    bool frozen;
  };
  for (Case c : {Case{1.0f, true}, Case{0.46f, true}, Case{0.44f, false}, Case{-1.0f, false}}) {
    GhostWorld w;
    w.player.pos = {0.0f, 0.0f, 5.0f};
    w.player.yaw = std::acos(-c.cosine);
    w.run(60);
    const float moved = glm::distance(w.ghost->pos, w.ghost->home);
    if (c.frozen) {
      EXPECT_EQ(w.ghost->pos, w.ghost->home) << c.cosine;
      EXPECT_GT(w.ghost->shy, 0.95f) << c.cosine;
      EXPECT_GT(w.ghost->hands->position().y, 0.28f);
    } else {
      EXPECT_NEAR(moved, 2.1f * 0.5f, 1e-3f) << c.cosine;  // chases at 2.1 per second
      EXPECT_FLOAT_EQ(w.ghost->shy, 0.0f);
    }
    // It turns to face the player either way.
    EXPECT_NEAR(w.ghost->node->eulerAngles().y, 0.0f, 0.1f);
  }
}

TEST(Ghost, GoesHomeWhenThePlayerIsGoneOrFar) {
  struct Case {
    glm::vec3 player;
    bool hidden;
  };
  for (Case c : {Case{{0.0f, 0.0f, 13.05f}, false}, Case{{0.0f, 0.0f, 3.0f}, true}}) {
    GhostWorld w;
    w.ghost->pos = w.ghost->home + glm::vec3(2.0f, 0.0f, 0.0f);
    w.player.pos = c.player;
    w.player.yaw = 0.0f;  // looking away
    w.player.hidden = c.hidden;
    w.run(60);
    EXPECT_NEAR(w.ghost->pos.x, 2.0f - 0.75f, 1e-3f);  // 1.5 per second
    w.run(240);
    EXPECT_LE(glm::distance(w.ghost->pos, w.ghost->home), 0.05f);
    EXPECT_GT(glm::distance(w.ghost->pos, w.ghost->home), 0.0f);  // stops within 0.05, not on it
  }
  // A chase point 18 or more from home sends it home too, however close the player is.
  GhostWorld w;
  w.ghost->pos = w.ghost->home + glm::vec3(0.0f, 0.0f, 17.0f);
  w.player.pos = w.ghost->home + glm::vec3(0.0f, -0.72f, 18.5f);
  w.run(12);
  EXPECT_LT(w.ghost->pos.z, w.ghost->home.z + 17.0f);
}

TEST(Ghost, LightAddsUpAndDrainsAtHalfTheRate) {
  GhostWorld w;
  w.player.pos = {0.0f, 0.0f, 30.0f};  // far: the ghost rests at home
  const Gear::Beam lamp{w.ghost->home, {0.0f, 0.0f, 1.0f}};
  w.game.player->gear.beam = lamp;
  w.run(60);
  EXPECT_NEAR(w.ghost->lit, 0.5f, 1e-4f);
  EXPECT_NEAR(w.ghost->node->opacity, 0.85f - 0.3f, 1e-4f);
  w.game.player->gear.beam.reset();
  w.run(48);
  EXPECT_NEAR(w.ghost->lit, 0.3f, 1e-4f);
  w.game.player->gear.beam = lamp;
  int steps = 0;
  while (w.ghost->state == Ghost::State::haunting && steps < 200) {
    w.run(1);
    ++steps;
  }
  EXPECT_NEAR(steps, 61, 1);  // 0.3 + 61/120 passes 0.8
  EXPECT_EQ(w.sound->count(Sfx::boo), 1);
  EXPECT_EQ(w.game.spawned.size(), 3u);

  // Vanishing: no hint, no touch, gone once its timer passes 0.35.
  w.player.pos = w.ghost->pos - glm::vec3(0.0f, 0.42f, 0.0f);
  w.game.hint.text.reset();
  int vanish = 0;
  while (!w.ghost->dead && vanish < 100) {
    w.run(1);
    ++vanish;
  }
  EXPECT_NEAR(vanish, 43, 1);  // about 0.36 s
  EXPECT_EQ(w.player.hearts, 3);
  EXPECT_FALSE(w.game.hint.text);
  EXPECT_EQ(w.game.spawned.size(), 3u);
}

TEST(Ghost, TouchHurtsAndThrowsItBackEvenDuringInvulnerability) {
  for (float invuln : {0.0f, 1.0f}) {
    GhostWorld w;
    // Beside the ghost and facing it, so it holds still: its centre 0.3 away.
    w.player.pos = {0.3f, 0.58f, 0.0f};
    w.player.yaw = -math::pi / 2.0f;
    w.player.invuln = invuln;
    w.run(1);
    EXPECT_EQ(w.player.hearts, invuln > 0.0f ? 3 : 2) << invuln;
    EXPECT_NEAR(w.ghost->pos.x, -0.6f, 1e-5f);
    EXPECT_NEAR(w.ghost->pos.y, 1.6f, 1e-5f);
    EXPECT_NEAR(w.ghost->pos.z, 0.0f, 1e-5f);
  }
}

TEST(Ghost, BlowsPassThroughAndAutoAimIgnoresIt) {
  GhostWorld w;
  for (Blow b : {Blow::hammer, Blow::pellet, Blow::water}) EXPECT_FALSE(w.ghost->struck(b, {}, w.game));
  EXPECT_FALSE(w.ghost->aimable());
  EXPECT_EQ(w.ghost->state, Ghost::State::haunting);
  EXPECT_EQ(w.ghost->aim(), w.ghost->home);
}

TEST(Ghost, AsksForTheFlashlightNearbyEvenWhileThePlayerIsHidden) {
  for (auto [x, asks] : {std::pair{7.9f, true}, std::pair{8.1f, false}}) {
    GhostWorld w;
    w.player.hidden = true;
    w.player.pos = w.ghost->home + glm::vec3(x, 0.0f, 0.0f);
    w.run(1);
    ASSERT_EQ(w.game.hint.text.has_value(), asks) << x;
    if (asks) {
      EXPECT_NE(w.game.hint.text->find("espantar a los fantasmas"), std::string::npos);
    }
  }
}

}  // namespace
