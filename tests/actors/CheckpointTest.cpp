#include "actors/Checkpoint.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "actors/Bits.h"
#include "base/Clay.h"
#include "engine/scene/Geometry.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct FlagWorld : PlayWorld {
  std::shared_ptr<Checkpoint> flag(glm::vec3 p, std::uint32_t color = 0x3DBE5A) {
    auto c = std::make_shared<Checkpoint>(p, color);
    add(c);
    return c;
  }
  // The player's feet put straight at p, then one actor pass.
  void touch(glm::vec3 p) {
    player.pos = p;
    for (const auto& a : game.level->actors) a->update(step120, game);
  }
  int said(const std::string& id) const {
    return static_cast<int>(std::count(voice->said.begin(), voice->said.end(), id));
  }
};

TEST(Checkpoint, TouchIsOnTheGroundPlaneWithAHeightWindow) {
  struct Case {
    glm::vec3 feet;
    bool activates;
  };
  const glm::vec3 spot(4.0f, 2.0f, -1.0f);
  for (Case c : {Case{{1.39f, 2.4f, 0.0f}, true}, Case{{0.0f, -2.4f, 1.39f}, true}, Case{{1.39f, 2.5f, 0.0f}, false},
                 Case{{1.0f, 0.0f, 1.0f}, false}, Case{{0.0f, 0.0f, 0.0f}, true}}) {
    FlagWorld w;
    auto f = w.flag(spot, 0xE0443C);
    w.game.checkpoint = glm::vec3(-9.0f);
    w.touch(spot + c.feet);
    EXPECT_EQ(f->active, c.activates) << c.feet.x << " " << c.feet.y << " " << c.feet.z;
    EXPECT_EQ(w.game.checkpoint, c.activates ? spot : glm::vec3(-9.0f));
    EXPECT_EQ(f->cloth->firstMaterial(),
              c.activates ? Clay::mat(0xE0443C, 0.55f, 0.8f, 0.0f) : Clay::mat(0xB9B9C3, 0.6f, 0.8f, 0.0f));
    EXPECT_EQ(w.sound->count(Sfx::checkpoint), c.activates ? 1 : 0);
    EXPECT_EQ(w.game.bits().count(), c.activates ? 9u : 0u);  // the sparkle
  }
}

TEST(Checkpoint, OnlyANewFlagMovesTheRespawnPoint) {
  FlagWorld w;
  const glm::vec3 a(0.0f), b(20.0f, 1.0f, 0.0f);
  auto first = w.flag(a), second = w.flag(b);
  w.touch(a);
  EXPECT_EQ(w.game.checkpoint, a);
  w.touch(b);
  EXPECT_EQ(w.game.checkpoint, b);
  w.touch(a);  // back at the first: already active
  EXPECT_EQ(w.game.checkpoint, b);
  EXPECT_TRUE(first->active && second->active);
  // Each new flag asks for the line (the voice's ten-minute cooldown keeps it to one) and plays.
  EXPECT_EQ(w.said("bandera"), 2);
  EXPECT_TRUE(w.voice->askedAs("bandera", VoicePrio::normal, 600.0f));
  EXPECT_EQ(w.sound->count(Sfx::checkpoint), 2);
}

TEST(Checkpoint, FlagEasesUpAndFlutters) {
  FlagWorld w;
  auto f = w.flag(glm::vec3(0.0f));
  w.player.pos = glm::vec3(30.0f, 0.0f, 0.0f);
  for (int i = 0; i < 60; ++i) f->update(step120, w.game);  // far away: stays down, flutters a little
  EXPECT_EQ(f->raise, 0.0f);
  EXPECT_EQ(f->flag->position(), glm::vec3(0.0f, 0.95f, 0.0f));
  EXPECT_NEAR(f->flag->eulerAngles().y, 0.0491021f, 1e-5f);  // 0.18 sin(4 * 0.5) 0.3
  w.player.pos = glm::vec3(0.0f);
  for (int i = 0; i < 90; ++i) f->update(step120, w.game);  // 0.75 s
  // Raised 1 - e^-3 = 0.9502129 of the way; at 1.25 s the flutter is 0.18 sin 5 (0.9502129 + 0.3).
  EXPECT_NEAR(f->raise, 0.9502129f, 1e-5f);
  EXPECT_NEAR(f->flag->position().y, 1.9477236f, 1e-5f);
  EXPECT_NEAR(f->flag->eulerAngles().y, -0.2157947f, 1e-5f);
}

}  // namespace
