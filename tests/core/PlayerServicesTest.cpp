#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Input.h"
#include "base/Sfx.h"
#include "camera/CameraRig.h"
#include "tests/actors/StubServices.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

// The player against a stand-in for the game that keeps the sounds asked for: all a step needs is
// the collisions, the particles and the sound.
struct Hearing final : StubServices {
  Hearing() {
    auto floor = std::make_shared<Collider>(Collider::Shape::box({40.0f, 1.0f, 40.0f}),
                                            glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -1.0f, 0.0f)));
    world.add(floor);
  }
  void sound(Sfx effect, float volume) override { heard.emplace_back(effect, volume); }
  std::vector<std::pair<Sfx, float>> heard;
};

TEST(PlayerServices, AJumpOffTheFloorIsHeardAtTakeOffAndOnLanding) {
  Hearing game;
  const CameraRig cam(std::make_shared<ScriptedRandom>());
  game.player.place({0.0f, 0.0f, 0.0f}, 0.0f);
  for (int i = 0; i < 4; ++i) game.player.update(step120, InputFrame{}, cam, game);
  ASSERT_TRUE(game.player.grounded);
  ASSERT_TRUE(game.heard.empty());

  InputFrame jump;
  jump.jumpPressed = jump.jumpHeld = true;
  game.player.update(step120, jump, cam, game);
  EXPECT_FALSE(game.player.grounded);
  ASSERT_EQ(game.heard.size(), 1u);
  EXPECT_EQ(game.heard[0].first, Sfx::jump);
  const std::size_t takeOffDust = game.bits().count();
  EXPECT_GT(takeOffDust, 0u);

  for (int i = 0; i < 240 && !game.player.justLanded; ++i) game.player.update(step120, InputFrame{}, cam, game);
  ASSERT_TRUE(game.player.justLanded);
  EXPECT_NEAR(game.player.pos.y, 0.0f, 0.01f);
  // A plain jump comes down fast enough to be heard, a little under full loudness.
  ASSERT_EQ(game.heard.size(), 2u);
  EXPECT_EQ(game.heard[1].first, Sfx::land);
  EXPECT_GT(game.heard[1].second, 0.3f);
  EXPECT_LT(game.heard[1].second, 1.0f);
}

}  // namespace
