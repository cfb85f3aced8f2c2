#include "actors/Walker.h"

#include <cmath>

#include <gtest/gtest.h>

#include "actors/Coin.h"
#include "base/Clay.h"
#include "base/Math.h"
#include "engine/scene/Geometry.h"
#include "tests/actors/StubServices.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct WalkerWorld : PlayWorld {
  explicit WalkerWorld(glm::vec3 a = glm::vec3(0.0f), glm::vec3 b = glm::vec3(0.0f), float speed = 1.0f) {
    floor();
    walker = std::make_shared<Walker>(a, b, Walker::Style::blob, speed);
    add(walker);
    player.place({20.0f, 0.0f, 0.0f}, 0.0f);
  }
  std::vector<std::shared_ptr<Coin>> coins() const {
    std::vector<std::shared_ptr<Coin>> out;
    for (const auto& a : game.level->actors)
      if (auto c = std::dynamic_pointer_cast<Coin>(a)) out.push_back(c);
    for (const auto& a : game.spawned)
      if (auto c = std::dynamic_pointer_cast<Coin>(a)) out.push_back(c);
    return out;
  }
  std::shared_ptr<Walker> walker;
};

TEST(Patrol, SteadySpeedExactEndsAndAShortestLength) {
  Patrol p{{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 2.0f};
  int stepsToEnd = 0;
  for (int i = 1; i <= 480; ++i) {
    const glm::vec3 q = p.step(step120);
    ASSERT_GE(p.t, 0.0f);
    ASSERT_LE(p.t, 1.0f);
    ASSERT_GE(q.x, 0.0f);
    ASSERT_LE(q.x, 4.0f);
    if (stepsToEnd == 0 && p.dir < 0.0f) {
      stepsToEnd = i;
      EXPECT_EQ(q, p.b);  // clamped, not reflected
    }
  }
  EXPECT_NEAR(stepsToEnd, 240, 1);  // 4 units at 2 a second
  EXPECT_NEAR(p.t, 0.0f, 0.01f);    // and back again after 4 s
  Patrol still{{1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, 1.0f};
  EXPECT_EQ(still.step(step120), still.a);
  EXPECT_NEAR(still.t, step120 / 0.01f, 1e-5f);
}

TEST(Walker, WalksItsSegmentAndTurnsToFaceItsWay) {
  WalkerWorld w({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -4.0f}, 2.0f);
  // At 0.1 s it has turned pi (1 - e^-1) of the half turn towards -z.
  w.steps(12);
  EXPECT_NEAR(std::abs(w.walker->node->eulerAngles().y), 1.9858653f, 1e-4f);
  // At 1 s the walk phase is 9: a hop of |sin 9| 0.08 and a waddle of 0.12 sin 9.
  w.steps(108);
  EXPECT_NEAR(w.walker->node->position().y, 0.0329695f, 1e-5f);
  EXPECT_NEAR(w.walker->body->eulerAngles().z, 0.0494542f, 1e-5f);
  int n = 120;
  float before = 0.0f;
  while (w.walker->patrol.dir > 0.0f && n < 400) {
    before = w.walker->node->eulerAngles().y;
    w.step();
    ++n;
  }
  EXPECT_NEAR(n, 240, 1);  // 2 s to b
  EXPECT_EQ(w.walker->patrol.t, 1.0f);
  EXPECT_EQ(w.walker->pos, glm::vec3(0.0f, 0.0f, -4.0f));
  EXPECT_NEAR(std::abs(math::wrapPi(before)), math::pi, 1e-3f);  // was facing -z
  // The way flips in the step that reaches the end: that step turns pi (1 - e^(-10/120)) back.
  EXPECT_NEAR(std::abs(math::wrapPi(w.walker->node->eulerAngles().y)), 2.8904048f, 1e-4f);
  w.steps(200);
  n += 200;
  EXPECT_NEAR(math::wrapPi(w.walker->node->eulerAngles().y), 0.0f, 1e-3f);
  while (w.walker->patrol.dir < 0.0f && n < 800) {
    w.step();
    ++n;
  }
  EXPECT_NEAR(n, 480, 2);  // back at a after 4 s
  EXPECT_EQ(w.walker->pos, glm::vec3(0.0f));
}

TEST(Walker, StompSquashesItAndBouncesThePlayer) {
  for (bool held : {false, true}) {
    WalkerWorld w;
    w.player.place({0.1f, 1.5f, 0.0f}, 0.0f);
    if (held) {
      // Held jump glides; the foe reads the flag of the step the player came down in.
      w.player.pos.y = 0.8f;
      w.player.vel.y = -5.0f;
      w.player.jumpHeld = true;
      w.walker->update(step120, w.game);
    }
    for (int i = 0; i < 120 && w.walker->state == Walker::State::walking; ++i) w.step();
    ASSERT_EQ(w.walker->state, Walker::State::squashed);
    EXPECT_FLOAT_EQ(w.player.vel.y, held ? 14.0f : 10.5f);
    EXPECT_EQ(w.sound->count(Sfx::squish), 1);
    EXPECT_FALSE(w.walker->aimable());
    const auto coins = w.coins();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->base, w.walker->pos + glm::vec3(0.0f, 0.6f, 0.0f));
    // Flat within a tenth of a second, spread to 1.51; then harmless however the player lands.
    w.steps(20);
    EXPECT_NEAR(w.walker->body->scale().y, 0.15f, 1e-6f);
    EXPECT_NEAR(w.walker->body->scale().x, 1.51f, 1e-6f);
    w.steps(100);
    EXPECT_EQ(w.player.hearts, 3);
  }
}

TEST(Walker, SpinsAndBlowsKnockItAwayFromThePlayer) {
  struct Case {
    const char* what;
    glm::vec3 player;
    glm::vec3 away;
  };
  for (Case c :
       {Case{"spin", {0.9f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, Case{"pellet", {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 1.0f}},
        Case{"hammer", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}}) {
    WalkerWorld w({-0.5f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f});
    w.player.pos = w.walker->pos - c.player;  // the player stands on the far side of the foe
    const std::string what = c.what;
    if (what == "spin") {
      w.player.spinTime = 0.3f;
      w.walker->update(step120, w.game);
    } else {
      // A pellet's launch point does not count: the blow comes from the player's side.
      const Blow blow = what == "pellet" ? Blow::pellet : Blow::hammer;
      EXPECT_TRUE(w.walker->struck(blow, w.walker->pos + glm::vec3(5.0f, 0.0f, 5.0f), w.game));
    }
    ASSERT_EQ(w.walker->state, Walker::State::knocked) << what;
    EXPECT_NEAR(w.walker->kv.x, 9.0f * c.away.x, 1e-5f) << what;
    EXPECT_NEAR(w.walker->kv.y, 8.0f, 1e-5f) << what;
    EXPECT_NEAR(w.walker->kv.z, 9.0f * c.away.z, 1e-5f) << what;
    EXPECT_EQ(w.coins().size(), 2u) << what;
    EXPECT_EQ(w.sound->count(Sfx::pop), 1) << what;
    for (Blow b : {Blow::hammer, Blow::pellet, Blow::water}) EXPECT_FALSE(w.walker->struck(b, {}, w.game));
    EXPECT_EQ(w.coins().size(), 2u);
  }
}

TEST(Walker, SquashedFadesAndGoesKnockedOnlyGoes) {
  WalkerWorld w;
  w.walker->state = Walker::State::squashed;
  float clearAt = -1.0f;
  int n = 0;
  while (!w.walker->dead && n < 400) {
    w.walker->update(step120, w.game);
    ++n;
    if (clearAt < 0.0f && w.walker->node->opacity == 0.0f) clearAt = n * step120;
  }
  EXPECT_NEAR(n * step120, 1.3f, step120 + 1e-4f);
  EXPECT_NEAR(clearAt, 0.9f + 1.0f / 3.0f, step120 + 1e-4f);

  WalkerWorld k;
  k.walker->struck(Blow::water, {}, k.game);
  const glm::vec3 start = k.walker->node->position();
  n = 0;
  while (!k.walker->dead && n < 400) {
    k.walker->update(step120, k.game);
    ++n;
  }
  EXPECT_NEAR(n * step120, 1.2f, step120 + 1e-4f);
  EXPECT_EQ(k.walker->node->opacity, 1.0f);
  EXPECT_GT(glm::length(k.walker->node->position() - start), 5.0f);
}

TEST(Walker, KeepsWalkingAndHurtingAfterAHit) {
  WalkerWorld w({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.5f);
  w.stand({0.0f, 0.0f, 0.0f});
  int hits = 0;
  for (int i = 0; i < 480; ++i) {
    w.player.pos = glm::vec3(w.walker->pos.x + 0.3f, 0.0f, 0.0f);  // pressed against it
    w.player.vel = glm::vec3(0.0f);
    const int before = w.player.hearts;
    w.step();
    hits += before - w.player.hearts;
  }
  EXPECT_EQ(w.walker->state, Walker::State::walking);
  EXPECT_GE(hits, 2);  // limited only by the invulnerability after each
  EXPECT_LE(hits, 3);
}

TEST(WalkerModels, BodyMaterialAndMirroredPairs) {
  for (int s = 0; s < 8; ++s) {
    const auto style = static_cast<Walker::Style>(s);
    auto model = eng::Node::make();
    eng::Node& body = *model;
    Walker::buildModel(body, style);
    const auto bodyMat = Clay::mat(Walker::styleColor(style), 0.55f, 0.9f, 0.0f);
    bool uses = false;
    for (const auto& part : body.children()) {
      ASSERT_TRUE(part->geometry);
      ASSERT_EQ(part->geometry->materials.size(), 1u);
      uses = uses || part->geometry->firstMaterial() == bodyMat;
    }
    EXPECT_EQ(uses, style != Walker::Style::gummy) << s;
    if (style != Walker::Style::gummy) {
      EXPECT_EQ(body.children()[0]->geometry->firstMaterial(), bodyMat) << s;
    }
  }
  auto crab = eng::Node::make(), ladybug = eng::Node::make();
  Walker::buildModel(*crab, Walker::Style::crab);
  Walker::buildModel(*ladybug, Walker::Style::ladybug);
  // The crab's last part is the right leg of the back pair, after its left one.
  const auto& crabLegs = crab->children();
  const auto& left = *crabLegs[crabLegs.size() - 2];
  const auto& right = *crabLegs.back();
  EXPECT_EQ(left.position(), glm::vec3(-0.476f, 0.16f, 0.22f));
  EXPECT_EQ(right.position(), glm::vec3(0.476f, 0.16f, 0.22f));
  EXPECT_FLOAT_EQ(left.eulerAngles().z, 0.8f);
  EXPECT_FLOAT_EQ(right.eulerAngles().z, -0.8f);
  const auto& antenna = *ladybug->children().back();
  EXPECT_EQ(antenna.position(), glm::vec3(0.16f, 0.62f, 0.55f));
  EXPECT_EQ(antenna.eulerAngles(), glm::vec3(0.5f, 0.0f, -0.4f));
}

// The walker against a stand-in that answers the contact test as scripted: the foe's own reaction
// to each answer, with no game deciding the contact.
struct ScriptedContact final : StubServices {
  EnemyContact touchEnemy(glm::vec3, float, float, bool) const override { return answer; }
  void hurtPlayer(glm::vec3 from) override { hurts.push_back(from); }
  void bouncePlayer() override { ++bounces; }
  void spawnCoins(glm::vec3, int count) override { coins += count; }
  EnemyContact answer = EnemyContact::none;
  std::vector<glm::vec3> hurts;
  int bounces = 0;
  int coins = 0;
};

TEST(Walker, ReactsToEachAnswerOfTheContactTest) {
  struct Case {
    EnemyContact answer;
    Walker::State state;
    int bounces;
    int coins;
    std::size_t hurts;
  };
  for (const Case c : {Case{EnemyContact::none, Walker::State::walking, 0, 0, 0},
                       Case{EnemyContact::stomp, Walker::State::squashed, 1, 1, 0},
                       Case{EnemyContact::spin, Walker::State::knocked, 0, 2, 0},
                       Case{EnemyContact::hurt, Walker::State::walking, 0, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    ScriptedContact game;
    game.player.place({3.0f, 0.0f, 0.0f}, 0.0f);
    game.answer = c.answer;
    Walker walker({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, Walker::Style::blob, 1.0f);
    walker.update(step120, game);
    EXPECT_EQ(walker.state, c.state);
    EXPECT_EQ(game.bounces, c.bounces);
    EXPECT_EQ(game.coins, c.coins);
    ASSERT_EQ(game.hurts.size(), c.hurts);
    // The harm comes from the foe's middle.
    if (c.hurts) {
      EXPECT_EQ(game.hurts[0], walker.pos + glm::vec3(0.0f, 0.45f, 0.0f));
    }
    // Knocked away from the player, up and off.
    if (c.state == Walker::State::knocked) {
      EXPECT_LT(walker.kv.x, 0.0f);
      EXPECT_GT(walker.kv.y, 0.0f);
    }
  }
}

}  // namespace
