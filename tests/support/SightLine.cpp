#include "tests/support/SightLine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "core/Actor.h"
#include "core/CollisionWorld.h"
#include "engine/scene/Node.h"

namespace sight {

namespace {

// Finer than the thinnest scenery the line should meet.
constexpr float sampleStep = 0.05f;

std::optional<Stretch> inBox(const Collider& c, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 o(c.inverse * glm::vec4(a, 1.0f));
  const glm::vec3 d = glm::vec3(c.inverse * glm::vec4(b, 1.0f)) - o;
  const glm::vec3 h = c.shape.half;
  float enter = 0.0f, exit = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
      continue;
    }
    const float t1 = (-h[i] - o[i]) / d[i];
    const float t2 = (h[i] - o[i]) / d[i];
    enter = std::max(enter, std::min(t1, t2));
    exit = std::min(exit, std::max(t1, t2));
    if (enter >= exit) return std::nullopt;
  }
  return Stretch{enter, exit};
}

std::optional<Stretch> sampled(const Collider& c, glm::vec3 a, glm::vec3 b) {
  const int n = std::max(static_cast<int>(std::ceil(glm::distance(a, b) / sampleStep)), 1);
  std::optional<Stretch> in;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    if (!c.collide(glm::mix(a, b, t), 0.0f)) continue;
    if (!in) in = Stretch{t, t};
    in->last = t;
  }
  return in;
}

}  // namespace

bool nearSegment(const Collider& c, glm::vec3 a, glm::vec3 b) {
  if (std::isinf(c.bound)) return true;
  const glm::vec3 ab = b - a;
  const float t = std::clamp(glm::dot(c.position() - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return glm::distance(a + t * ab, c.position()) <= c.bound;
}

bool drawnSeeThrough(const Collider& c) {
  if (c.shape.kind == Collider::Shape::Kind::terrain) return false;
  if (const auto actor = c.owner.lock()) return actor->node->seeThrough;
  return !c.dynamic;
}

std::optional<Stretch> through(const Collider& c, glm::vec3 a, glm::vec3 b) {
  return c.shape.kind == Collider::Shape::Kind::box ? inBox(c, a, b) : sampled(c, a, b);
}

Line between(const CollisionWorld& world, glm::vec3 from, glm::vec3 to, float floor) {
  Line line;
  for (const auto& c : world.colliders) {
    if (!c->enabled || !nearSegment(*c, from, to) || c->collide(from, 0.0f)) continue;
    const std::optional<Stretch> in = through(*c, from, to);
    if (!in) continue;
    line.blocked = true;
    // A straight line is lowest at one end of its stretch.
    const float lowest = std::min(glm::mix(from, to, in->first).y, glm::mix(from, to, in->last).y);
    line.seeThrough = line.seeThrough && drawnSeeThrough(*c) && lowest >= floor;
    if (!line.seeThrough) break;
  }
  return line;
}

}  // namespace sight
