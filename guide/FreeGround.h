#pragma once
// Where the fairy may set the child down: the doll's body, the player's sphere with one as big
// for the head above it, touching no collider but the floor under its feet.

#include <optional>

#include <glm/vec3.hpp>

class CollisionWorld;

namespace FreeGround {

// The doll set down at p, its feet 0.05 above it as a carry lands, overlaps no enabled collider;
// the floor it stands on (an upward push on the lower sphere) does not count.
bool standsFree(const CollisionWorld& world, glm::vec3 p);

// The nearest floor point beside p (within reach horizontally, on rings 0.25 apart, between 0.9
// below and 0.6 above p) on still ground that does not bounce, where the doll stands free.
std::optional<glm::vec3> beside(const CollisionWorld& world, glm::vec3 p, float reach = 8.0f);

}  // namespace FreeGround
