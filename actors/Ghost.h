#pragma once
// A floating sheet that only the flashlight defeats. It drifts towards the player while the
// player looks away, freezes and hides its face while looked at, drifts home when the player is
// far or gone, hurts on contact and is thrown back, and vanishes with three coins after 0.8 s of
// light. Every blow passes through it.

#include <memory>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class RandomSource;

class Ghost : public Actor, public Target {
public:
  bool figure() const override { return true; }
  enum class State { haunting, vanishing };

  // Hovers one unit above the spot; its clock starts at a random phase so ghosts bob out of step.
  Ghost(glm::vec3 spot, RandomSource& random);

  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return pos; }
  float aimRadius() const override { return 0.6f; }
  bool aimable() const override { return false; }
  bool struck(Blow, glm::vec3, ActorServices&) override { return false; }

  glm::vec3 home;
  glm::vec3 pos;
  std::shared_ptr<eng::Node> body = eng::Node::make();
  std::shared_ptr<eng::Node> hands = eng::Node::make();
  float t;
  float lit = 0.0f;
  State state = State::haunting;
  float timer = 0.0f;
  float shy = 0.0f;

private:
  void haunt(float dt, ActorServices& game);
};
