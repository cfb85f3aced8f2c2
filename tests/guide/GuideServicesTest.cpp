// The guide against a stand-in for the game: a level with a route on a floor, a child standing at
// its first stop, and a record of what the guide asks of the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "base/Input.h"
#include "base/Services.h"
#include "base/Sfx.h"
#include "actors/Bits.h"
#include "collision/CollisionWorld.h"
#include "base/LaunchOptions.h"
#include "player/Player.h"
#include "save/Save.h"
#include "guide/Coach.h"
#include "guide/GuideServices.h"
#include "tests/core/PlayWorld.h"
#include "worlds/Level.h"

namespace {

using play::step120;

// The coach reads its level, player and save through this interface and sends its requests back
// the same way. Spoken lines, sounds and lifts share one list, asked, so their order can be
// compared. Holds, carried positions, set-downs and checkpoints are kept apart and carry no order
// relative to it.
struct StubGuideServices final : GuideServices {
  StubGuideServices() {
    world->add(std::make_shared<Collider>(Collider::Shape::box({40.0f, 0.5f, 40.0f}),
                                          glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.5f, 0.0f))));
  }

  const LaunchOptions& options() const override { return launch; }
  const Player& hero() const override { return player; }
  const SaveData& progress() const override { return save; }
  const Level& currentLevel() const override { return level; }
  const CollisionWorld& collisions() const override { return *world; }
  float cameraYaw() const override { return 0.0f; }
  bool challengeRunning() const override { return false; }
  VoiceOut& voice() override { return quiet; }
  // Answering true tells the coach that the line was taken. Lines sent straight to voice() would
  // not show up in asked.
  bool say(const std::string& id, VoicePrio, float) override {
    asked.push_back("say " + id);
    return true;
  }
  void sound(Sfx effect, float) override { asked.push_back("sound " + std::string(rawValue(effect))); }
  Bits& bits() override { return bits_; }
  RandomSource& random() override { return middle; }
  void setCheckpoint(glm::vec3 at) override { checkpoints.push_back(at); }
  void tutorialDone() override { asked.push_back("tutorial"); }
  void liftPlayer() override { asked.push_back("lift"); }
  void holdPlayer() override { ++holds; }
  void carryPlayer(glm::vec3 at) override { path.push_back(at); }
  void setPlayerDown(glm::vec3 at) override { downs.push_back(at); }
  void aimCamera(glm::vec3, glm::vec3) override {}
  void addToScene(std::shared_ptr<eng::Node>) override {}

  LaunchOptions launch;
  Player player;
  SaveData save;
  std::shared_ptr<CollisionWorld> world = std::make_shared<CollisionWorld>();
  // Must stay declared after world: members are initialised in declaration order, and the level
  // takes that pointer, the same one collisions() exposes.
  Level level{WorldID::prueba, world, SaveData{}};
  NoVoice quiet;
  Bits bits_;
  play::ScriptedRandom middle;

  std::vector<std::string> asked;
  int holds = 0;
  std::vector<glm::vec3> path;
  std::vector<glm::vec3> downs;
  std::vector<glm::vec3> checkpoints;
};

// Index of the first match, or asked.size() when the request was never made. So "less than size"
// means asked, and comparing two indices tells which came first.
std::size_t at(const std::vector<std::string>& asked, const std::string& what) {
  return static_cast<std::size_t>(std::find(asked.begin(), asked.end(), what) - asked.begin());
}

TEST(GuideServices, FourFallsOnTheWayBringACarryThatSetsTheChildDownAtTheNextStop) {
  StubGuideServices game;
  game.level.route = {{{0.0f, 0.0f, 0.0f}, StopKind::salto, 2.0f},
                      {{0.0f, 0.0f, -10.0f}, StopKind::isla, 3.0f},
                      {{0.0f, 0.0f, -20.0f}, StopKind::meta, 3.0f}};
  Coach coach(game, false);
  coach.arrived(std::nullopt, false);
  game.player.place({0.0f, 0.0f, -1.0f}, 0.0f);
  game.player.grounded = true;
  coach.update(step120, InputFrame{});
  // fell() asks for nothing by itself: path and "lift" are still absent after the fourth fall, and
  // the carry begins in the next update.
  for (int i = 0; i < 4; ++i) coach.fell();
  ASSERT_TRUE(game.path.empty());
  ASSERT_EQ(at(game.asked, "lift"), game.asked.size());

  coach.update(step120, InputFrame{});
  ASSERT_TRUE(coach.carrying());
  EXPECT_LT(at(game.asked, "lift"), game.asked.size());
  EXPECT_LT(at(game.asked, "say llevo.*"), game.asked.size());
  // The limit of 1200 steps, 10 s, turns a carry that never ends into a failed assertion instead
  // of an endless loop.
  for (int i = 0; i < 120 * 10 && coach.carrying(); ++i) coach.update(step120, InputFrame{});
  ASSERT_FALSE(coach.carrying());

  // The fairy flies to the child first, holding it still, then carries it in an arch over the way.
  EXPECT_NEAR(static_cast<float>(game.holds) * step120, 0.9f, 2.0f * step120);
  ASSERT_GT(game.path.size(), 100u);
  EXPECT_NEAR(game.path.front().z, -1.0f, 0.05f);
  const auto top =
      std::max_element(game.path.begin(), game.path.end(), [](glm::vec3 a, glm::vec3 b) { return a.y < b.y; });
  // The arch peaks halfway along the flight: from z = -1 to z = -10 the middle is (-1 - 10) / 2 =
  // -5.5.
  EXPECT_GT(top->y, 2.0f);
  EXPECT_NEAR(top->z, -5.5f, 1.0f);

  const glm::vec3 landing(0.0f, 0.0f, -10.0f);
  ASSERT_EQ(game.downs.size(), 1u);
  // Compared exactly, not within a tolerance: the last carried position, the set-down and the
  // checkpoint must be the stop itself, route[1], which is also the index expected in reached.
  EXPECT_EQ(game.downs[0], landing);
  EXPECT_EQ(game.path.back(), landing);
  ASSERT_EQ(game.checkpoints.size(), 1u);
  EXPECT_EQ(game.checkpoints[0], landing);
  EXPECT_EQ(coach.reached, 1);
  EXPECT_LT(at(game.asked, "say llevo.*"), at(game.asked, "say llegamos.*"));
  EXPECT_LT(at(game.asked, "say llegamos.*"), at(game.asked, "sound pop"));
  // A missing sound would give the list's size and still pass the comparison above, so this check
  // is what proves that all three requests were made.
  EXPECT_LT(at(game.asked, "sound pop"), game.asked.size());
}

}  // namespace
