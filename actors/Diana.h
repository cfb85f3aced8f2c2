#pragma once
// A round target board on a wooden pole. The first clay pellet that reaches it tips it over
// backwards with confetti and runs its callback (the builder's, which shows a group of hidden
// blocks). The hammer and water do nothing to it.

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Diana : public Actor, public Target {
public:
  // The board faces along the node's +z after the turn by yaw.
  Diana(glm::vec3 pos, float yaw);

  void update(float dt, ActorServices& game) override;

  glm::vec3 aim() const override { return pos + glm::vec3(0.0f, 2.2f, 0.0f); }
  float aimRadius() const override { return 0.85f; }
  bool aimable() const override { return !hit; }
  bool struck(Blow blow, glm::vec3 from, ActorServices& game) override;

  glm::vec3 pos;
  std::shared_ptr<eng::Node> board = eng::Node::make();
  bool hit = false;
  float t = 0.0f;
  // Run once, when the board is hit.
  std::function<void(ActorServices&)> onHit;
};
