#pragma once
// A clay block that glides back and forth between two points, resting briefly at each end.
// Its box collider follows the actor's node, so a player standing on it is carried.

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Collider;

class Mover : public Actor {
public:
  // period > 0; phase is the fraction of a period at which it starts.
  Mover(glm::vec3 a, glm::vec3 b, glm::vec3 size, float period, std::uint32_t color, std::optional<std::uint32_t> top,
        float phase);

  bool isPlatform() const override { return true; }
  void update(float dt, ActorServices& game) override;
  void move(float dt);

  std::shared_ptr<Collider> collider;
  glm::vec3 a;
  glm::vec3 b;
  float period;
  float t;
};
