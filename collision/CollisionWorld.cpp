/*
 * Tests spheres against boxes, cylinders, spheres and height-function terrain, and builds the
 * world's queries on those tests. Boxes and cylinders are measured in their own frame through the
 * inverse pose, and the normals found there are turned back to world space; spheres need only a
 * centre, and terrain is sampled at world x and z. The world pushes a moving sphere out of its
 * colliders, looks for the nearest surface below a point, and lists the stretches of a straight
 * way on which a sphere would touch scenery. A bounding radius set at construction rejects distant
 * colliders before the exact tests.
 */
#include "collision/CollisionWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "base/Math.h"
#include "engine/scene/Node.h"

namespace {

// A centre this near its closest point counts as inside the shape, because dividing by so short a
// distance would give no usable normal.
constexpr float epsilon = 0.0001f;
// The samples of a clearance query are never closer than this, however thin the sphere.
constexpr float finestStep = 0.02f;
// A touch's ends are found between the samples to within this, so the eye set on them moves
// evenly rather than from sample to sample.
constexpr float edgeTolerance = 0.01f;
// Ground outside the terrain's square lies out of reach.
constexpr float voidHeight = -1000.0f;

// The radius about the shape's centre that holds all of it at any rotation: a cylinder of radius 3
// and half height 4 gives 5. Terrain gives infinity, so distance rejections let it through.
float shapeBound(const Collider::Shape& s) {
  switch (s.kind) {
    case Collider::Shape::Kind::box: return glm::length(s.half);
    case Collider::Shape::Kind::cylinder: return std::sqrt(s.radius * s.radius + s.halfHeight * s.halfHeight);
    case Collider::Shape::Kind::sphere: return s.radius;
    case Collider::Shape::Kind::terrain: return std::numeric_limits<float>::infinity();
  }
  return 0.0f;
}

// The shape's least extent: its thickness across its thinnest.
float leastExtent(const Collider::Shape& s) {
  switch (s.kind) {
    case Collider::Shape::Kind::box: return 2.0f * std::min({s.half.x, s.half.y, s.half.z});
    case Collider::Shape::Kind::cylinder: return 2.0f * std::min(s.radius, s.halfHeight);
    case Collider::Shape::Kind::sphere: return 2.0f * s.radius;
    // Infinite, so a stretch merged with ground keeps an infinite width under the maximum taken in
    // clearance.
    case Collider::Shape::Kind::terrain: return std::numeric_limits<float>::infinity();
  }
  return 0.0f;
}

}  // namespace

// The previous pose starts equal to the current one, so a new collider shows no movement before
// its first follow.
Collider::Collider(Shape shape, const glm::mat4& m) : shape(std::move(shape)) {
  setTransform(m);
  prev = transform;
  // The bare name here is the parameter, which has already been moved from.
  bound = shapeBound(this->shape);
}

void Collider::setTransform(const glm::mat4& m) {
  // The inverse is taken from the stored pose, not from m, so the two stay a matching pair; a pose
  // written past this method would leave the inverse stale.
  transform = math::rigid(m);
  inverse = math::rigidInverse(transform);
}

// Keeps the old pose before taking the node's new one, so the two differ by one step's movement.
// Once the node is gone the collider stays where it is and both poses become equal.
void Collider::follow() {
  prev = transform;
  if (auto n = node.lock()) setTransform(n->worldTransform());
}

// The zero w leaves the translation out, so only the rotation acts on the direction.
glm::vec3 Collider::worldNormal(glm::vec3 n) const { return glm::normalize(glm::vec3(transform * glm::vec4(n, 0.0f))); }

std::optional<Hit> Collider::collide(glm::vec3 center, float radius) const {
  switch (shape.kind) {
    case Shape::Kind::box: return collideBox(center, radius);
    case Shape::Kind::cylinder: return collideCylinder(center, radius);
    case Shape::Kind::sphere: return collideSphere(center, radius);
    case Shape::Kind::terrain: return collideTerrain(center, radius);
  }
  return std::nullopt;
}

