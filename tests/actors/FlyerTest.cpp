#include "actors/Flyer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "actors/Projectile.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct FlyerWorld : PlayWorld {
  explicit FlyerWorld(Flyer::Style style = Flyer::Style::bee, float height = 4.0f, bool ground = true) {
    if (ground) floor();
    // Hovering over one spot; the clock starts at 0 so the bob starts level.
    random->fractions = {0.0f, 0.0f};
    flyer = std::make_shared<Flyer>(glm::vec3(0.0f), glm::vec3(0.0f), style, height, 2.0f, *random);
    add(flyer);
    player.pos = {0.0f, 0.0f, 30.0f};
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) flyer->update(step120, game);
  }
  int bombs() const {
    int n = 0;
    for (const auto& a : game.spawned)
      if (auto p = std::dynamic_pointer_cast<Projectile>(a)) n += p->kind == Projectile::Kind::bomb;
    return n;
  }
  std::shared_ptr<Flyer> flyer;
};

TEST(Flyer, BombsFallASecondAfterThePlayerStepsUnderThenEvery1Point7) {
  FlyerWorld w;
  w.run(1);  // out of reach: the countdown is held at 1 s
  EXPECT_FLOAT_EQ(w.flyer->dropT, 1.0f);
  w.player.pos = {2.0f, 0.0f, 1.0f};
  w.player.vel = {4.0f, 0.0f, 0.0f};
  std::vector<int> dropped;
  for (int s = 1; s <= 540; ++s) {
    const int before = w.bombs();
    w.run(1);
    if (w.bombs() == before) continue;
    dropped.push_back(s);
    // Dropped half a unit below, aimed a quarter second ahead of the player.
    const auto bomb = std::dynamic_pointer_cast<Projectile>(w.game.spawned.back());
    const glm::vec3 d = w.player.pos - w.flyer->pos;
    EXPECT_FLOAT_EQ(bomb->v.x, 0.45f * (d.x + 1.0f));
    EXPECT_FLOAT_EQ(bomb->v.y, -1.0f);
    EXPECT_FLOAT_EQ(bomb->v.z, 0.45f * d.z);
    EXPECT_EQ(bomb->p, w.flyer->pos - glm::vec3(0.0f, 0.5f, 0.0f));
  }
  ASSERT_EQ(dropped.size(), 3u);
  EXPECT_NEAR(dropped[0], 120, 1);
  EXPECT_NEAR(dropped[1] - dropped[0], 204, 1);
  EXPECT_NEAR(dropped[2] - dropped[1], 204, 1);
  EXPECT_EQ(w.sound->count(Sfx::pop), 3);
}

TEST(Flyer, NoBombsOutOfReachHiddenOrTooHigh) {
  struct Case {
    glm::vec3 player;
    bool hidden;
  };
  for (Case c : {Case{{6.1f, 0.0f, 0.0f}, false}, Case{{1.0f, 0.0f, 0.0f}, true}, Case{{1.0f, 3.2f, 0.0f}, false},
                 Case{{1.0f, 5.0f, 0.0f}, false}}) {
    FlyerWorld w;
    w.player.pos = c.player;
    w.player.hidden = c.hidden;
    w.run(360);
    EXPECT_EQ(w.bombs(), 0) << c.player.x << " " << c.player.y;
    EXPECT_LE(w.flyer->dropT, 1.0f);
  }
}

TEST(Flyer, PelletsAndTheHammerBringItDownWaterPasses) {
  for (Blow blow : {Blow::pellet, Blow::hammer}) {
    FlyerWorld w;
    w.run(1);
    ASSERT_NE(w.flyer->shadow->parent(), nullptr);
    EXPECT_FALSE(w.flyer->struck(Blow::water, {}, w.game));
    EXPECT_EQ(w.flyer->state, Flyer::State::flying);
    EXPECT_TRUE(w.flyer->struck(blow, {}, w.game));
    EXPECT_EQ(w.flyer->state, Flyer::State::falling);
    EXPECT_EQ(w.flyer->shadow->parent(), nullptr);
    EXPECT_EQ(w.game.spawned.size(), 2u);
    EXPECT_EQ(w.sound->count(Sfx::pop), 1);
    EXPECT_FALSE(w.flyer->aimable());
    for (Blow b : {Blow::pellet, Blow::hammer, Blow::water}) EXPECT_FALSE(w.flyer->struck(b, {}, w.game));
  }
}

