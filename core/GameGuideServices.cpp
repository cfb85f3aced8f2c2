// The game's services for the guide, and the guide made on first use with them.

#include <memory>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "core/Game.h"
#include "player/Player.h"
#include "engine/scene/Scene.h"
#include "guide/Coach.h"
#include "guide/GuideServices.h"
#include "worlds/Level.h"

namespace {

// Gives the guide a narrow way into the game: each call reads or changes the Game behind g, and no
// state is kept here. Carrying the player runs in order: liftPlayer freezes, carryPlayer moves,
// and setPlayerDown places and unfreezes. Without that last call the player stays frozen.
class GameGuideServices final : public GuideServices {
public:
  explicit GameGuideServices(Game& game) : g(game) {}

  const LaunchOptions& options() const override { return g.options(); }
  const Player& hero() const override { return *g.player; }
  const SaveData& progress() const override { return g.save; }
  const Level& currentLevel() const override { return *g.level; }
  const CollisionWorld& collisions() const override { return *g.world; }
  float cameraYaw() const override { return g.cam->yaw; }
  // A stored time of zero still counts as running; only showChallengeTime with no value ends it.
  bool challengeRunning() const override { return g.challengeTime.has_value(); }

  VoiceOut& voice() override { return *g.services.voice; }
  bool say(const std::string& id, VoicePrio prio, float cooldown) override { return g.say(id, prio, cooldown); }
  void sound(Sfx effect, float volume) override { g.sound(effect, volume); }
  Bits& bits() override { return g.bits(); }
  RandomSource& random() override { return *g.services.random; }

  void setCheckpoint(glm::vec3 at) override { g.setCheckpoint(at); }
  void tutorialDone() override {
    g.save.tutorial = true;
    g.writeSave();
  }

  void liftPlayer() override { g.player->frozen = true; }
  void holdPlayer() override {
    // Set anew on each call, so the protection doesn't run down while the player is being carried.
    g.player->invuln = 1.0f;
    g.player->vel = glm::vec3(0.0f);
  }
  void carryPlayer(glm::vec3 at) override {
    holdPlayer();
    g.player->pos = at;
    // The node moves with pos, so the drawn doll doesn't lag behind the carried position.
    g.player->node->setPosition(at);
  }
  void setPlayerDown(glm::vec3 at) override {
    Player& player = *g.player;
    player.place(at + glm::vec3(0.0f, 0.05f, 0.0f), player.yaw);
    player.frozen = false;
    player.invuln = 2.0f;
  }

  void aimCamera(glm::vec3 eye, glm::vec3 at) override {
    g.cam->node->setPosition(eye);
    g.cam->node->lookAt(at, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
  }
  void addToScene(std::shared_ptr<eng::Node> node) override { g.scene->root->addChild(std::move(node)); }

private:
  Game& g;
};

}  // namespace

Coach& Game::coach() {
  if (!coach_) {
    // The coach is built on a reference to these services, so they must exist first and stay alive
    // while it uses them.
    guide_ = std::make_unique<GameGuideServices>(*this);
    coach_ = std::make_unique<Coach>(*guide_, switches_.roziLight);
  }
  return *coach_;
}
