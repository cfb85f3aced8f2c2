#pragma once
// The single game object: it owns every long-lived object of a run and runs the gameplay step.
// Actors reach the rest of the game only through its fields and services. It builds headless:
// sound, voice and the system's random source come in as services.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Actor.h"
#include "core/Save.h"
#include "core/Services.h"
#include "core/Weapon.h"
#include "doll/Look.h"

struct InputFrame;
class Bits;
class CameraRig;
class Coin;
class CollisionWorld;
class Input;
class Level;
class Player;

class Game {
public:
  enum class State { title, playing, paused, transition, celebrate, creator, story, control };

  // The flashlight's origin and unit direction of this step.
  struct Beam {
    glm::vec3 o;
    glm::vec3 d;
  };

  explicit Game(Services services = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Equal sub-steps of at most 1/120 s for a frame interval.
  static int subSteps(double dt);

  // One gameplay step of the current world.
  void play(float dt, const InputFrame& frame);

  // Services for actors.
  void collectCoin(Coin& coin, glm::vec3 at);
  EnemyContact touchEnemy(glm::vec3 at, float radius, float height, bool stompable) const;
  void spawnCoins(glm::vec3 at, int count);
  void hurtPlayer(glm::vec3 from);

  // Weapon services (GameWeapons.cpp).
  bool inBeam(glm::vec3 p) const;
  // The aim point of the best aimable target in range and ahead, or none.
  std::optional<glm::vec3> aimTarget(glm::vec3 from, glm::vec3 dir, float range) const;

  void sound(Audio::Sfx effect, float volume) { services.sound->play(effect, volume); }

  Services services;
  std::shared_ptr<Input> input;
  std::shared_ptr<CameraRig> cam;
  std::shared_ptr<Player> player;
  std::shared_ptr<CollisionWorld> world;
  std::shared_ptr<Bits> bits;
  SaveData save;
  std::shared_ptr<Level> level;
  State state = State::title;
  glm::vec3 checkpoint{0.0f};
  float celebrateT = 0.0f;
  float respawnT = 0.0f;
  bool refillHearts = false;
  std::optional<float> challengeTime;
  std::vector<std::shared_ptr<Actor>> spawned;
  std::optional<Beam> beam;
  std::optional<Weapon> weaponTip;
  float weaponTipT = 0.0f;

private:
  void fell();
  void defeated();
  void respawn();
  void idleWeapons();
  void hidePlayer(bool hide);
  std::uint32_t dollColor(DollLook::Part part) const;
};
