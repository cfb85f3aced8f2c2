#include "collision/CollisionWorld.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/scene/Node.h"

namespace {

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

std::shared_ptr<Collider> box(glm::vec3 half, glm::vec3 p = glm::vec3(0.0f)) {
  return std::make_shared<Collider>(Collider::Shape::box(half), at(p));
}

void expectVec(glm::vec3 got, glm::vec3 want, float tol = 1e-6f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(Collider, BoundsByShape) {
  EXPECT_FLOAT_EQ(box({1.0f, 2.0f, 2.0f})->bound, 3.0f);
  EXPECT_FLOAT_EQ(Collider(Collider::Shape::cylinder(3.0f, 4.0f), glm::mat4(1.0f)).bound, 5.0f);
  EXPECT_FLOAT_EQ(Collider(Collider::Shape::sphere(1.5f), glm::mat4(1.0f)).bound, 1.5f);
  auto flat = std::make_shared<Terrain>();
  flat->fn = [](float, float) { return 0.0f; };
  EXPECT_TRUE(std::isinf(Collider(Collider::Shape::ground(flat), glm::mat4(1.0f)).bound));
}

TEST(Collider, SphereAboveUnitBoxIsLiftedOntoIt) {
  auto c = box(glm::vec3(1.0f));
  const auto hit = c->collide({0.0f, 1.3f, 0.0f}, 0.5f);
  ASSERT_TRUE(hit);
  expectVec(hit->normal, {0.0f, 1.0f, 0.0f});
  EXPECT_NEAR(hit->depth, 0.2f, 1e-6f);

  CollisionWorld world;
  world.add(c);
  glm::vec3 pos(0.0f, 1.3f, 0.0f), vel(0.0f, -3.0f, 0.0f);
  const GroundInfo g = world.resolve(pos, 0.5f, vel);
  EXPECT_TRUE(g.onGround);
  EXPECT_EQ(g.collider, c);
  EXPECT_NEAR(pos.y, 1.5f, 1e-6f);
  EXPECT_EQ(vel.y, 0.0f);
}

TEST(Collider, InsideBoxTieBreaks) {
  struct Case {
    glm::vec3 half;
    glm::vec3 center;
    glm::vec3 normal;
  };
  const Case cases[] = {
      {glm::vec3(1.0f), glm::vec3(0.0f), {0.0f, 1.0f, 0.0f}},          // all equal: y
      {{2.0f, 0.5f, 2.0f}, {0.0f, -0.1f, 0.0f}, {0.0f, -1.0f, 0.0f}},  // flat: down
      {{1.0f, 3.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},    // px = pz < py: x
      {{1.0f, 3.0f, 1.0f}, {-0.2f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
      {{2.0f, 3.0f, 1.0f}, {0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, -1.0f}},
  };
  for (const Case& c : cases) {
    const auto hit = box(c.half)->collide(c.center, 0.4f);
    ASSERT_TRUE(hit);
    expectVec(hit->normal, c.normal);
  }
}

TEST(Collider, CylinderAxisGoesOutAlongX) {
  Collider c(Collider::Shape::cylinder(0.5f, 3.0f), glm::mat4(1.0f));
  const auto hit = c.collide({0.0f, 0.5f, 0.0f}, 0.3f);
  ASSERT_TRUE(hit);
  expectVec(hit->normal, {1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(hit->depth, 0.8f, 1e-6f);
  const auto cap = c.collide({0.2f, 2.8f, 0.0f}, 0.3f);  // nearer the cap: ties go to the cap
  ASSERT_TRUE(cap);
  expectVec(cap->normal, {0.0f, 1.0f, 0.0f});
}

TEST(CollisionWorld, SlopesUpToFiftyThreeDegreesAreGround) {
  for (float degrees : {45.0f, 60.0f}) {
    const float a = degrees * 3.14159265f / 180.0f;
    glm::mat4 m = glm::rotate(glm::mat4(1.0f), a, glm::vec3(0.0f, 0.0f, 1.0f));
    CollisionWorld world;
    world.add(std::make_shared<Collider>(Collider::Shape::box({5.0f, 1.0f, 5.0f}), m));
    const glm::vec3 n(-std::sin(a), std::cos(a), 0.0f);
    glm::vec3 pos = n * 1.3f, vel(1.0f, -1.0f, 0.0f);
    const glm::vec3 start = pos;
    const GroundInfo g = world.resolve(pos, 0.5f, vel);
    if (degrees == 45.0f) {
      EXPECT_TRUE(g.onGround);
      EXPECT_NEAR(pos.x, start.x, 1e-6f);  // pushed straight up
      EXPECT_GT(pos.y, start.y);
    } else {
      EXPECT_FALSE(g.onGround);
      EXPECT_NEAR(glm::dot(vel, n), 0.0f, 1e-5f);  // no velocity into the slope
      expectVec(pos, start + n * 0.2f, 1e-5f);
    }
  }
}

TEST(CollisionWorld, DisabledColliderIsNeverHit) {
  CollisionWorld world;
  auto c = box(glm::vec3(1.0f));
  world.add(c);
  c->enabled = false;
  glm::vec3 pos(0.0f, 1.3f, 0.0f), vel(0.0f);
  EXPECT_FALSE(world.resolve(pos, 0.5f, vel).onGround);
  EXPECT_EQ(pos.y, 1.3f);
  c->enabled = true;
  EXPECT_TRUE(world.resolve(pos, 0.5f, vel).onGround);
}

TEST(Collider, TerrainOutsideItsSquareIsTheVoid) {
  auto hill = std::make_shared<Terrain>();
  hill->fn = [](float x, float) { return 0.5f * x; };
  Collider c(Collider::Shape::ground(hill), glm::mat4(1.0f));
  EXPECT_FALSE(c.rayDown({60.0f, 100.0f, 0.0f}));
  EXPECT_FALSE(c.collide({60.0f, -900.0f, 0.0f}, 0.5f));
  EXPECT_TRUE(c.collide({60.0f, -1000.2f, 0.0f}, 0.5f));
  ASSERT_TRUE(c.rayDown({2.0f, 4.0f, 0.0f}));
  EXPECT_FLOAT_EQ(*c.rayDown({2.0f, 4.0f, 0.0f}), 3.0f);
  const auto hit = c.collide({2.0f, 1.3f, 0.0f}, 0.5f);
  ASSERT_TRUE(hit);
  expectVec(hit->normal, glm::normalize(glm::vec3(-0.25f, 0.5f, 0.0f)));
  EXPECT_NEAR(hit->depth, 0.2f * hit->normal.y, 1e-6f);
}

TEST(Collider, RayDownByShape) {
  auto b = box(glm::vec3(1.0f), {0.0f, 1.0f, 0.0f});
  EXPECT_FLOAT_EQ(*b->rayDown({0.5f, 5.0f, 0.5f}), 3.0f);
  EXPECT_FALSE(b->rayDown({0.0f, 1.0f, 0.0f}));   // inside
  EXPECT_FALSE(b->rayDown({1.5f, 5.0f, 0.0f}));   // beside
  EXPECT_FALSE(b->rayDown({0.0f, -2.0f, 0.0f}));  // below
  Collider s(Collider::Shape::sphere(1.0f), at({0.0f, 0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(*s.rayDown({0.0f, 3.0f, 0.0f}), 2.0f);
  EXPECT_FALSE(s.rayDown({0.0f, -0.2f, 0.0f}));  // below the equator
  Collider cyl(Collider::Shape::cylinder(1.0f, 0.5f), at({0.0f, 2.0f, 0.0f}));
  EXPECT_FLOAT_EQ(*cyl.rayDown({0.5f, 3.0f, 0.0f}), 0.5f);
  EXPECT_FALSE(cyl.rayDown({1.5f, 3.0f, 0.0f}));
}

TEST(Collider, FollowsOnlyTheRigidPartOfAScaledNode) {
  auto node = eng::Node::make();
  node->setPosition({3.0f, 1.0f, 0.0f});
  node->setScale(2.5f);
  node->setEulerAngles({0.0f, 0.5f, 0.0f});
  auto c = box(glm::vec3(1.0f));
  c->dynamic = true;
  c->node = node;
  c->follow();
  EXPECT_EQ(c->prev, glm::mat4(1.0f));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(glm::length(glm::vec3(c->transform[i])), 1.0f, 1e-6f);
  expectVec(c->position(), {3.0f, 1.0f, 0.0f});
  // A point one unit above the node's top stays one unit away: the unscaled box of half size 1.
  const auto hit = c->collide({3.0f, 2.3f, 0.0f}, 0.5f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->depth, 0.2f, 1e-5f);
  node.reset();
  const glm::mat4 last = c->transform;
  c->follow();
  EXPECT_EQ(c->prev, last);
  EXPECT_EQ(c->transform, last);
}

TEST(CollisionWorld, DynamicCollidersAreListedTwice) {
  CollisionWorld world;
  auto still = box(glm::vec3(1.0f));
  auto moving = box(glm::vec3(1.0f));
  moving->dynamic = true;
  world.add(still);
  world.add(moving);
  EXPECT_EQ(world.colliders.size(), 2u);
  ASSERT_EQ(world.dynamics.size(), 1u);
  EXPECT_EQ(world.dynamics[0], moving);
  world.clear();
  EXPECT_TRUE(world.colliders.empty());
  EXPECT_TRUE(world.dynamics.empty());
}

// A sphere of radius 0.3 going along +x, sampled every 0.15 and at the way's end: a box whose
// faces are at x = 4.02 and 6.02 is touched between free points within a centimetre of where the
// sphere meets it, 3.72 and 6.32 (not on the samples 3.6 and 6.45 either side); a collider round
// the start is touched from before it, one beyond the end to the end; stretches that overlap are
// one, as thick as the thickest; the terrain's runs to the end.
TEST(CollisionWorld, ClearanceTellsWhereTheWayTouchesColliders) {
  const glm::vec3 from(0.0f), along(1.0f, 0.0f, 0.0f);
  constexpr float never = std::numeric_limits<float>::infinity();
  // A stretch's ends are free points at most a centimetre short of the collider.
  auto expectEnter = [](float enter, float face) {
    EXPECT_LE(enter, face);
    EXPECT_GE(enter, face - 0.01f);
  };
  auto expectLeave = [](float leave, float face) {
    EXPECT_GE(leave, face);
    EXPECT_LE(leave, face + 0.01f);
  };
  std::vector<Touch> touches;
  CollisionWorld world;
  world.clearance(from, along, 10.0f, 0.3f, touches);
  EXPECT_TRUE(touches.empty());

  auto gate = box(glm::vec3(1.0f), {2.5f, 0.0f, 0.0f});
  gate->enabled = false;
  world.add(gate);
  world.add(box(glm::vec3(1.0f), {5.0f, 0.0f, 3.0f}));  // beside the way
  world.clearance(from, along, 10.0f, 0.3f, touches);
  EXPECT_TRUE(touches.empty());

  struct Case {
    std::string what;
    glm::vec3 at;
    bool moving;
    float length, enter, leave;
  } cases[] = {
      {"across the way", {5.02f, 0.0f, 0.0f}, false, 10.0f, 3.72f, 6.32f},
      {"a moving one", {5.02f, 0.0f, 0.0f}, true, 10.0f, 3.72f, 6.32f},
      {"round the start", {0.0f, 0.0f, 0.0f}, false, 10.0f, -0.15f, 1.3f},
      {"over the end", {5.02f, 0.0f, 0.0f}, false, 5.0f, 3.72f, never},
      {"beyond the end", {5.02f, 0.0f, 0.0f}, false, 3.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CollisionWorld one;
    auto b = box(glm::vec3(1.0f), c.at);
    b->dynamic = c.moving;
    one.add(b);
    one.clearance(from, along, c.length, 0.3f, touches);
    if (c.leave == 0.0f) {
      EXPECT_TRUE(touches.empty());
      continue;
    }
    ASSERT_EQ(touches.size(), 1u);
    if (c.enter < 0.0f) {
      EXPECT_NEAR(touches[0].enter, c.enter, 1e-4f);
    } else {
      expectEnter(touches[0].enter, c.enter);
    }
    if (c.leave == never) {
      EXPECT_EQ(touches[0].leave, never);
    } else {
      expectLeave(touches[0].leave, c.leave);
    }
    EXPECT_EQ(touches[0].width, 2.0f);
  }

  // Two boxes whose stretches overlap, and one apart from them, in the order of the way.
  world.add(box(glm::vec3(1.0f), {8.55f, 0.0f, 0.0f}));
  world.add(box(glm::vec3(1.0f), {5.02f, 0.0f, 0.0f}));
  world.add(box(glm::vec3(0.5f), {6.9f, 0.0f, 0.0f}));
  world.clearance(from, along, 12.0f, 0.3f, touches);
  ASSERT_EQ(touches.size(), 1u);
  expectEnter(touches[0].enter, 3.72f);
  expectLeave(touches[0].leave, 9.85f);
  EXPECT_EQ(touches[0].width, 2.0f);  // the thickest of them
  world.add(box(glm::vec3(0.5f), {11.1f, 0.0f, 0.0f}));
  world.clearance(from, along, 12.0f, 0.3f, touches);
  ASSERT_EQ(touches.size(), 2u);
  expectEnter(touches[1].enter, 10.3f);
  EXPECT_EQ(touches[1].width, 1.0f);

  auto ground = std::make_shared<Terrain>();
  ground->fn = [](float x, float) { return x < 6.0f ? x - 3.0f : -1.0f; };  // a slope rising along x, then a drop
  CollisionWorld hill;
  hill.add(std::make_shared<Collider>(Collider::Shape::ground(ground), glm::mat4(1.0f)));
  // The sphere's bottom, 0.3 below its centre at height 0, meets the slope at x = 2.7.
  hill.clearance(from, along, 10.0f, 0.3f, touches);
  ASSERT_EQ(touches.size(), 1u);
  expectEnter(touches[0].enter, 2.7f);
  EXPECT_EQ(touches[0].leave, never);
  EXPECT_EQ(touches[0].width, never);

  // A way that starts under a ledge comes out at x = 2 and goes in again after 6.05.
  ground->fn = [](float x, float) { return x < 2.0f || x > 6.05f ? 1.0f : -1.0f; };
  hill.clearance(from, along, 10.0f, 0.3f, touches);
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_NEAR(touches[0].enter, -0.15f, 1e-4f);
  expectLeave(touches[0].leave, 2.0f);
  expectEnter(touches[1].enter, 6.05f);
  EXPECT_EQ(touches[1].leave, never);
  EXPECT_EQ(touches[0].width, never);
  EXPECT_EQ(touches[1].width, never);
}

}  // namespace
