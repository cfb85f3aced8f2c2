#pragma once
// What a straight line of sight from one point to another passes through: colliders, and
// whether the see-through drawing shows what lies beyond all of them: still scenery (not the
// terrain) and the actors whose nodes are marked `seeThrough` (those with colliders: moving
// platforms, the bounce mushroom, obstacles) are cut away before the doll where they stand
// above the doll's floor (a little above its feet; the ground it stands on is kept whole).
// Colliders that hold the line's start do not count, as their inside is not drawn.

#include <glm/vec3.hpp>

class CollisionWorld;

namespace sight {

struct Line {
  bool blocked = false;
  bool seeThrough = true;  // every collider in the way is drawn see-through (true when none is)
};

Line between(const CollisionWorld& world, glm::vec3 from, glm::vec3 to, float floor);

}  // namespace sight
