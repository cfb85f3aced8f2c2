/*
 * Checks the pedestals that hand out weapons: from how far they show their hint and speak, from
 * how near they are taken, what is saved, and how the model moves. The player stays at the origin
 * and the pickup is placed around it, so its position is also its offset from the player. A single
 * step is enough for a pickup to notice the player, give its weapon and leave the level.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/Bits.h"
#include "base/Clay.h"
#include "save/Save.h"
#include "actors/WeaponPickup.h"
#include "engine/scene/Geometry.h"
#include "tests/weapons/WeaponWorld.h"

namespace {

using namespace weapons;

// Holds the name of the weapon that pickup() places by default; the two have to change together.
const std::string hammerHint = "¡Un arma nueva: Martillo!\nTocala para agarrarla";

std::shared_ptr<WeaponPickup> pickup(WeaponWorld& w, glm::vec3 at, Weapon weapon = Weapon::martillo) {
  auto p = std::make_shared<WeaponPickup>(at, weapon);
  w.add(p);
  return p;
}

// Counts requests, including those made during the cooldown that goes with the line.
int said(const WeaponWorld& w, const std::string& id) {
  return static_cast<int>(std::count(w.voice->said.begin(), w.voice->said.end(), id));
}

TEST(WeaponPickup, HintAndGuideLineWithinSixAndThree) {
  struct Case {
    glm::vec3 at;  // the pedestal's base; the player's feet are at the origin
    bool hint;
  };
  // Sideways distance and height are measured apart: the first case is about 6.6 away in a
  // straight line and still gets its hint. The limits themselves are outside, as 6.0 sideways and
  // 3.0 in height show.
  const Case cases[] = {
      {{5.9f, 2.9f, 0.0f}, true},    // 5.9 away, the player 2.9 below
      {{0.0f, -2.9f, -5.9f}, true},  // 5.9 away, the player 2.9 above
      {{6.0f, 0.0f, 0.0f}, false},
      {{3.0f, 3.0f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    WeaponWorld w;
    pickup(w, c.at);
    for (int i = 0; i < 3; ++i) {
      w.step();
      EXPECT_EQ(w.game.hint.text.has_value(), c.hint);
      if (c.hint) {
        EXPECT_EQ(*w.game.hint.text, hammerHint);
        EXPECT_EQ(w.game.hint.cue, (Cue{std::string(icon(Weapon::martillo)), std::nullopt, false}));
      }
      // Cleared after each step, so the pickup has to write the hint anew every time and an old
      // text can't pass for a new one.
      w.game.hint.text.reset();
    }
    // Asked every step; the voice keeps its own 30 s cooldown.
    EXPECT_EQ(said(w, "arma.ver"), c.hint ? 3 : 0);
    if (c.hint) {
      EXPECT_TRUE(w.voice->askedAs("arma.ver", VoicePrio::normal, 30.0f));
    }
  }
}

TEST(WeaponPickup, TakenWithinOneAndAHalfAndTwoAndAHalf) {
  struct Case {
    glm::vec3 at;
    bool taken;
  };
  // Again sideways and height count separately: 1.5 sideways with 2.4 in height is taken, though
  // that is about 2.8 in a straight line. The other two cases each break one limit alone.
  const Case cases[] = {
      {{1.5f, -2.4f, 0.0f}, true},  // the player 2.4 above the base
      {{1.6f, 0.0f, 0.0f}, false},
      {{0.0f, -2.5f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    WeaponWorld w;
    auto p = pickup(w, c.at);
    w.step();
    EXPECT_EQ(p->dead, c.taken);
    // Taking a weapon also puts it in the hand at once.
    EXPECT_EQ(w.player.gear.current == Weapon::martillo, c.taken);
  }
}

TEST(WeaponPickup, TakenOnceAndSaved) {
  WeaponWorld w;
  auto p = pickup(w, {0.5f, 0.0f, 0.0f}, Weapon::linterna);
  w.step();
  ASSERT_TRUE(p->dead);
  EXPECT_EQ(p->node->parent(), nullptr);
  EXPECT_TRUE(w.game.level->actors.empty());
  EXPECT_GE(w.game.bits().count(), 40u);  // confetti
  // The player goes on standing there, so a pickup that was still active would sound a second
  // time.
  w.steps(10);
  EXPECT_EQ(w.sound->count(Sfx::powerup), 1);
  // Read back from the saved file, not from memory: the new weapon is added after the spin and is
  // the current one.
  const SaveData disk = w.onDisk();
  EXPECT_EQ(disk.weapons, (std::vector<Weapon>{Weapon::giro, Weapon::linterna}));
  EXPECT_EQ(disk.weapon, Weapon::linterna);
}

TEST(WeaponPickup, HiddenPlayerTakesNothingButAFrozenOneDoes) {
  {
    WeaponWorld w;
    w.player.hidden = true;
    // A long countdown, so that the player doesn't come back during the five steps.
    w.game.respawnT = 100.0f;
    auto p = pickup(w, {0.0f, 0.0f, 0.0f});
    w.steps(5);
    EXPECT_FALSE(p->dead);
    EXPECT_EQ(w.player.gear.owned.size(), 1u);
  }
  {
    WeaponWorld w;
    w.player.frozen = true;
    auto p = pickup(w, {0.0f, 0.0f, 0.0f});
    w.step();
    EXPECT_TRUE(p->dead);
  }
}

TEST(WeaponPickup, ModelTurnsAndBobsWithinItsBand) {
  WeaponWorld w;
  // Out of reach, so it isn't taken and keeps moving for the whole test.
  auto p = pickup(w, {20.0f, 0.0f, 0.0f});
  float low = 10.0f, high = -10.0f;
  for (int i = 0; i < 400; ++i) {
    w.step();
    low = std::min(low, p->spin->position().y);
    high = std::max(high, p->spin->position().y);
  }
  // The height swings by 0.12 around 1.70. The first two checks keep it inside the band; the next
  // two make sure it really comes within 0.01 of both ends.
  EXPECT_GE(low, 1.58f - 1e-5f);
  EXPECT_LE(high, 1.82f + 1e-5f);
  EXPECT_LT(low, 1.59f);
  EXPECT_GT(high, 1.81f);
  EXPECT_NEAR(p->spin->eulerAngles().x, 0.3f, 1e-6f);
  // After 400 steps t is about 3.33 s and the turn about 6.0 rad, still short of a full circle, so
  // the angle can be compared without wrapping. The halo turns the other way, and more slowly.
  EXPECT_NEAR(p->spin->eulerAngles().y, 1.8f * p->t, 1e-4f);
  EXPECT_NEAR(p->halo->eulerAngles().y, -0.8f * p->t, 1e-4f);
}

TEST(WeaponPickup, PedestalRingModelAndHalo) {
  WeaponPickup p({1.0f, 2.0f, 3.0f}, Weapon::agua);
  EXPECT_EQ(p.node->position(), glm::vec3(1.0f, 2.0f, 3.0f));
  const auto& kids = p.node->children();
  ASSERT_EQ(kids.size(), 4u);  // pedestal, ring, spin, halo
  EXPECT_EQ(kids[0]->geometry->params.kind, eng::PrimitiveKind::cylinder);
  // Passes because Clay::mat returns the same material object for the same arguments.
  EXPECT_EQ(kids[1]->geometry->firstMaterial(), Clay::mat(color(Weapon::agua), 0.4f, 1.0f, 0.5f));
  ASSERT_EQ(p.spin->children().size(), 1u);
  const auto& model = p.spin->children()[0];
  // Set back so that the model turns around a point along its length. The nozzle, at 0.936 in the
  // model, then circles about 0.39 from the axis.
  EXPECT_EQ(model->position(), glm::vec3(0.0f, 0.0f, -0.55f));
  // The model at scale 2.6: the water jet's nozzle at 0.36 * 2.6.
  EXPECT_NEAR(model->children()[2]->position().z, 0.36f * 2.6f, 1e-5f);
  ASSERT_EQ(p.halo->children().size(), 7u);  // the ring and six sparkles
  // Child 0 is the ring, so child 3 is the third sparkle. Six around a circle are 60° apart, which
  // puts it at 120°: cosine -0.5, sine 0.866.
  EXPECT_NEAR(p.halo->children()[3]->position().x, -0.5f, 1e-6f);
  EXPECT_NEAR(p.halo->children()[3]->position().y, 0.8660254f, 1e-6f);
}

}  // namespace
