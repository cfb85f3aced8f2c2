#pragma once
// The world checker behind "--check": builds every branch world headless and reports guide
// routes without floor, jumps out of reach, missing friends, star or start floor.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "worlds/Hop.h"

class CollisionWorld;
class Level;

namespace Worlds {

// The floor height straight below p, looked for from lift above p down to reach.
std::optional<float> floorBelow(const CollisionWorld& world, glm::vec3 p, float lift, float reach);

// Whether a hop stays within the game's jump or glide; hops the player rides answer nothing.
std::optional<bool> withinReach(const Hop& hop);

// The guide route's problems: too few stops, no star at its end, stops without floor.
std::vector<std::string> routeProblems(const Level& level);

// A generated world's problems: jumps out of reach, landings without floor, friends other than
// four, no star, no floor at the start.
std::vector<std::string> generatedProblems(const Level& level, const std::vector<Hop>& hops);

// Prints the report on standard output and answers the number of problems of both passes.
int check();

}  // namespace Worlds
