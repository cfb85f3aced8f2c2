/*
 * Tests a straight segment against colliders and against the triangles of the drawn scene. Places
 * along it are fractions t, 0 at the start and 1 at the end; an affine change of space keeps them,
 * so a hit found in a box's or a mesh's own space holds in the world too. The drawn test walks the
 * node tree, handing the see-through mark and the opacity down, and stops at the first solid
 * surface that would hide the end.
 */
#include "tests/support/SightLine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "actors/Actor.h"
#include "collision/CollisionWorld.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Node.h"

namespace sight {

namespace {

// Finer than the thinnest scenery the line should meet.
constexpr float sampleStep = 0.05f;

// Slab test in the box's own space, each axis narrowing the stretch between enter and exit. With
// half size 1, a start at x -3 and a step of 4 in x give t1 = 0.5 and t2 = 1: inside from halfway
// to the end.
std::optional<Stretch> inBox(const Collider& c, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 o(c.inverse * glm::vec4(a, 1.0f));
  const glm::vec3 d = glm::vec3(c.inverse * glm::vec4(b, 1.0f)) - o;
  const glm::vec3 h = c.shape.half;
  float enter = 0.0f, exit = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: the division below would blow up, and the segment lies
    // between them either all the way or nowhere.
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

// Tries evenly spaced points, at least one; b itself is not among them. A length of 0.12 gives
// three, at t 0, 1/3 and 2/3. A gap between two hits does not split the stretch, which runs from
// the first hit to the last.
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
  // The lower limit on the squared length makes a zero-length segment give t = 0 instead of
  // dividing by zero.
  const float t = std::clamp(glm::dot(c.position() - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return glm::distance(a + t * ab, c.position()) <= c.bound;
}

bool markedSeeThrough(const Collider& c) {
  if (c.shape.kind == Collider::Shape::Kind::terrain) return false;
  if (const auto actor = c.owner.lock()) return actor->node->seeThrough;
  return !c.dynamic;
}

std::optional<Stretch> through(const Collider& c, glm::vec3 a, glm::vec3 b) {
  return c.shape.kind == Collider::Shape::Kind::box ? inBox(c, a, b) : sampled(c, a, b);
}

namespace {

// Whether the segment from a to b meets the box: the slab test.
bool crossesBox(const eng::Bounds& box, glm::vec3 a, glm::vec3 b) {
  if (box.empty()) return false;
  const glm::vec3 d = b - a;
  float enter = 0.0f, exit = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (a[i] < box.min[i] || a[i] > box.max[i]) return false;
      continue;
    }
    const float t1 = (box.min[i] - a[i]) / d[i], t2 = (box.max[i] - a[i]) / d[i];
    enter = std::max(enter, std::min(t1, t2));
    exit = std::min(exit, std::max(t1, t2));
    // Equality still counts as a hit, unlike in inBox: a flat mesh can have a box without
    // thickness, where enter and exit meet, as at 0.5 for a line from y 2 to y -2 through a floor
    // at 0.
    if (enter > exit) return false;
  }
  return true;
}

// Where along the segment (0 to 1, ends left out) it crosses the triangle, or none.
std::optional<float> crossesTriangle(glm::vec3 a, glm::vec3 d, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
  // Möller–Trumbore: u and v are the hit's weights on p1 and p2. The sign of det is not looked at,
  // so a triangle counts from either side.
  const glm::vec3 e1 = p1 - p0, e2 = p2 - p0;
  const glm::vec3 h = glm::cross(d, e2);
  const float det = glm::dot(e1, h);
  if (std::abs(det) < 1e-12f) return std::nullopt;
  const glm::vec3 s = a - p0;
  const float u = glm::dot(s, h) / det;
  if (u < 0.0f || u > 1.0f) return std::nullopt;
  const glm::vec3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) / det;
  if (v < 0.0f || u + v > 1.0f) return std::nullopt;
  const float t = glm::dot(e2, q) / det;
  if (t <= 1e-4f || t >= 1.0f - 1e-4f) return std::nullopt;
  return t;
}

// Whether the element is drawn solid: neither faded, nor blended, nor added to what is behind it
// (a sparkle, a glow, a shadow's blob).
bool solidly(const eng::Geometry& g, std::size_t element, float opacity) {
  static const eng::Material plain;
  const std::shared_ptr<eng::Material> m = g.materialFor(element);
  const eng::Material& material = m ? *m : plain;
  return material.transparency * opacity >= 1.0f && material.blendMode == eng::BlendMode::alpha &&
         material.diffuse.a >= 1.0f;
}

// Whether every solid surface of the node's subtree that the segment crosses is cut away.
bool cutAway(const eng::Node& node, const eng::Node* except, bool marked, float opacity, glm::vec3 from, glm::vec3 to,
             float floor) {
  // Ends the walk here: nothing below a hidden or left-out node is looked at.
  if (&node == except || node.hidden) return true;
  marked = marked || node.seeThrough;
  opacity *= node.opacity;
  if (node.geometry && !node.geometry->mesh->positions.empty()) {
    const eng::Mesh& mesh = *node.geometry->mesh;
    const glm::mat4& world = node.worldTransform();
    if (crossesBox(mesh.bounds.transformed(world), from, to)) {
      // In the mesh's own space, where the segment's parameter is the same.
      const glm::mat4 inverse = glm::inverse(world);
      const glm::vec3 a(inverse * glm::vec4(from, 1.0f)), b(inverse * glm::vec4(to, 1.0f));
      const glm::vec3 lo = glm::min(a, b), hi = glm::max(a, b);
      for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
        if (!solidly(*node.geometry, e, opacity)) continue;
        const std::vector<std::uint32_t>& element = mesh.elements[e];
        for (std::size_t i = 0; i + 2 < element.size(); i += 3) {
          const glm::vec3& p0 = mesh.positions[element[i]];
          const glm::vec3& p1 = mesh.positions[element[i + 1]];
          const glm::vec3& p2 = mesh.positions[element[i + 2]];
          if (glm::any(glm::lessThan(glm::max(glm::max(p0, p1), p2), lo)) ||
              glm::any(glm::greaterThan(glm::min(glm::min(p0, p1), p2), hi)))
            continue;
          const std::optional<float> t = crossesTriangle(a, b - a, p0, p1, p2);
          // The t found in the mesh's space gives the height in the world: from y 3 to y 1, t =
          // 0.75 is y 1.5, which hides even in a marked subtree if the floor is at 1.6.
          if (t && (!marked || glm::mix(from, to, *t).y < floor)) return false;
        }
      }
    }
  }
  for (const auto& child : node.children())
    if (!cutAway(*child, except, marked, opacity, from, to, floor)) return false;
  return true;
}

}  // namespace

bool drawnSeeThrough(const eng::Node& root, const eng::Node* except, glm::vec3 from, glm::vec3 to, float floor) {
  return cutAway(root, except, false, 1.0f, from, to, floor);
}

// The sphere test comes first to spare the costlier ones for colliders far from the line.
bool blocked(const CollisionWorld& world, glm::vec3 from, glm::vec3 to) {
  for (const auto& c : world.colliders)
    if (c->enabled && nearSegment(*c, from, to) && !c->collide(from, 0.0f) && through(*c, from, to)) return true;
  return false;
}

}  // namespace sight
