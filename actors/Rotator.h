#pragma once
// A clay block that turns about its vertical axis around a yellow hub; its box collider follows
// the node, so a player on it is turned and carried around.

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Collider;

class Rotator : public Actor {
public:
  // speed in radians per second; negative turns clockwise seen from above.
  Rotator(glm::vec3 p, glm::vec3 size, float speed, std::uint32_t color, std::optional<std::uint32_t> top);

  bool isPlatform() const override { return true; }
  void update(float dt, ActorServices& game) override;

  std::shared_ptr<Collider> collider;
  float speed;
};
