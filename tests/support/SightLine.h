#pragma once
// What a straight line of sight from one point to another passes through: colliders, and whether
// the picture shows what lies beyond all of them. That is judged from the scene as it is drawn:
// every solid surface of a drawn node the line crosses (the doll's own left out; a faded, blended
// or glowing one hides nothing) stands in a subtree
// marked `seeThrough` and above the doll's floor (a little above its feet; the ground it stands
// on is kept whole), so the renderer cuts it away before the doll; a collider that nothing drawn
// shows hides nothing. Colliders that hold the line's start do not count, as their inside is not
// drawn.

#include <optional>

#include <glm/vec3.hpp>

class Collider;
class CollisionWorld;

namespace eng {
class Node;
}

namespace sight {

// Whether a collider stands in the way.
bool blocked(const CollisionWorld& world, glm::vec3 from, glm::vec3 to);

// Whether every surface of a drawn node below root (less the subtree of except) that the segment
// crosses is marked see-through and above the floor (true when it crosses none).
bool drawnSeeThrough(const eng::Node& root, const eng::Node* except, glm::vec3 from, glm::vec3 to, float floor);

// Where along the segment from a to b (0 to 1) it is inside the collider, a start inside
// included: the first and the last point, or none.
struct Stretch {
  float first;
  float last;
};
std::optional<Stretch> through(const Collider& c, glm::vec3 a, glm::vec3 b);

// Whether the collider's scenery is meant to be cut away: the still scenery and the actors whose
// nodes are marked (the terrain never).
bool markedSeeThrough(const Collider& c);

// Whether the segment passes within the collider's bounding sphere (a terrain's is infinite).
bool nearSegment(const Collider& c, glm::vec3 a, glm::vec3 b);

}  // namespace sight
