#pragma once
// What a straight line of sight from one point to another passes through: colliders, and
// whether the see-through drawing shows what lies beyond all of them: still scenery (not the
// terrain) and the actors whose nodes are marked `seeThrough` (those with colliders: moving
// platforms, the bounce mushroom, obstacles) are cut away before the doll where they stand
// above the doll's floor (a little above its feet; the ground it stands on is kept whole).
// Colliders that hold the line's start do not count, as their inside is not drawn.

#include <optional>

#include <glm/vec3.hpp>

class Collider;
class CollisionWorld;

namespace sight {

struct Line {
  bool blocked = false;
  bool seeThrough = true;  // every collider in the way is drawn see-through (true when none is)
};

Line between(const CollisionWorld& world, glm::vec3 from, glm::vec3 to, float floor);

// Where along the segment from a to b (0 to 1) it is inside the collider, a start inside
// included: the first and the last point, or none.
struct Stretch {
  float first;
  float last;
};
std::optional<Stretch> through(const Collider& c, glm::vec3 a, glm::vec3 b);

// Whether the renderer may cut the collider's scenery away: the still scenery and the actors
// whose nodes are marked (the terrain never).
bool drawnSeeThrough(const Collider& c);

// Whether the segment passes within the collider's bounding sphere (a terrain's is infinite).
bool nearSegment(const Collider& c, glm::vec3 a, glm::vec3 b);

}  // namespace sight
