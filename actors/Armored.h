#pragma once
// A patrolling foe in a hard shell that only the hammer breaks. Stomps bounce off it and spins
// push the player back, both only ringing the shell; pellets and water ring off it too. Near it
// the player is told to bring the hammer. A beetle, a crystal golem or a robot.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "actors/Patrol.h"
#include "actors/Actor.h"

class Armored : public Actor, public Target {
public:
  bool figure() const override { return true; }
  enum class Style { beetle, golem, robot };
  enum class State { walking, breaking };

  static std::uint32_t shellColor(Style style);

  Armored(glm::vec3 a, glm::vec3 b, Style style, float speed);

  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return pos + glm::vec3(0.0f, 0.6f, 0.0f); }
  float aimRadius() const override { return 0.75f; }
  bool aimable() const override { return state == State::walking; }
  bool struck(Blow blow, glm::vec3 from, ActorServices& game) override;

  Patrol patrol;
  std::shared_ptr<eng::Node> body = eng::Node::make();
  State state = State::walking;
  float timer = 0.0f;
  float shakeT = 0.0f;
  float clonkT = 0.0f;
  float phase = 0.0f;
  std::uint32_t color;
  glm::vec3 pos;

private:
  void buildModel(Style style);
  void walk(float dt, ActorServices& game);
  void clonk(ActorServices& game);
};