TEST(Flyer, StompBouncesSpinDefeatsSideTouchHurts) {
  struct Case {
    glm::vec3 offset;  // the player's feet from the flyer's body point
    float vy;
    bool jumpHeld;
    float spin;
    Flyer::State after;
    float bounce;  // the player's vertical speed after the step, or NaN to keep it
    int hearts;
  };
  const float keep = std::nanf("");
  for (Case c : {Case{{0.0f, 0.2f, 0.0f}, -3.0f, true, 0.0f, Flyer::State::falling, 14.0f, 3},
                 Case{{0.0f, 0.2f, 0.0f}, -3.0f, false, 0.0f, Flyer::State::falling, 10.5f, 3},
                 Case{{1.4f, -0.4f, 0.0f}, 0.0f, false, 0.3f, Flyer::State::falling, keep, 3},
                 Case{{0.6f, -0.4f, 0.0f}, 0.0f, false, 0.0f, Flyer::State::flying, keep, 2}}) {
    FlyerWorld w;
    w.run(1);
    w.player.pos = w.flyer->pos + c.offset;
    w.player.vel = {0.0f, c.vy, 0.0f};
    w.player.jumpHeld = c.jumpHeld;
    w.player.spinTime = c.spin;
    w.run(1);
    EXPECT_EQ(w.flyer->state, c.after) << c.offset.x;
    if (std::isnan(c.bounce)) {
      if (c.hearts == 3) {
        EXPECT_FLOAT_EQ(w.player.vel.y, c.vy);
      }
    } else {
      EXPECT_FLOAT_EQ(w.player.vel.y, c.bounce);
    }
    EXPECT_EQ(w.player.hearts, c.hearts);
  }
}

TEST(Flyer, FallsTumblingAndIsGoneAfter1Point4) {
  FlyerWorld w;
  w.run(1);
  w.flyer->struck(Blow::pellet, {}, w.game);
  const glm::vec3 top = w.flyer->node->position();
  w.player.pos = w.flyer->pos - glm::vec3(0.5f, 2.0f, 0.0f);  // under it and close
  w.game.hint.text.reset();
  int steps = 0;
  while (!w.flyer->dead && steps < 400) {
    w.run(1);
    ++steps;
  }
  EXPECT_NEAR(steps, 169, 1);
  EXPECT_EQ(w.bombs(), 0);
  EXPECT_EQ(w.player.hearts, 3);
  EXPECT_FALSE(w.game.hint.text);
  EXPECT_LT(w.flyer->node->position().y, top.y - 10.0f);  // hopped at 5, fell at 22
  EXPECT_NE(w.flyer->body->eulerAngles(), glm::vec3(0.0f));
}

TEST(Flyer, ShadowLiesOnTheGroundUnlessTooFarOrAboveAGap) {
  struct Case {
    float height;
    bool ground;
    bool shown;
  };
  for (Case c : {Case{4.0f, true, true}, Case{11.0f, true, true}, Case{12.5f, true, false}, Case{4.0f, false, false}}) {
    FlyerWorld w(Flyer::Style::bird, c.height, c.ground);
    w.run(1);
    EXPECT_EQ(!w.flyer->shadow->hidden, c.shown) << c.height;
    if (c.shown) {
      EXPECT_EQ(w.flyer->shadow->parent(), w.game.level->root);
      EXPECT_NEAR(w.flyer->shadow->position().y, 0.04f, 1e-5f);
    }
  }
}

TEST(Flyer, FacesANearPlayerElseItsWayAndTheSaucerSpins) {
  FlyerWorld w(Flyer::Style::ufo);
  w.flyer->patrol = Patrol{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 1.0f, 0.0f, 1.0f};  // heading +x
  w.player.pos = {0.0f, 0.0f, 7.5f};
  w.run(240);
  EXPECT_NEAR(w.flyer->node->eulerAngles().y, math::pi / 2.0f, 0.01f);
  EXPECT_NEAR(w.flyer->body->eulerAngles().y, 2.0f * w.flyer->t, 1e-3f);
  EXPECT_TRUE(w.flyer->wings.empty());
  w.player.pos = w.flyer->pos + glm::vec3(0.0f, -3.0f, -4.0f);  // 4 behind: turns round to it
  w.run(240);
  const glm::vec3 d = w.player.pos - w.flyer->pos;
  EXPECT_NEAR(math::wrapPi(w.flyer->node->eulerAngles().y - std::atan2(d.x, d.z)), 0.0f, 0.06f);
  EXPECT_LT(d.z, 0.0f);
}

TEST(Flyer, AsksForTheSlingshotOnlyThroughTheGuideWhenUnowned) {
  FlyerWorld w;
  w.player.pos = {7.0f, 2.0f, 0.0f};
  w.run(1);
  EXPECT_FALSE(w.game.hint.text);  // the flyer's hint is spoken, not shown, until the slingshot is owned
  w.player.gear.owned = {Weapon::giro, Weapon::honda};
  w.run(1);
  ASSERT_TRUE(w.game.hint.text);
  EXPECT_NE(w.game.hint.text->find("bajar a los bichos que vuelan"), std::string::npos);
  w.game.hint.text.reset();
  w.player.pos = {8.1f, 2.0f, 0.0f};
  w.run(1);
  EXPECT_FALSE(w.game.hint.text);
}

}  // namespace
