#pragma once
// The portal on a branch world's start island that leads on to the next world of the branch
// (or home from the tenth); open only once this world's star was reached on an earlier visit.

#include <glm/vec3.hpp>

class Level;

namespace Worlds {

// Places the portal with its foot at `at`, turned by `yaw`, and marks the spot `Mark::plaza`.
void plaza(Level& level, glm::vec3 at, float yaw);

}  // namespace Worlds
