#pragma once
// Whether a sphere round a point (the camera's eye with its near distance) touches static
// scenery: an enabled collider that follows no node.

#include <glm/vec3.hpp>

#include "collision/CollisionWorld.h"

inline bool inScenery(const CollisionWorld& world, glm::vec3 p, float radius) {
  for (const auto& c : world.colliders)
    if (c->enabled && !c->dynamic && c->collide(p, radius)) return true;
  return false;
}
