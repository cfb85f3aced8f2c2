#pragma once
// The game as actors, foes, pickups and weapons see it: the few operations that change progress,
// the player or the overlay (the rules live in the game that implements them), and the reads a
// step needs. Game implements it; a test can stand an actor in a fake of a few lines.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

namespace eng {
class Node;
}

struct Cue;
enum class Sfx;
enum class VoicePrio;
enum class Weapon : std::uint8_t;
enum class WorldID : std::uint8_t;
class Bits;
class Coin;
class CollisionWorld;
class Player;
class Portal;
class RandomSource;

class ActorServices {
public:
  virtual ~ActorServices() = default;

  // Progress: what a coin, a friend or the star is worth, and when it is saved.
  virtual void collectCoin(Coin& coin, glm::vec3 at) = 0;
  virtual void rescue(const std::string& id, glm::vec3 at) = 0;
  // True when the world was completed now (only while playing).
  virtual bool completeWorld(glm::vec3 at) = 0;
  virtual bool isRescued(const std::string& id) const = 0;
  virtual int rescuedCount() const = 0;
  // Where the player comes back after a fall.
  virtual void setCheckpoint(glm::vec3 at) = 0;
  // Travel to another world through the fade; a second request while one is pending is ignored.
  virtual void go(WorldID id) = 0;

  // Foes and the player.
  virtual EnemyContact touchEnemy(glm::vec3 at, float radius, float height, bool stompable) const = 0;
  virtual void hurtPlayer(glm::vec3 from) = 0;
  // The player springs up off a foe or a crate it came down on.
  virtual void bouncePlayer() = 0;
  virtual void spawnCoins(glm::vec3 at, int count) = 0;

  // Weapons.
  // The hint of a foe or gate that calls for the weapon, and the guide's advice; phrase says what it is for.
  virtual void needs(Weapon weapon, const std::string& phrase, const std::string& voice) = 0;
  virtual bool inBeam(glm::vec3 p) const = 0;
  // The aim point of the best aimable target in range and ahead, or none.
  virtual std::optional<glm::vec3> aimTarget(glm::vec3 from, glm::vec3 dir, float range) const = 0;
  // Owns (in canonical order), selects and saves the weapon, and shows its tip.
  virtual void giveWeapon(Weapon weapon) = 0;
  // The player switched to an owned weapon: kept for the next save, and its tip gives way.
  virtual void chooseWeapon(Weapon weapon) = 0;

  // The overlay and the guide.
  virtual void requestHint(const std::string& text, std::optional<Cue> cue) = 0;
  virtual void popMessage(const std::string& text, std::uint32_t color) = 0;
  // The timed challenge's seconds left on the HUD; none takes it away.
  virtual void showChallengeTime(std::optional<float> seconds) = 0;
  virtual void shakeCamera(float seconds) = 0;
  virtual void sound(Sfx effect, float volume) = 0;
  // Asks the voice for a line; true when it was taken.
  virtual bool say(const std::string& id, VoicePrio prio, float cooldown) = 0;
  // Silences the line being spoken and what waits behind it.
  virtual void stopVoice() = 0;
  // The guide hears that the player is near a friend to rescue, or near a portal.
  virtual void friendNear(const std::string& id) = 0;
  virtual void portalNear(const Portal& portal) = 0;

  // The world: newcomers join the level after the actor pass; the level's own actors in order.
  virtual void spawn(std::shared_ptr<Actor> actor) = 0;
  virtual const std::vector<std::shared_ptr<Actor>>& levelActors() const = 0;
  virtual void addToLevel(std::shared_ptr<eng::Node> node) = 0;
  // Below this height a thing has fallen out of the world.
  virtual float killHeight() const = 0;
  virtual Player& hero() = 0;
  virtual const CollisionWorld& collisions() const = 0;
  virtual Bits& bits() = 0;
  // The system's random source, for cosmetic scatter.
  virtual RandomSource& random() = 0;
};
