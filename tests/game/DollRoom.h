#pragma once
// Whether a doll standing somewhere reaches into a collider: points filling the doll's box from
// the height of the player's sphere's centre up (below it the sphere keeps the doll out of the
// floor), each tested against every enabled collider.

#include <optional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "collision/CollisionWorld.h"
#include "player/Player.h"
#include "engine/scene/Bounds.h"

namespace dollroom {

// The first point of the doll's box (feet at its origin) that lies in a collider when the feet
// stand at `feet`; none when the doll stands free.
inline std::optional<glm::vec3> firstInside(const CollisionWorld& world, const eng::Bounds& doll, glm::vec3 feet) {
  constexpr int across = 6, up = 12;
  const glm::vec3 lo(doll.min.x, std::max(doll.min.y, Player::bodyRadius), doll.min.z);
  // Only colliders whose bounding sphere reaches the box (a terrain's bound is infinite).
  const glm::vec3 mid = feet + 0.5f * (lo + doll.max);
  const float half = 0.5f * glm::length(doll.max - lo);
  std::vector<const Collider*> near;
  for (const auto& c : world.colliders)
    if (c->enabled && glm::length(c->position() - mid) <= c->bound + half + 0.05f) near.push_back(c.get());
  for (int i = 0; i <= across; ++i)
    for (int k = 0; k <= across; ++k)
      for (int j = 0; j <= up; ++j) {
        const glm::vec3 t(static_cast<float>(i) / across, static_cast<float>(j) / up, static_cast<float>(k) / across);
        const glm::vec3 p = feet + glm::mix(lo, doll.max, t);
        for (const Collider* c : near)
          if (c->collide(p, 0.01f)) return p;
      }
  return std::nullopt;
}

}  // namespace dollroom
