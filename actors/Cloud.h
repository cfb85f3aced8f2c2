#pragma once
// Live scenery: a puffy clay cloud of five balls that drifts along +x and, once a span past its
// starting point, jumps back to a span before it. Its shape comes from its own seed.

#include <cstdint>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Cloud : public Actor {
public:
  Cloud(glm::vec3 p, float scale, float speed, float span, std::uint64_t seed);

  void update(float dt, ActorServices& game) override;

  float speed;
  float span;
  glm::vec3 origin;
};
