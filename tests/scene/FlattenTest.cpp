/*
 * Flattens small node trees into a single node and checks the merged mesh against positions and
 * normals worked out by hand. Transforms, the root's included, end up in the vertices, and
 * geometry that shares a material ends up in one element. Actions, lights and child nodes do not
 * come along. The last test covers the bounding boxes of unflattened nodes.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Action.h"
#include "engine/scene/Flatten.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/Primitives.h"
#include "tests/scene/MeshChecks.h"

using eng::Node;

TEST(Flatten, BakesTransformsAndGroupsByMaterial) {
  auto red = eng::Material::make(), blue = eng::Material::make();
  auto root = Node::make();
  root->setPosition({0.0f, 1.0f, 0.0f});
  auto a = Node::make(eng::makeBox(1.0f, 1.0f, 1.0f, 0.0f));
  a->geometry->setMaterial(red);
  a->setPosition({10.0f, 0.0f, 0.0f});
  // A quarter turn about y carries the local z axis onto x, which is why the child at z = -4 moves
  // along x.
  a->setEulerAngles({0.0f, 1.5707963f, 0.0f});
  a->hidden = true;  // flags do not survive; the geometry does
  a->runAction(eng::Action::moveBy({1.0f, 0.0f, 0.0f}, 1.0f));
  auto b = Node::make(eng::makeSphere(0.5f, 12));
  b->geometry->setMaterial(blue);
  b->setScale({-1.0f, 1.0f, 1.0f});  // a mirror
  b->light = eng::Light::make(eng::LightType::omni);
  auto c = Node::make(eng::makeBox(1.0f, 1.0f, 1.0f, 0.0f));
  c->geometry->setMaterial(red);
  c->setPosition({0.0f, 0.0f, -4.0f});
  root->addChild(a);
  a->addChild(c);  // under the turned node: ends up at x = 10 - 4
  root->addChild(b);

  auto flat = eng::flattenedClone(*root);
  ASSERT_TRUE(flat->geometry);
  EXPECT_FALSE(flat->hasActions());
  EXPECT_FALSE(flat->light);
  EXPECT_EQ(flat->children().size(), 0u);
  const auto& g = *flat->geometry;
  ASSERT_EQ(g.materials.size(), 2u);
  // Red comes first because its box is added to the root before the blue sphere; elements follow
  // the same order.
  EXPECT_EQ(g.materials[0], red);
  EXPECT_EQ(g.materials[1], blue);
  ASSERT_EQ(g.mesh->elements.size(), 2u);
  // A box without chamfer has 12 triangles, or 36 indices, and both red boxes share this element.
  EXPECT_EQ(g.mesh->elements[0].size(), 2u * 36u);
  const eng::Bounds bounds = g.mesh->bounds;
  // The box at x = 10 reaches half a unit further, and the sphere of radius 0.5 around x = 0 sets
  // the other end.
  EXPECT_NEAR(bounds.max.x, 10.5f, 1e-4f);
  EXPECT_NEAR(bounds.min.x, -0.5f, 1e-4f);
  EXPECT_NEAR(bounds.min.y, 0.5f, 1e-4f);  // the root's own lift is baked in
  // Still closed and outward after the mirror, with unit normals.
  const auto closure = meshcheck::closure(*g.mesh);
  EXPECT_EQ(closure.openEdges, 0);
  EXPECT_GT(closure.signedVolume, 0.0);
  EXPECT_EQ(meshcheck::facesAgainstNormals(*g.mesh), 0);
  for (const auto& n : g.mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
}

// Normals need the inverse transpose of the matrix, not the matrix itself. Where a sphere's normal
// points along (1, 1, 0), a stretch by 3 in x must give (1/3, 1, 0); multiplying it like a
// position would give (3, 1, 0).
TEST(Flatten, NonUniformScaleKeepsNormalsPerpendicular) {
  auto root = Node::make();
  auto s = Node::make(eng::makeSphere(1.0f, 16));
  s->setScale({3.0f, 1.0f, 1.0f});
  s->setEulerAngles({0.0f, 0.0f, 0.7f});
  root->addChild(s);
  auto flat = eng::flattenedClone(*root);
  EXPECT_EQ(meshcheck::facesAgainstNormals(*flat->geometry->mesh), 0);
  // On an ellipsoid x²/9 + y² + z² = 1 (before the turn) the normal is the gradient.
  const auto& m = *flat->geometry->mesh;
  // The transpose of a rotation is its inverse, so this undoes the 0.7 turn and puts the ellipsoid
  // back on its axes. The scale is applied before the turn, so its long axis is then x.
  const glm::mat3 back = glm::transpose(glm::mat3(glm::rotate(glm::mat4(1.0f), 0.7f, {0, 0, 1})));
  for (std::size_t i = 0; i < m.positions.size(); i += 7) {
    const glm::vec3 p = back * m.positions[i];
    const glm::vec3 grad = glm::normalize(glm::vec3(p.x / 9.0f, p.y, p.z));
    EXPECT_NEAR(glm::dot(back * m.normals[i], grad), 1.0f, 1e-3f);
  }
}

// With nothing to merge the result is still a node, but its geometry is null, so callers must test
// it.
TEST(Flatten, EmptySubtreeGivesAnEmptyNode) {
  auto root = Node::make();
  root->addChild(Node::make());
  auto flat = eng::flattenedClone(*root);
  EXPECT_FALSE(flat->geometry);
  EXPECT_TRUE(flat->children().empty());
}

TEST(Bounds, NodeBoxCoversGeometryAndChildrenBeforeItsPivot) {
  auto n = Node::make(eng::makeBox(2.0f, 2.0f, 2.0f, 0.0f));
  auto child = Node::make(eng::makeSphere(1.0f, 8));
  child->setPosition({5.0f, 0.0f, 0.0f});
  n->addChild(child);
  // The pivot point is what lands on the node's position, so the content shifts by -2 in the
  // parent's space. The local box, -1 to 6, leaves this out; the world box becomes -3 to 4.
  n->setPivot(glm::translate(glm::mat4(1.0f), {2.0f, 0.0f, 0.0f}));
  const auto local = n->boundingBox();
  EXPECT_NEAR(local.min.x, -1.0f, 1e-5f);
  EXPECT_NEAR(local.max.x, 6.0f, 1e-5f);
  const auto world = n->worldBoundingBox();
  EXPECT_NEAR(world.min.x, -3.0f, 1e-5f);
  EXPECT_NEAR(world.max.x, 4.0f, 1e-5f);
  EXPECT_TRUE(Node::make()->boundingBox().empty());
}
