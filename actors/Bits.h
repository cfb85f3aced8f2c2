#pragma once
// The game's one particle system: little clay balls and cubes that fly out of a point, fall or
// rise, shrink and vanish. Bits draw from their own generator seeded with 99, so every effect
// comes out the same for the same sequence of bursts. At most 320 live at once.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/RNG.h"

namespace eng {
struct Geometry;
class Node;
}  // namespace eng

class Bits {
public:
  static constexpr std::size_t limit = 320;

  Bits();

  void burst(glm::vec3 p, std::uint32_t color, bool cube, float glow, int count, float speed, float up, float size,
             float life, float grav, bool spin);
  void splat(glm::vec3 p, std::uint32_t color);
  void sparkle(glm::vec3 p, std::uint32_t color);
  void confetti(glm::vec3 p);
  void dust(glm::vec3 p, int count);
  void steam(glm::vec3 p);

  void update(float dt);
  void clear();

  // The shared geometry of a bit of one colour, shape and glow.
  std::shared_ptr<eng::Geometry> geo(std::uint32_t color, bool cube, float glow);

  std::size_t count() const { return items.size(); }

  std::shared_ptr<eng::Node> root;
  std::uint32_t dustColor = 0xE8DCC8;

private:
  struct Bit {
    std::shared_ptr<eng::Node> n;
    glm::vec3 v;
    float life, maxLife, grav, size;
    glm::vec3 spin;
  };

  std::vector<Bit> items;  // oldest first
  std::map<std::string, std::shared_ptr<eng::Geometry>> geos;
  RNG rng;
};
