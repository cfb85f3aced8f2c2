/*
 * Walks an armoured foe through small play worlds and checks its patrol, its answer to each kind
 * of blow, its breaking, its hints and its looks. The fixture leaves the player 20 units off, so
 * each test that needs contact moves the player in by hand. Some tests step the whole world;
 * others call only the foe's update, which keeps the player's own movement out of the numbers.
 * Results are read from the foe's public fields and from the world's sounds, bits, hearts and
 * coins.
 */
#include "actors/Armored.h"

#include <cmath>

#include <gtest/gtest.h>

#include "actors/Coin.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "base/Math.h"
#include "engine/scene/Geometry.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct ArmouredWorld : PlayWorld {
  explicit ArmouredWorld(glm::vec3 a = glm::vec3(0.0f), glm::vec3 b = glm::vec3(0.0f),
                         Armored::Style style = Armored::Style::beetle) {
    floor();
    foe = std::make_shared<Armored>(a, b, style, 1.5f);
    add(foe);
    player.place({20.0f, 0.0f, 0.0f}, 0.0f);
  }
  // Counts everything in game.spawned without looking at its type, so the number is right only
  // while nothing but coins is spawned. Coins already among the level's actors are added by a
  // cast, each true result counting as 1.
  std::size_t coins() const {
    std::size_t n = game.spawned.size();
    for (const auto& a : game.level->actors) n += std::dynamic_pointer_cast<Coin>(a) != nullptr;
    return n;
  }
  std::shared_ptr<Armored> foe;
};

TEST(Armored, CoincidingEndsStayPutAndFaceAhead) {
  ArmouredWorld w({1.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 2.0f});
  // Starts the yaw away from 0, so that the easing towards straight ahead can be measured.
  w.foe->node->setEulerY(1.0f);
  w.step();
  // One step is enough to reach the far end and turn back: t is already 1 and dir already -1.
  EXPECT_EQ(w.foe->patrol.t, 1.0f);  // runs as if the segment were 0.01 long
  EXPECT_EQ(w.foe->patrol.dir, -1.0f);
  EXPECT_NEAR(w.foe->node->eulerAngles().y, 0.9355070f, 1e-5f);  // e^(-8/120) of the way left
  w.steps(119);
  EXPECT_EQ(w.foe->pos, glm::vec3(1.0f, 0.0f, 2.0f));
  // At 1 s: yaw e^-8, and the walk phase is 7: a hop of 0.05 |sin 7| and a roll of 0.06 sin 7.
  EXPECT_NEAR(w.foe->node->eulerAngles().y, 0.00033546f, 1e-6f);
  // The hop shows in the node's height while pos stays exactly at the patrol point, and the roll
  // goes to the body, not the node. With sin 7 = 0.657, the hop is 0.05 * 0.657 = 0.0328.
  EXPECT_NEAR(w.foe->node->position().y, 0.0328493f, 1e-5f);
  EXPECT_NEAR(w.foe->body->eulerAngles().z, 0.0394192f, 1e-5f);
}

TEST(Armored, StompsAndSpinsOnlyRingTheShell) {
  for (bool held : {false, true}) {
    ArmouredWorld w;
    w.player.pos = {0.1f, 1.0f, 0.0f};
    w.player.vel = {0.0f, -5.0f, 0.0f};
    w.player.jumpHeld = held;
    // Only the foe is updated, so the speed checked next is the one it gave the player, with no
    // gravity added.
    w.foe->update(step120, w.game);
    EXPECT_FLOAT_EQ(w.player.vel.y, held ? 14.0f : 10.5f);
    EXPECT_EQ(w.foe->state, Armored::State::walking);
    EXPECT_EQ(w.sound->count(Sfx::clonk), 1);
    EXPECT_EQ(w.player.hearts, 3);
  }
  ArmouredWorld w;
  // The player is on the +x side, so being pushed away means a positive x speed.
  w.player.pos = {1.5f, 0.0f, 0.0f};
  w.player.spinTime = 0.3f;
  w.foe->update(step120, w.game);
  EXPECT_NEAR(w.player.vel.x, 7.0f, 1e-5f);  // pushed away with power 7
  EXPECT_NEAR(w.player.vel.y, 4.0f, 1e-5f);
  EXPECT_EQ(w.foe->state, Armored::State::walking);
  EXPECT_EQ(w.foe->shakeT, 0.3f);
  EXPECT_EQ(w.coins(), 0u);
}