// Clamping the centre to the box gives the nearest point. With half sizes of 1, radius 0.5 and a
// local centre at (0, 1.3, 0), that point is (0, 1, 0), the distance 0.3 and the depth 0.2.
std::optional<Hit> Collider::collideBox(glm::vec3 center, float radius) const {
  const glm::vec3 h = shape.half;
  const glm::vec3 q = local(center);
  const glm::vec3 k = glm::clamp(q, -h, h);
  const glm::vec3 d = q - k;
  const float dist = glm::length(d);
  if (dist <= epsilon) {
    const float px = h.x - std::abs(q.x);
    const float py = h.y - std::abs(q.y);
    const float pz = h.z - std::abs(q.z);
    glm::vec3 n(0.0f);
    float pen;
    // With the centre inside, the way out is through the nearest face. Ties go to the vertical
    // axis, then to x, so a centre equally near the top and a side leaves by the top.
    if (py <= px && py <= pz) {
      n.y = q.y >= 0.0f ? 1.0f : -1.0f;
      pen = py;
    } else if (px <= pz) {
      n.x = q.x >= 0.0f ? 1.0f : -1.0f;
      pen = px;
    } else {
      n.z = q.z >= 0.0f ? 1.0f : -1.0f;
      pen = pz;
    }
    // The centre has to travel to the face and then a full radius beyond it.
    return Hit{worldNormal(n), radius + pen};
  }
  if (dist >= radius) return std::nullopt;
  return Hit{worldNormal(d / dist), radius - dist};
}

// A point inside comes back unchanged, which callers see as a distance of zero. Outside the side
// wall, the horizontal part is scaled back to the rim: radius 1 and (3, 4) across give (0.6, 0.8).
glm::vec3 Collider::cylinderNearest(glm::vec3 q) const {
  const float R = shape.radius, H = shape.halfHeight;
  const float rho = math::horizontalLength(q);
  glm::vec3 k(q.x, std::clamp(q.y, -H, H), q.z);
  if (rho > R) {
    k.x = q.x * R / rho;
    k.z = q.z * R / rho;
  }
  return k;
}

std::optional<Hit> Collider::collideCylinder(glm::vec3 center, float radius) const {
  const float R = shape.radius, H = shape.halfHeight;
  const glm::vec3 q = local(center);
  const float rho = math::horizontalLength(q);
  const glm::vec3 d = q - cylinderNearest(q);
  const float dist = glm::length(d);
  if (dist <= epsilon) {
    const float cap = H - std::abs(q.y);
    const float side = R - rho;
    if (cap <= side) return Hit{worldNormal(glm::vec3(0.0f, q.y >= 0.0f ? 1.0f : -1.0f, 0.0f)), radius + cap};
    // On the axis there is no outward direction to normalise, so local x stands in.
    const glm::vec3 n = rho <= epsilon ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(q.x / rho, 0.0f, q.z / rho);
    return Hit{worldNormal(n), radius + side};
  }
  if (dist >= radius) return std::nullopt;
  return Hit{worldNormal(d / dist), radius - dist};
}

std::optional<Hit> Collider::collideSphere(glm::vec3 center, float radius) const {
  const glm::vec3 d = center - position();
  const float dist = glm::length(d);
  if (dist >= radius + shape.radius) return std::nullopt;
  // Coinciding centres have no direction between them, so the push goes straight up.
  const glm::vec3 n = dist <= epsilon ? glm::vec3(0.0f, 1.0f, 0.0f) : d / dist;
  return Hit{n, radius + shape.radius - dist};
}

