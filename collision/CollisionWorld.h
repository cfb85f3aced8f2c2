#pragma once
// Every solid thing of a level is a Collider in the game's one CollisionWorld. The player is a
// sphere pushed out of the colliders every movement sub-step; projectiles, coins and the ground
// snap ask single colliders. Queries walk the list in registration order with a cheap
// bounding-sphere test first.

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eng {
class Node;
}
class Actor;

enum class SurfaceKind { normal, ice, bouncy };

// A height field over world x and z, built for one rectangle.
struct Terrain {
  std::function<float(float x, float z)> fn;
  float minX = -58.0f, maxX = 58.0f, minZ = -58.0f, maxZ = 58.0f;
};

struct Hit {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // out of the collider, towards the sphere
  float depth = 0.0f;
};

class Collider;

// A stretch of a way on which a sphere going along it touches colliders: between the last free
// sample before the touch (before the start when it touches there) and the first free one after
// it (infinitely far when it touches up to the way's end).
struct Touch {
  float enter = 0.0f, leave = 0.0f;
  // The thickest collider touched there, measured across its thinnest (the terrain's is
  // infinite).
  float width = 0.0f;
};

struct GroundInfo {
  bool onGround = false;
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  std::shared_ptr<Collider> collider;  // the last collider touched as ground
};

class Collider {
public:
  struct Shape {
    enum class Kind { box, cylinder, sphere, terrain };
    Kind kind = Kind::box;
    glm::vec3 half{0.0f};     // box
    float radius = 0.0f;      // cylinder, sphere
    float halfHeight = 0.0f;  // cylinder
    std::shared_ptr<const Terrain> terrain;

    static Shape box(glm::vec3 half) { return {Kind::box, half, 0.0f, 0.0f, nullptr}; }
    static Shape cylinder(float radius, float halfHeight) {
      return {Kind::cylinder, glm::vec3(0.0f), radius, halfHeight, nullptr};
    }
    static Shape sphere(float radius) { return {Kind::sphere, glm::vec3(0.0f), radius, 0.0f, nullptr}; }
    static Shape ground(std::shared_ptr<const Terrain> t) {
      return {Kind::terrain, glm::vec3(0.0f), 0.0f, 0.0f, std::move(t)};
    }
  };

  // The transform is made rigid: only its rotation and translation count.
  Collider(Shape shape, const glm::mat4& transform);

  // Sets transform, inverse; prev is left alone.
  void setTransform(const glm::mat4& m);
  // For a dynamic collider: prev = transform, then the followed node's world transform, if alive.
  void follow();

  std::optional<Hit> collide(glm::vec3 center, float radius) const;
  // Whether collide would give a hit, without working out the push.
  bool overlaps(glm::vec3 center, float radius) const;
  // Distance from p straight down to this collider's upper surface.
  std::optional<float> rayDown(glm::vec3 p) const;

  glm::vec3 position() const { return glm::vec3(transform[3]); }

  // What the broad phase reads comes first, in one cache line with the position.
  float bound = 0.0f;
  bool enabled = true;
  glm::mat4 transform{1.0f};
  glm::mat4 inverse{1.0f};
  glm::mat4 prev{1.0f};
  Shape shape;
  std::weak_ptr<eng::Node> node;
  bool dynamic = false;
  SurfaceKind surface = SurfaceKind::normal;
  std::weak_ptr<Actor> owner;  // the actor it belongs to (`Level::add` sets it); none for the still scenery

private:
  glm::vec3 local(glm::vec3 p) const { return glm::vec3(inverse * glm::vec4(p, 1.0f)); }
  glm::vec3 worldNormal(glm::vec3 n) const;
  std::optional<Hit> collideBox(glm::vec3 center, float radius) const;
  std::optional<Hit> collideCylinder(glm::vec3 center, float radius) const;
  std::optional<Hit> collideSphere(glm::vec3 center, float radius) const;
  std::optional<Hit> collideTerrain(glm::vec3 center, float radius) const;
  // The point of the cylinder nearest q, in its own frame.
  glm::vec3 cylinderNearest(glm::vec3 q) const;
  std::optional<float> rayDownBox(glm::vec3 p) const;
  float groundSample(float x, float z) const;
};

class CollisionWorld {
public:
  void add(std::shared_ptr<Collider> c);
  // Pushes the sphere out of every enabled collider; pos and vel change in place.
  GroundInfo resolve(glm::vec3& pos, float radius, glm::vec3& vel) const;
  // Dynamic colliders take their nodes' new world transforms.
  void follow();
  // The smallest rayDown distance below limit over the enabled colliders near p (the
  // horizontal bound test of the ground snap, shadow and coin landing); the first wins a tie.
  std::optional<std::pair<float, std::shared_ptr<Collider>>> nearestBelow(glm::vec3 p, float limit) const;
  // Where a sphere of the radius going from `from` along the unit direction, up to length,
  // touches enabled colliders, sampled at half its radius from the start on (a start inside
  // counts) and at the way's end, each stretch's ends found between the samples to within a
  // centimetre (still out of the collider): the stretches in order, those that overlap merged,
  // each with the least extent of the thickest collider in it.
  // Colliders are convex, so a collider's touch ends at its first free point after it; the
  // terrain's runs to the end, but for one that holds the start. `touches` is refilled (its
  // room is kept).
  // A radius of 0 (a line) is sampled as one of a few centimetres; a way that is not finite
  // touches nothing.
  void clearance(glm::vec3 from, glm::vec3 dir, float length, float radius, std::vector<Touch>& touches) const;
  // The same over some of the colliders only (those `within` gathered, in their order).
  static void clearance(const std::vector<const Collider*>& among, glm::vec3 from, glm::vec3 dir, float length,
                        float radius, std::vector<Touch>& touches);
  // The enabled colliders that a sphere of the radius anywhere within reach of p can touch, in
  // registration order: every way from p of at most that length meets only these.
  void within(glm::vec3 p, float reach, float radius, std::vector<const Collider*>& out) const;
  void clear();

  std::vector<std::shared_ptr<Collider>> colliders;
  std::vector<std::shared_ptr<Collider>> dynamics;
};
