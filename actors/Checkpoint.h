#pragma once
// A flag pole with a grey cloth on a round base. The first time the player reaches it, the cloth
// takes the flag's colour and rises, and the respawn point moves to the pole's foot for good.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Checkpoint : public Actor {
public:
  Checkpoint(glm::vec3 pos, std::uint32_t color);

  void update(float dt, ActorServices& game) override;

  std::shared_ptr<eng::Node> flag = eng::Node::make();
  std::shared_ptr<eng::Geometry> cloth;
  std::uint32_t color;
  bool active = false;
  float t = 0.0f;
  float raise = 0.0f;
  glm::vec3 pos;
};
