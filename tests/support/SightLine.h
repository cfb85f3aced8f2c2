#pragma once
// What a straight line of sight from one point to another passes through: colliders, and
// whether all of those are thin scenery (slimmer than thinLimit in their slimmest direction: a
// trunk, a mushroom's cap, an umbrella, an island's slab) that a see-through drawing can show the
// doll behind. Colliders that hold the line's start do not count, as their inside is not drawn.

#include <glm/vec3.hpp>

class Collider;
class CollisionWorld;

namespace sight {

constexpr float thinLimit = 1.5f;

struct Line {
  bool blocked = false;
  bool thinOnly = true;  // every collider in the way is thin (true when none is)
};

Line between(const CollisionWorld& world, glm::vec3 from, glm::vec3 to);

bool thin(const Collider& c);

}  // namespace sight
