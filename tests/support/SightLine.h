#pragma once
// What a straight line of sight from one point to another passes through: colliders, and
// whether all of those are thin scenery that the renderer draws see-through before the doll:
// still scenery (not the terrain, nothing that moves) that the line is out of again within
// thinLimit (a trunk, a crown, a mushroom's cap, an umbrella, an island's slab), as the camera
// counts it. Colliders that hold the line's start do not count, as their inside is not drawn.

#include <glm/vec3.hpp>

class CollisionWorld;

namespace sight {

constexpr float thinLimit = 4.0f;

struct Line {
  bool blocked = false;
  bool thinOnly = true;  // every collider in the way is thin (true when none is)
};

Line between(const CollisionWorld& world, glm::vec3 from, glm::vec3 to);

}  // namespace sight
