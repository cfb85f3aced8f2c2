#pragma once
// Back and forth between two points at a steady speed, whatever the segment's length: each end
// is reached exactly and the way turns at once, the step's overshoot dropped.

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

struct Patrol {
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float speed = 0.0f;
  float t = 0.0f;
  float dir = 1.0f;

  // Advances one step and gives the new point.
  glm::vec3 step(float dt) {
    const float len = std::max(glm::length(b - a), 0.01f);
    t += dt * speed * dir / len;
    if (t > 1.0f) {
      t = 1.0f;
      dir = -1.0f;
    } else if (t < 0.0f) {
      t = 0.0f;
      dir = 1.0f;
    }
    return a + (b - a) * t;
  }
};
