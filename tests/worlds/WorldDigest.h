#pragma once
// A generated world written out as text, exact to the bit: each hop's kind, landing point, gap,
// rise and radius, the route, the friend ids and the counts of actors and colliders. Two builds
// are the same world when their digests are equal. The compact digest is one number over that
// text and every float of what was built: colliders, actors' places and the scenery's meshes.
// The level's settings (kill height, length, gravity) are a line of their own beside either.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/Actor.h"
#include "collision/CollisionWorld.h"
#include "base/RNG.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Mesh.h"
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
    out += "  hop " + std::string(rawValue(h.kind)) + " " + bits(h.to) + " gap " + bits(h.gap) + " rise " +
           bits(h.rise) + " r " + bits(h.r) + "\n";
  for (const Level::Stop& s : level.route)
    out += "  stop " + std::string(rawValue(s.kind)) + " " + bits(s.p) + " r " + bits(s.r) + "\n";
  out += "  friends";
  for (const std::string& id : level.friendIDs) out += " " + id;
  out += "\n  actors " + std::to_string(level.actors.size()) + " colliders " +
         std::to_string(level.world->colliders.size()) + "\n";
  return out;
}

// What the player meets without seeing it: where a fall ends, the world's length and its gravity.
inline std::string settings(const Level& level) {
  return "  kill " + bits(level.killY) + " length " + bits(level.length) + " gravity " + bits(level.gravity) + "\n";
}

template <class T>
void append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
void appendAll(std::string& out, const std::vector<T>& values) {
  append(out, values.size());
  out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

// A node and everything under it: transforms and meshes. Actors' nodes are left to their actors.
inline void scenery(std::string& out, const eng::Node& node) {
  append(out, node.worldTransform());
  if (node.geometry) {
    const eng::Mesh& mesh = *node.geometry->mesh;
    appendAll(out, mesh.positions);
    appendAll(out, mesh.colors);
  }
  for (const auto& child : node.children()) scenery(out, *child);
}

inline std::string compact(const Level& level, const std::vector<Hop>& hops) {
  std::string out = world(level, hops);
  for (const auto& c : level.world->colliders) {
    append(out, c->shape.kind);
    append(out, c->shape.half);
    append(out, c->shape.radius);
    append(out, c->shape.halfHeight);
    append(out, c->transform);
    append(out, c->surface);
    append(out, c->enabled);
    append(out, c->dynamic);
  }
  // Where each actor was put; its turn and clocks come from the system's random source.
  for (const auto& a : level.actors) {
    out += typeid(*a).name();
    append(out, a->node->position());
  }
  for (const auto& child : level.root->children()) {
    bool actor = false;
    for (const auto& a : level.actors) actor = actor || a->node == child;
    if (!actor) scenery(out, *child);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(stableHash(out)));
  return text;
}

}  // namespace digest
