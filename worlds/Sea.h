#pragma once
// The sea under a world: a wide flat plane that bobs gently for ever, hung under the level's
// root (it moves, so it is not merged) with no collider.

#include <cstdint>

class Level;

void addSea(Level& level, float y, std::uint32_t color, float rough, float bump, float glow);
