#pragma once
// A little living fire that walks back and forth, flickering and giving off embers; the electric
// spark is the same foe in blue and white. Any touch burns, a spin too, and it cannot be stomped.
// Only water puts it out, one of its three hit points a drop; a pellet just fizzles on it.

#include <memory>

#include <glm/vec3.hpp>

#include "actors/Patrol.h"
#include "actors/Actor.h"

class RandomSource;

class Flame : public Actor, public Target {
public:
  bool figure() const override { return true; }
  enum class State { burning, goingOut };

  // Its place on the patrol and its clock start at random, so flames flicker out of step.
  Flame(glm::vec3 a, glm::vec3 b, float speed, bool electric, RandomSource& random);

  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return pos + glm::vec3(0.0f, 0.6f, 0.0f); }
  float aimRadius() const override { return 0.75f; }
  bool aimable() const override { return state == State::burning; }
  bool struck(Blow blow, glm::vec3 from, ActorServices& game) override;

  Patrol patrol;
  std::shared_ptr<eng::Node> fire = eng::Node::make();
  State state = State::burning;
  int hp = 3;
  float timer = 0.0f;
  float t;
  float emberT = 0.0f;
  bool electric;
  glm::vec3 pos;

private:
  void burn(float dt, ActorServices& game);
};
