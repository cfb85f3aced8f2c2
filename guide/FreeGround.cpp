/*
 * Tests whether the doll fits at a spot, and searches for a nearby spot where it does. standsFree
 * treats the doll as two spheres and asks touches about each enabled collider. beside walks rings
 * outward from p, looks for floor under each sample and returns the first floor point standsFree
 * accepts, or nullopt when the rings run out.
 */
#include "guide/FreeGround.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "player/Player.h"

namespace FreeGround {

namespace {

constexpr float radius = Player::bodyRadius;
// The top of a doll's head stands about 1.5 above its feet.
constexpr float headTop = 1.5f;
constexpr std::array<float, 2> centres{radius, headTop - radius};
// A carry sets the feet this much above its landing point.
constexpr float setDown = 0.05f;
constexpr float ring = 0.25f;

bool touches(const Collider& c, glm::vec3 centre, bool lowest) {
  const glm::vec3 d = centre - c.position();
  const float reach = radius + c.bound;
  if (glm::dot(d, d) > reach * reach) return false;
  const std::optional<Hit> hit = c.collide(centre, radius);
  // Ground is forgiven under the lower sphere alone; a normal with y of 0.6 or less, or any hit at
  // the head, still counts.
  return hit && !(lowest && hit->normal.y > 0.6f);
}

}  // namespace

bool standsFree(const CollisionWorld& world, glm::vec3 p) {
  const glm::vec3 feet = p + glm::vec3(0.0f, setDown, 0.0f);
  for (const auto& c : world.colliders) {
    if (!c->enabled) continue;
    for (std::size_t i = 0; i < centres.size(); ++i)
      if (touches(*c, feet + glm::vec3(0.0f, centres[i], 0.0f), i == 0)) return false;
  }
  return true;
}

std::optional<glm::vec3> beside(const CollisionWorld& world, glm::vec3 p, float reach) {
  // The 0.001 keeps a quotient rounded just under a whole number from losing its last ring; a
  // reach of 8 gives 32 rings. p itself is not tried.
  const int rings = static_cast<int>(std::floor(reach / ring + 0.001f));
  for (int i = 1; i <= rings; ++i) {
    const float rho = ring * static_cast<float>(i);
    // Keeps neighbours about 0.25 apart or closer along the arc: 7 samples on the first ring, 13
    // on the second.
    const int around = static_cast<int>(std::ceil(2.0f * math::pi * rho / ring));
    for (int k = 0; k < around; ++k) {
      const float a = 2.0f * math::pi * static_cast<float>(k) / static_cast<float>(around);
      const glm::vec3 q(p.x + rho * std::cos(a), p.y + 0.6f, p.z + rho * std::sin(a));
      const auto below = world.nearestBelow(q, 1.5f);
      if (!below || below->second->dynamic || below->second->surface == SurfaceKind::bouncy) continue;
      const glm::vec3 floor(q.x, q.y - below->first, q.z);
      if (standsFree(world, floor)) return floor;
    }
  }
  return std::nullopt;
}

}  // namespace FreeGround
