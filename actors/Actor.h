#pragma once
// Every live object of a level: one scene node, a flag that says it is finished, and a step
// that receives the game. The gameplay step updates platforms before the player moves and the
// rest after; actors reach the game only through the services they are handed (ActorServices.h).

#include <memory>

#include <glm/vec3.hpp>

#include "engine/scene/Node.h"

class ActorServices;

class Actor : public std::enable_shared_from_this<Actor> {
public:
  Actor() = default;
  virtual ~Actor() = default;
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // Platforms move before the player, so it rides them in the same step.
  virtual bool isPlatform() const { return false; }
  // A figure that moves about the level or is picked up (a friend, a foe, a coin), not a piece of
  // it: it passes before the doll for a few frames at most, and a hole cut in it would look broken.
  virtual bool figure() const { return false; }
  virtual void update(float dt, ActorServices& game) {
    (void)dt;
    (void)game;
  }

  const std::shared_ptr<eng::Node> node = eng::Node::make();
  bool dead = false;
};

// The kind of strike a target receives.
enum class Blow { hammer, pellet, water };

// What a weapon can strike and auto-aim can pick.
class Target {
public:
  virtual ~Target() = default;
  virtual glm::vec3 aim() const = 0;
  virtual float aimRadius() const = 0;
  virtual bool aimable() const = 0;
  // True when the blow is used up (a pellet or drop stops at the first target that takes it).
  virtual bool struck(Blow blow, glm::vec3 from, ActorServices& game) = 0;
};

// The answer of the foe contact test.
enum class EnemyContact { none, stomp, spin, hurt };