bool Collider::overlaps(glm::vec3 center, float radius) const {
  switch (shape.kind) {
    case Shape::Kind::box:
    case Shape::Kind::cylinder: {
      const glm::vec3 q = local(center);
      const glm::vec3 k = shape.kind == Shape::Kind::box ? glm::clamp(q, -shape.half, shape.half) : cylinderNearest(q);
      const float dist = glm::length(q - k);
      // The first test is what reports a centre inside the shape when radius is zero, since a
      // distance of 0 is not less than 0.
      return dist <= epsilon || dist < radius;
    }
    case Shape::Kind::sphere: return glm::length(center - position()) < radius + shape.radius;
    case Shape::Kind::terrain: return groundSample(center.x, center.z) > center.y - radius;
  }
  return false;
}

float Collider::groundSample(float x, float z) const {
  if (x < -58.0f || x > 58.0f || z < -58.0f || z > 58.0f) return voidHeight;
  return shape.terrain->fn(x, z);
}

std::optional<Hit> Collider::collideTerrain(glm::vec3 center, float radius) const {
  const float g = groundSample(center.x, center.z);
  if (g <= center.y - radius) return std::nullopt;
  const float dx = groundSample(center.x + 0.25f, center.z) - groundSample(center.x - 0.25f, center.z);
  const float dz = groundSample(center.x, center.z + 0.25f) - groundSample(center.x, center.z - 0.25f);
  const glm::vec3 n = glm::normalize(glm::vec3(-dx, 0.5f, -dz));
  return Hit{n, (g - (center.y - radius)) * std::max(n.y, 0.05f)};
}

