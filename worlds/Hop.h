#pragma once
// One jump of a generated world's route: where it lands, its kind, how wide and how high, where
// it starts and the radius of the platform it lands on.

#include <glm/vec3.hpp>

#include "worlds/StopKind.h"

struct Hop {
  StopKind kind = StopKind::salto;
  glm::vec3 to{0.0f};
  float gap = 0.0f;
  float rise = 0.0f;
  glm::vec3 from{0.0f};
  float r = 0.0f;
};
