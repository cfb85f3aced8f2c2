/*
 * Runs the rolling spiked foe in a small play world, checking its model, its patrol and its
 * answers to touches and blows. A test moves the player or calls struck, then reads the ball's
 * state, the hearts and the coins. Touches and spins are found in the ball's own update, while
 * pellets, hammers and water arrive through struck.
 */
#include "actors/Spiky.h"

#include <cmath>

#include <gtest/gtest.h>

#include "actors/Coin.h"
#include "base/Math.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct SpikyWorld : PlayWorld {
  explicit SpikyWorld(glm::vec3 a = glm::vec3(0.0f), glm::vec3 b = glm::vec3(0.0f), float speed = 1.0f) {
    floor();
    ball = std::make_shared<Spiky>(a, b, 0x7B2CBF, 0xFFD23F, speed);
    add(ball);
    player.place({20.0f, 0.0f, 0.0f}, 0.0f);
  }
  // Everything in spawned is counted whatever its type, so the sum holds only while nothing but
  // coins is spawned.
  std::size_t coins() const {
    std::size_t n = 0;
    for (const auto& a : game.level->actors) n += std::dynamic_pointer_cast<Coin>(a) != nullptr;
    return n + game.spawned.size();
  }
  std::shared_ptr<Spiky> ball;
};

TEST(Spiky, SpikesSpiralOutwardsFromTheBall) {
  SpikyWorld w;
  const auto& parts = w.ball->ball->children();
  ASSERT_EQ(parts.size(), 19u);  // the body and 18 spikes
  const auto& first = *parts[1];
  // The spike sits 0.6 from the centre: y is 0.6 (1 - 1/18) = 0.5667, which leaves 0.1972 for x.
  // Its lean is acos(0.9444) = 0.335, and turning about -z carries +y towards +x.
  EXPECT_NEAR(first.position().x, 0.1972f, 1e-4f);
  EXPECT_NEAR(first.position().y, 0.5667f, 1e-4f);
  EXPECT_NEAR(first.position().z, 0.0f, 1e-6f);
  const glm::quat q = first.orientation();
  EXPECT_NEAR(glm::angle(q), 0.335f, 1e-3f);
  EXPECT_NEAR(glm::axis(q).z, -1.0f, 1e-4f);
  for (int i = 0; i < 18; ++i) {
    const glm::vec3 tip = parts[i + 1]->orientation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(glm::dot(tip, Spiky::spikeDirection(i)), 1.0f, 1e-5f) << i;
  }
  EXPECT_EQ(w.ball->face->parent(), w.ball->node);  // eyes never roll
}

TEST(Spiky, FacesItsWayAndFlipsAtOnceAtAnEnd) {
  SpikyWorld w({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 2.0f);
  w.step();
  EXPECT_NEAR(w.ball->node->eulerAngles().y, std::atan2(2.0f, 0.0001f), 1e-6f);  // +x
  EXPECT_NEAR(w.ball->ball->eulerAngles().x, 4.0f * step120, 1e-6f);
  while (w.ball->patrol.dir > 0.0f) w.step();
  EXPECT_NEAR(w.ball->node->eulerAngles().y, std::atan2(-2.0f, 0.0001f), 1e-6f);  // -x in the same step
  const float rolled = w.ball->ball->eulerAngles().x;
  w.step();
  EXPECT_NEAR(w.ball->ball->eulerAngles().x - rolled, 4.0f * step120, 1e-5f);  // always the same sense
}

TEST(Spiky, LandingOnItHurtsAndItRollsOn) {
  SpikyWorld w({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 0.5f);
  w.player.place({-1.0f, 2.0f, 0.0f}, 0.0f);
  for (int i = 0; i < 120 && w.player.hearts == 3; ++i) w.step();
  EXPECT_EQ(w.player.hearts, 2);
  // 10.5 and 14 are the speeds of a stomp's bounce, without and with jump held; spikes give
  // neither.
  EXPECT_NE(w.player.vel.y, 10.5f);
  EXPECT_NE(w.player.vel.y, 14.0f);
  EXPECT_EQ(w.ball->state, Spiky::State::rolling);
  // It keeps testing contact: the next touch after the invulnerability hurts again.
  int hits = 0;
  // 300 steps are 2.5 s: the first hit's invulnerability ends within them, the second's does not.
  for (int i = 0; i < 300; ++i) {
    w.player.pos = w.ball->pos + glm::vec3(0.3f, 0.0f, 0.0f);
    w.player.vel = glm::vec3(0.0f);
    const int before = w.player.hearts;
    w.step();
    hits += before - w.player.hearts;
  }
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(w.ball->state, Spiky::State::rolling);
}

TEST(Spiky, SpinsHammersAndPelletsSendItAwayFromTheirPoint) {
  struct Case {
    const char* what;
    glm::vec3 from;  // relative to the ball
    glm::vec3 away;
  };
  // Only the horizontal offset counts: with the pellet's height kept, z would be about -9.86, not
  // -10. A hammer straight above leaves no horizontal offset and falls back to -z, here towards
  // the player, so the player's place does not steer a blow.
  for (Case c :
       {Case{"spin", {-0.8f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, Case{"pellet", {0.0f, 0.5f, 3.0f}, {0.0f, 0.0f, -1.0f}},
        Case{"hammer", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}}}) {
    SpikyWorld w;
    const std::string what = c.what;
    w.player.pos = w.ball->pos + glm::vec3(0.0f, 0.0f, -0.8f);  // for the blows: on the other side
    if (what == "spin") {
      w.player.pos = w.ball->pos + c.from;
      w.player.spinTime = 0.3f;
      w.ball->update(step120, w.game);
    } else {
      EXPECT_TRUE(w.ball->struck(what == "pellet" ? Blow::pellet : Blow::hammer, w.ball->pos + c.from, w.game));
    }
    ASSERT_EQ(w.ball->state, Spiky::State::defeated) << what;
    EXPECT_NEAR(w.ball->kv.x, 10.0f * c.away.x, 1e-5f) << what;
    EXPECT_NEAR(w.ball->kv.y, 8.0f, 1e-5f) << what;
    EXPECT_NEAR(w.ball->kv.z, 10.0f * c.away.z, 1e-5f) << what;
    EXPECT_EQ(w.coins(), 3u) << what;
    EXPECT_EQ(w.player.hearts, 3) << what;
    for (Blow b : {Blow::pellet, Blow::water}) EXPECT_FALSE(w.ball->struck(b, {}, w.game));
    int n = 0;
    // 1.2 s is 144 updates; the cap of 400 ends the loop if the ball never dies.
    while (!w.ball->dead && n < 400) {
      w.ball->update(step120, w.game);
      ++n;
    }
    EXPECT_NEAR(n * step120, 1.2f, step120 + 1e-4f);
  }
}

// struck answers true although the ball rolls on unchanged; a defeated ball answers false.
TEST(Spiky, WaterIsSwallowed) {
  SpikyWorld w;
  EXPECT_TRUE(w.ball->struck(Blow::water, {3.0f, 1.0f, 0.0f}, w.game));
  EXPECT_EQ(w.ball->state, Spiky::State::rolling);
  EXPECT_EQ(w.coins(), 0u);
  EXPECT_TRUE(w.sound->played.empty());
}

}  // namespace
