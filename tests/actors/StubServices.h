#pragma once
// The game's services for actors as a stand-in that does nothing: a test derives from it and
// overrides the few operations its actor should call, to see what the actor asks of the game
// without a whole game behind it. It holds a player, particles and an empty collision world.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "collision/CollisionWorld.h"
#include "player/Player.h"
#include "base/RandomSource.h"
#include "base/Cue.h"

namespace play {

class StubServices : public ActorServices {
public:
  void collectCoin(Coin&, glm::vec3) override {}
  void rescue(const std::string&, glm::vec3) override {}
  bool completeWorld(glm::vec3) override { return false; }
  bool isRescued(const std::string&) const override { return false; }
  int rescuedCount() const override { return 0; }
  void setCheckpoint(glm::vec3) override {}
  void go(WorldID) override {}
  EnemyContact touchEnemy(glm::vec3, float, float, bool) const override { return EnemyContact::none; }
  void hurtPlayer(glm::vec3) override {}
  void bouncePlayer() override {}
  void spawnCoins(glm::vec3, int) override {}
  void needs(Weapon, const std::string&, const std::string&) override {}
  bool inBeam(glm::vec3) const override { return false; }
  std::optional<glm::vec3> aimTarget(glm::vec3, glm::vec3, float) const override { return std::nullopt; }
  void giveWeapon(Weapon) override {}
  void chooseWeapon(Weapon) override {}
  void requestHint(const std::string&, std::optional<Cue>) override {}
  void popMessage(const std::string&, std::uint32_t) override {}
  void showChallengeTime(std::optional<float>) override {}
  void shakeCamera(float) override {}
  void sound(Sfx, float) override {}
  bool say(const std::string&, VoicePrio, float) override { return false; }
  void stopVoice() override {}
  void friendNear(const std::string&) override {}
  void portalNear(const Portal&) override {}
  void spawn(std::shared_ptr<Actor> actor) override { spawned.push_back(std::move(actor)); }
  const std::vector<std::shared_ptr<Actor>>& levelActors() const override { return actors; }
  void addToLevel(std::shared_ptr<eng::Node>) override {}
  float killHeight() const override { return -100.0f; }
  Player& hero() override { return player; }
  const CollisionWorld& collisions() const override { return world; }
  Bits& bits() override { return bits_; }
  RandomSource& random() override { return middle; }

  Player player;
  Bits bits_;
  CollisionWorld world;
  std::vector<std::shared_ptr<Actor>> actors;
  std::vector<std::shared_ptr<Actor>> spawned;

private:
  // The middle of every range.
  struct Middle final : RandomSource {
    float uniform(float lo, float hi) override { return (lo + hi) / 2.0f; }
  } middle;
};

}  // namespace play
