#pragma once
// The collectable of every world: gold, or blue for a timed challenge. It turns and bobs, is
// drawn towards the player within 1.7 and taken within 0.8, then rises, shrinks and spins away.
// Popped coins fall under their own gravity and rest half a unit above the first surface below.

#include <optional>
#include <utility>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Challenge;
class RandomSource;

class Coin : public Actor {
public:
  bool figure() const override { return true; }
  // The coin's clock starts at a random point so coins turn and bob out of step.
  Coin(glm::vec3 p, bool blue, std::optional<glm::vec3> pop, RandomSource& random);

  // The shared disc and star of a colour.
  static std::pair<std::shared_ptr<eng::Geometry>, std::shared_ptr<eng::Geometry>> geometry(bool blue);

  void update(float dt, ActorServices& game) override;

  std::shared_ptr<eng::Node> spin = eng::Node::make();
  glm::vec3 base;
  glm::vec3 vel{0.0f};
  bool falling = false;
  float t = 0.0f;
  bool taken = false;
  float takenT = 0.0f;
  bool blue = false;
  std::weak_ptr<Challenge> challenge;  // the timed challenge a blue coin counts for

private:
  void land(float dt, ActorServices& game);
};
