#include "tests/support/SightLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/CollisionWorld.h"

namespace sight {

namespace {

// Finer than the thinnest scenery the line should meet.
constexpr float sampleStep = 0.05f;

// Whether the segment from a to b, in the box's own frame, passes through the box.
bool throughBox(const Collider& c, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 o(c.inverse * glm::vec4(a, 1.0f));
  const glm::vec3 d = glm::vec3(c.inverse * glm::vec4(b, 1.0f)) - o;
  const glm::vec3 h = c.shape.half;
  float enter = 0.0f, exit = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (o[i] < -h[i] || o[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  return true;
}

bool throughSampled(const Collider& c, glm::vec3 a, glm::vec3 b) {
  const float length = glm::distance(a, b);
  const int n = static_cast<int>(std::ceil(length / sampleStep));
  for (int i = 1; i < n; ++i)
    if (c.collide(glm::mix(a, b, static_cast<float>(i) / static_cast<float>(n)), 0.0f)) return true;
  return false;
}

// Whether the segment passes within the collider's bounding sphere (a terrain's is infinite).
bool nearSegment(const Collider& c, glm::vec3 a, glm::vec3 b) {
  if (std::isinf(c.bound)) return true;
  const glm::vec3 ab = b - a;
  const float t = std::clamp(glm::dot(c.position() - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return glm::distance(a + t * ab, c.position()) <= c.bound;
}

}  // namespace

bool thin(const Collider& c) {
  using Kind = Collider::Shape::Kind;
  const Collider::Shape& s = c.shape;
  switch (s.kind) {
    case Kind::box: return 2.0f * std::min({s.half.x, s.half.y, s.half.z}) <= thinLimit;
    case Kind::cylinder: return 2.0f * std::min(s.radius, s.halfHeight) <= thinLimit;
    case Kind::sphere: return 2.0f * s.radius <= thinLimit;
    case Kind::terrain: return false;
  }
  return false;
}

Line between(const CollisionWorld& world, glm::vec3 from, glm::vec3 to) {
  Line line;
  for (const auto& c : world.colliders) {
    if (!c->enabled || !nearSegment(*c, from, to) || c->collide(from, 0.0f)) continue;
    const bool through =
        c->shape.kind == Collider::Shape::Kind::box ? throughBox(*c, from, to) : throughSampled(*c, from, to);
    if (!through) continue;
    line.blocked = true;
    line.thinOnly = line.thinOnly && thin(*c);
    if (!line.thinOnly) break;
  }
  return line;
}

}  // namespace sight