TEST(Armored, ClonksRestartTheShakeButSoundAtMostEveryThirdOfASecond) {
  ArmouredWorld w;
  // Lets the foe run for the given time, then hits it with a pellet. The blow must be accepted and
  // the shake put back to 0.3 every time, whether or not it sounds. Rounding keeps a product just
  // under a whole number from losing a step: 0.2 s gives 24 steps.
  const auto clonkAfter = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 120.0f)); ++i) w.foe->update(step120, w.game);
    EXPECT_TRUE(w.foe->struck(Blow::pellet, {5.0f, 1.0f, 0.0f}, w.game));
    EXPECT_EQ(w.foe->shakeT, 0.3f);
  };
  clonkAfter(0.0f);
  EXPECT_EQ(w.sound->count(Sfx::clonk), 1);
  EXPECT_EQ(w.game.bits().count(), 9u);
  clonkAfter(0.2f);
  EXPECT_EQ(w.sound->count(Sfx::clonk), 1);
  // Only 0.2 s after the previous blow, yet it sounds: a silent blow does not restart the wait.
  clonkAfter(0.2f);  // 0.4 s after the first
  EXPECT_EQ(w.sound->count(Sfx::clonk), 2);
  EXPECT_TRUE(w.foe->struck(Blow::water, {}, w.game));
  EXPECT_EQ(w.foe->state, Armored::State::walking);
}

TEST(Armored, OneHammerBlowBreaksItForGood) {
  ArmouredWorld w;
  EXPECT_TRUE(w.foe->struck(Blow::hammer, {1.0f, 0.0f, 0.0f}, w.game));
  EXPECT_EQ(w.sound->count(Sfx::smash), 1);
  EXPECT_EQ(w.game.bits().count(), 12u);
  EXPECT_EQ(w.coins(), 3u);
  EXPECT_FALSE(w.foe->aimable());
  // Once it is breaking, struck returns false for these blows, so a second hammer blow cannot pay
  // coins again.
  for (Blow b : {Blow::hammer, Blow::pellet, Blow::water}) EXPECT_FALSE(w.foe->struck(b, {}, w.game));
  EXPECT_EQ(w.coins(), 3u);
  // Breaking, it neither hurts nor asks for the hammer, however close the player is.
  w.player.pos = w.foe->pos + glm::vec3(0.3f, 0.0f, 0.0f);
  int n = 0;
  // The limit of 400 steps ends the loop if the foe never dies; about 145 are expected.
  while (!w.foe->dead && n < 400) {
    // Cleared before each update, so a hint given in any single step is caught.
    w.game.hint.text.reset();
    w.foe->update(step120, w.game);
    ++n;
    EXPECT_FALSE(w.game.hint.text);
  }
  EXPECT_EQ(w.player.hearts, 3);
  EXPECT_EQ(n, static_cast<int>(std::floor(1.2f / step120)) + 1);  // the first step past 1.2 s
  // The body ends flattened: y has lost 0.85 and x has gained half of that, 0.425.
  EXPECT_NEAR(w.foe->body->scale().y, 0.15f, 1e-6f);
  EXPECT_NEAR(w.foe->body->scale().x, 1.425f, 1e-6f);
  EXPECT_LT(w.foe->node->opacity, 0.01f);
}

TEST(Armored, AsksForTheHammerNearbyEvenWhenThePlayerIsHidden) {
  struct Case {
    glm::vec3 off;
    bool hint;
  };
  // The cases bracket two separate limits. At a height of 4.1 the player is still nearer than 6.9,
  // which is accepted sideways, so it is the height alone that rules the hint out.
  for (Case c : {Case{{6.9f, 0.0f, 0.0f}, true}, Case{{0.0f, 3.9f, 4.0f}, true}, Case{{7.1f, 0.0f, 0.0f}, false},
                 Case{{0.0f, 4.1f, 0.0f}, false}}) {
    ArmouredWorld w;
    w.player.hidden = true;
    w.player.pos = c.off;
    w.foe->update(step120, w.game);
    ASSERT_EQ(w.game.hint.text.has_value(), c.hint) << c.off.x << " " << c.off.y;
    if (c.hint) {
      EXPECT_NE(w.game.hint.text->find("romper los caparazones duros"), std::string::npos);
    }
    EXPECT_EQ(w.player.hearts, 3);
  }
}

TEST(Armored, TheThreeLooksWearTheirShell) {
  for (auto style : {Armored::Style::beetle, Armored::Style::golem, Armored::Style::robot}) {
    Armored foe({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, style, 1.0f);
    ASSERT_FALSE(foe.body->children().empty());
    // Relies on the shell being the first child of the body; adding another part before it would
    // break this check.
    EXPECT_EQ(foe.body->children()[0]->geometry->firstMaterial(),
              Clay::mat(Armored::shellColor(style), 0.22f, 0.5f, 0.0f));
  }
  Armored beetle({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, Armored::Style::beetle, 1.0f);
  const auto& parts = beetle.body->children();
  // The indices below depend on the order in which the parts are built, with the legs last. The
  // pair mirrors in x and in its lean.
  ASSERT_EQ(parts.size(), 18u);
  EXPECT_EQ(parts[16]->position(), glm::vec3(-0.55f, 0.2f, 0.35f));  // the last pair of legs
  EXPECT_EQ(parts[17]->position(), glm::vec3(0.55f, 0.2f, 0.35f));
  EXPECT_FLOAT_EQ(parts[16]->eulerAngles().z, -0.7f);
  EXPECT_FLOAT_EQ(parts[17]->eulerAngles().z, 0.7f);
}

}  // namespace
