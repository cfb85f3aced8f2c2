#pragma once
// The hub island's ground: a height field flat round the plaza, with a hill, a hollow for a pond,
// three flat pads under the branch portals and a rim that sinks into the sea; and its colours.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "collision/CollisionWorld.h"

namespace HubTerrain {

// Ground height at (x, z); pure, so the mesh, the collider and whatever stands on it agree.
float height(float x, float z);
// Sand below the water line, earth on steep slopes, light grass high up, grass elsewhere.
std::uint32_t paint(glm::vec3 p, glm::vec3 n);
// The height field over the hub's square, from -58 to 58 on both axes.
std::shared_ptr<const Terrain> make();

}  // namespace HubTerrain
