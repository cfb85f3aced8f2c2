#include "tests/support/SightLine.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/CollisionWorld.h"

namespace sight {

namespace {

// Finer than the thinnest scenery the line should meet.
constexpr float sampleStep = 0.05f;

// The share of the segment from a to b that lies in the box, in the box's own frame.
float shareInBox(const Collider& c, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 o(c.inverse * glm::vec4(a, 1.0f));
  const glm::vec3 d = glm::vec3(c.inverse * glm::vec4(b, 1.0f)) - o;
  const glm::vec3 h = c.shape.half;
  float enter = 0.0f, exit = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (o[i] < -h[i] || o[i] > h[i]) return 0.0f;
      continue;
    }
    const float t1 = (-h[i] - o[i]) / d[i];
    const float t2 = (h[i] - o[i]) / d[i];
    enter = std::max(enter, std::min(t1, t2));
    exit = std::min(exit, std::max(t1, t2));
    if (enter >= exit) return 0.0f;
  }
  return exit - enter;
}

float shareSampled(const Collider& c, glm::vec3 a, glm::vec3 b) {
  const int n = std::max(static_cast<int>(std::ceil(glm::distance(a, b) / sampleStep)), 1);
  int in = 0;
  for (int i = 1; i < n; ++i)
    in += c.collide(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(n)), 0.0f) ? 1 : 0;
  return static_cast<float>(in) / static_cast<float>(n);
}

// Whether the segment passes within the collider's bounding sphere (a terrain's is infinite).
bool nearSegment(const Collider& c, glm::vec3 a, glm::vec3 b) {
  if (std::isinf(c.bound)) return true;
  const glm::vec3 ab = b - a;
  const float t = std::clamp(glm::dot(c.position() - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return glm::distance(a + t * ab, c.position()) <= c.bound;
}

// How far the segment from a to b runs inside the collider.
float inside(const Collider& c, glm::vec3 a, glm::vec3 b) {
  const float share = c.shape.kind == Collider::Shape::Kind::box ? shareInBox(c, a, b) : shareSampled(c, a, b);
  return share * glm::distance(a, b);
}

}  // namespace

Line between(const CollisionWorld& world, glm::vec3 from, glm::vec3 to) {
  Line line;
  for (const auto& c : world.colliders) {
    if (!c->enabled || !nearSegment(*c, from, to) || c->collide(from, 0.0f)) continue;
    const float through = inside(*c, from, to);
    if (through <= 0.0f) continue;
    line.blocked = true;
    const bool still = !c->dynamic && c->shape.kind != Collider::Shape::Kind::terrain;
    line.thinOnly = line.thinOnly && still && through <= thinLimit;
    if (!line.thinOnly) break;
  }
  return line;
}

}  // namespace sight