std::optional<float> Collider::rayDown(glm::vec3 p) const {
  switch (shape.kind) {
    case Shape::Kind::box: return rayDownBox(p);
    case Shape::Kind::cylinder: {
      const glm::vec3 q = local(p);
      if (q.x * q.x + q.z * q.z <= shape.radius * shape.radius && q.y >= shape.halfHeight)
        return q.y - shape.halfHeight;
      return std::nullopt;
    }
    case Shape::Kind::sphere: {
      const glm::vec3 d = p - position();
      const float s = shape.radius * shape.radius - d.x * d.x - d.z * d.z;
      if (s < 0.0f) return std::nullopt;
      // The upper crossing of the vertical line with the sphere; it is negative when the point
      // starts inside or below, which counts as no hit.
      const float t = d.y - std::sqrt(s);
      if (t >= 0.0f) return t;
      return std::nullopt;
    }
    case Shape::Kind::terrain: {
      if (p.x < -58.0f || p.x > 58.0f || p.z < -58.0f || p.z > 58.0f) return std::nullopt;
      const float g = shape.terrain->fn(p.x, p.z);
      // Heights below -999 from the terrain's function count as no ground, like the void outside
      // its square.
      if (g >= -999.0f && g <= p.y) return p.y - g;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Cuts the ray by the three pairs of faces and keeps the span common to all. The direction stays
// unit length in the box's frame, so the result is a world distance. From 3 above the centre of an
// upright box of half height 1, the vertical pair gives 2 and 4, and 2 is returned.
std::optional<float> Collider::rayDownBox(glm::vec3 p) const {
  const glm::vec3 o = local(p);
  const glm::vec3 dir = glm::vec3(inverse * glm::vec4(0.0f, -1.0f, 0.0f, 0.0f));
  const glm::vec3 h = shape.half;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them, and dividing would blow up; it either runs
    // between them all the way or misses.
    if (std::abs(dir[i]) < 0.000001f) {
      if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
      continue;
    }
    float t1 = (-h[i] - o[i]) / dir[i];
    float t2 = (h[i] - o[i]) / dir[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return std::nullopt;
  }
  // A negative entry means the point starts inside the box or past it.
  if (enter >= 0.0f) return enter;
  return std::nullopt;
}

void CollisionWorld::add(std::shared_ptr<Collider> c) {
  // The flag is read only here, so changing it later does not move the collider between lists.
  // This copy must come before the move below, which empties c.
  if (c->dynamic) dynamics.push_back(c);
  colliders.push_back(std::move(c));
}

// Changes pos and vel in place, each collider seeing the position left by the one before. A push
// out of one may lead into another, so up to three passes run, ending early once one meets
// nothing. The ground returned is the last floor-like surface hit.
GroundInfo CollisionWorld::resolve(glm::vec3& pos, float radius, glm::vec3& vel) const {
  GroundInfo ground;
  for (int pass = 0; pass < 3; ++pass) {
    bool any = false;
    for (const auto& c : colliders) {
      if (!c->enabled) continue;
      // A terrain's bound is infinite, so it always passes.
      const glm::vec3 d = pos - c->position();
      const float reach = radius + c->bound + 0.05f;
      if (glm::dot(d, d) > reach * reach) continue;
      const std::optional<Hit> hit = c->collide(pos, radius);
      if (!hit) continue;
      any = true;
      // Surfaces up to about 53 degrees from level count as floor.
      if (hit->normal.y > 0.6f) {
        // A vertical push, so the sphere does not slide down slopes.
        pos.y += hit->depth / hit->normal.y;
        if (vel.y < 0.0f) vel.y = 0.0f;
        ground = GroundInfo{true, hit->normal, c};
      } else {
        pos += hit->normal * hit->depth;
        const float v = glm::dot(vel, hit->normal);
        // Only the speed into the surface is removed, so the sphere slides on: (-3, 0, 2) against
        // a wall facing +x becomes (0, 0, 2).
        if (v < 0.0f) vel -= hit->normal * v;
      }
    }
    if (!any) break;
  }
  return ground;
}

void CollisionWorld::follow() {
  for (const auto& c : dynamics) c->follow();
}

std::optional<std::pair<float, std::shared_ptr<Collider>>> CollisionWorld::nearestBelow(glm::vec3 p,
                                                                                        float limit) const {
  std::optional<std::pair<float, std::shared_ptr<Collider>>> best;
  float reach = limit;
  for (const auto& c : colliders) {
    if (!c->enabled) continue;
    // A terrain's bound is infinite, so it always passes.
    const glm::vec3 at = c->position();
    const float dx = p.x - at.x, dz = p.z - at.z;
    const float side = c->bound + 0.01f;
    // Only sideways distance can rule out a collider below, however far down; one whose whole
    // bound lies above the point is skipped too.
    if (dx * dx + dz * dz > side * side || p.y < at.y - c->bound) continue;
    const std::optional<float> d = c->rayDown(p);
    // Strictly nearer, so a surface exactly at limit is not found, and of two at equal distance
    // the one added first stays.
    if (d && *d < reach) {
      reach = *d;
      best.emplace(*d, c);
    }
  }
  return best;
}

// The pointers handed out do not own their colliders, so the list must not outlive them in the
// world. Disabled colliders are dropped here, and the clearance query over such a list does not
// check again.
void CollisionWorld::within(glm::vec3 p, float reach, float radius, std::vector<const Collider*>& out) const {
  out.clear();
  for (const auto& c : colliders) {
    if (!c->enabled) continue;
    // A terrain's bound is infinite, so it always passes.
    const glm::vec3 d = c->position() - p;
    const float r = reach + radius + c->bound;
    if (glm::dot(d, d) <= r * r) out.push_back(c.get());
  }
}

void CollisionWorld::clearance(glm::vec3 from, glm::vec3 dir, float length, float radius,
                               std::vector<Touch>& touches) const {
  std::vector<const Collider*> near;
  within(from, std::max(length, 0.0f), std::max(radius, 0.0f), near);
  clearance(near, from, dir, length, radius, touches);
}

// Expects dir at unit length, since distances along the way are read straight from dot products.
// The result is sorted by entry with no overlaps; input that is not finite leaves it empty.
void CollisionWorld::clearance(const std::vector<const Collider*>& among, glm::vec3 from, glm::vec3 dir, float length,
                               float radius, std::vector<Touch>& touches) {
  touches.clear();
  if (!std::isfinite(length) || !std::isfinite(radius) || !std::isfinite(from.x + from.y + from.z) ||
      !std::isfinite(dir.x + dir.y + dir.z))
    return;
  length = std::max(length, 0.0f);
  radius = std::max(radius, 0.0f);
  // Samples on one grid from the start, whichever collider they are tested against, the last at
  // the way's end.
  const float step = std::max(0.5f * radius, finestStep);
  const int last = static_cast<int>(std::ceil(std::min(length / step, 1e6f)));
  auto at = [&](int i) { return std::min(static_cast<float>(i) * step, length); };
  constexpr float never = std::numeric_limits<float>::infinity();
  // Between a free point and one in the collider, the free point nearest the collider's surface.
  auto edge = [&](const Collider* c, float free, float in) {
    // Halves the gap while one end stays free and the other inside. It works in either direction,
    // so it serves for both entering and leaving.
    while (std::abs(in - free) > edgeTolerance) {
      const float mid = 0.5f * (free + in);
      (c->overlaps(from + dir * mid, radius) ? in : free) = mid;
    }
    return free;
  };
  for (const Collider* c : among) {
    // Only the stretch of the way that passes within the bound can touch the collider (a
    // terrain's bound is infinite: all of it).
    const glm::vec3 d = c->position() - from;
    const float mid = glm::dot(d, dir);
    const float near = c->bound + radius;
    // The squared half-length of the way's chord through the bound, by Pythagoras from the closest
    // approach at mid. A collider 5 straight ahead with a reach of 1 is sampled only from 4 to 6.
    const float miss = near * near - (glm::dot(d, d) - mid * mid);
    if (miss < 0.0f) continue;
    const float half = std::sqrt(miss);
    const float far = std::min(mid + half, length);
    if (mid - half > far) continue;
    const int first = mid - half <= 0.0f ? 0 : static_cast<int>(std::ceil((mid - half) / step));
    int i = first;
    while (i <= last && at(i) <= far && !c->overlaps(from + dir * at(i), radius)) ++i;
    if (i > last || at(i) > far) continue;
    // A negative entry marks a way that starts inside the collider. Otherwise the sample before is
    // free: it was tested, or lies ahead of the bound.
    const float enter = i == 0 ? -step : edge(c, at(i - 1), at(i));
    const bool ground = c->shape.kind == Collider::Shape::Kind::terrain;
    const float width = leastExtent(c->shape);
    // The ground's touch runs to the end, but for a start under it, which ends where the way
    // comes out (and the way may go in again).
    if (ground && i > 0) {
      touches.push_back({enter, never, width});
      continue;
    }
    ++i;
    while (i <= last && at(i) <= far && c->overlaps(from + dir * at(i), radius)) ++i;
    // The loop also stops at a sample past the bound, which is free as well, so the edge search
    // has a valid free end. Contact lasting through the last sample has no known end.
    touches.push_back({enter, i > last ? never : edge(c, at(i), at(i - 1)), width});
    if (!ground || i > last) continue;
    while (i <= last && !c->overlaps(from + dir * at(i), radius)) ++i;
    if (i <= last) touches.push_back({edge(c, at(i - 1), at(i)), never, width});
  }
  std::sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) { return a.enter < b.enter; });
  // Merged in place: a stretch that begins before the one before it is left is one with it.
  std::size_t kept = 0;
  for (std::size_t k = 0; k < touches.size(); ++k) {
    // Relies on the sort: 1 to 3 and 2 to 5 become 1 to 5 with the larger width. Stretches that
    // merely meet end to end stay apart.
    if (kept > 0 && touches[k].enter < touches[kept - 1].leave) {
      touches[kept - 1].leave = std::max(touches[kept - 1].leave, touches[k].leave);
      touches[kept - 1].width = std::max(touches[kept - 1].width, touches[k].width);
    } else {
      // The write position never passes k, so no unread stretch is overwritten.
      touches[kept++] = touches[k];
    }
  }
  touches.resize(kept);
}

void CollisionWorld::clear() {
  // Both lists must go together, or dynamic colliders would live on in the second and still be
  // moved by follow.
  colliders.clear();
  dynamics.clear();
}
