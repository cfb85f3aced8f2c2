#pragma once
// The star at the end of a world: a golden star turning and bobbing above a pedestal, circled by
// a glowing ring. Reaching it completes the world once.

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Goal : public Actor {
public:
  explicit Goal(glm::vec3 pos);
  void update(float dt, ActorServices& game) override;

  std::shared_ptr<eng::Node> star = eng::Node::make();
  std::shared_ptr<eng::Node> ring = eng::Node::make();
  float t = 0.0f;
  bool reached = false;
  glm::vec3 starPos;  // the fixed centre of the reach test
};
