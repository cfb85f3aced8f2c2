#pragma once
// A generated world written out as text, exact to the bit: each hop's kind, landing point, gap,
// rise and radius, the route, the friend ids and the counts of actors and colliders. Two builds
// are the same world when their digests are equal.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/CollisionWorld.h"
#include "worlds/Hop.h"
#include "worlds/Level.h"

namespace digest {

inline std::string bits(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(v));
  return text;
}

inline std::string bits(glm::vec3 p) { return bits(p.x) + " " + bits(p.y) + " " + bits(p.z); }

inline std::string world(const Level& level, const std::vector<Hop>& hops) {
  std::string out = std::string(rawValue(level.id)) + "\n";
  for (const Hop& h : hops)
    out += "  hop " + h.kind + " " + bits(h.to) + " gap " + bits(h.gap) + " rise " + bits(h.rise) + " r " + bits(h.r) +
           "\n";
  for (const Level::Stop& s : level.route) out += "  stop " + s.kind + " " + bits(s.p) + " r " + bits(s.r) + "\n";
  out += "  friends";
  for (const std::string& id : level.friendIDs) out += " " + id;
  out += "\n  actors " + std::to_string(level.actors.size()) + " colliders " +
         std::to_string(level.world->colliders.size()) + "\n";
  return out;
}

}  // namespace digest
