#pragma once
// A ground foe knocked flying by a blow: it pops, splats its colour and drops its coins, and leaves
// along the ground away from the blow (towards -z when the blow comes from straight above or
// below) and 8 up.

#include <cstdint>

#include <glm/vec3.hpp>

class ActorServices;

struct Knock {
  float speed;        // along the ground
  float splatHeight;  // of the splat, above pos
  int coins;
};

// The foe's velocity as it leaves pos.
glm::vec3 knockAway(ActorServices& game, glm::vec3 pos, glm::vec3 from, std::uint32_t color, Knock knock);
