/*
 * Checks a scene node's rotation, tree and transforms through its public calls. The rotation cases
 * send a local axis through the world transform and compare it with a result worked out by hand,
 * which pins the order in which pitch, yaw and roll act. The tree cases move nodes between parents
 * and read world values again afterwards. Each test builds its own nodes, so none depends on
 * another having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

using eng::Node;

namespace {

// The zero w drops the translation, so this carries a direction: rotation and scale act on it, the
// node's position does not.
glm::vec3 apply(const Node& n, glm::vec3 v) { return glm::vec3(n.worldTransform() * glm::vec4(v, 0.0f)); }

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

// Yaw · pitch · roll: the three models that depend on the order.
TEST(NodeEuler, ShellRibsFanOutAboutTheVertical) {
  for (int k = 0; k < 5; ++k) {
    auto rib = Node::make();
    const float yaw = 0.3f * static_cast<float>(k);
    rib->setEulerAngles({std::numbers::pi_v<float> / 2.0f, yaw, 0.0f});
    // Pitch goes first and lays +y onto +z; yaw then swings that to (sin yaw, 0, cos yaw). In the
    // opposite order yaw would leave +y where it is and all five ribs would point along +z.
    expectNear(apply(*rib, {0.0f, 1.0f, 0.0f}), {std::sin(yaw), 0.0f, std::cos(yaw)});
  }
}

TEST(NodeEuler, RingRocksByPitchAndTurnsByYaw) {
  for (float t : {0.0f, 0.7f, 2.0f, 4.5f}) {
    auto ring = Node::make();
    const float pitch = 0.3f * std::sin(t), yaw = 0.7f * t;
    ring->setEulerAngles({pitch, yaw, 0.0f});
    const glm::vec3 axis = apply(*ring, {0.0f, 1.0f, 0.0f});
    // Rounding can push axis.y just past 1, where acos gives NaN, hence the clamp. acos is never
    // negative while the pitch is about -0.29 at t = 4.5, hence the abs.
    EXPECT_NEAR(std::acos(std::clamp(axis.y, -1.0f, 1.0f)), std::abs(pitch), 1e-4f);  // tilt is the pitch alone
    expectNear(axis, {std::sin(yaw) * std::sin(pitch), std::cos(pitch), std::cos(yaw) * std::sin(pitch)});
  }
}

TEST(NodeEuler, StarLiesFlatTurnedByRoll) {
  for (float a : {0.0f, 0.5f, 2.0f}) {
    auto star = Node::make();
    star->setEulerAngles({-std::numbers::pi_v<float> / 2.0f, 0.0f, a});
    expectNear(apply(*star, {0.0f, 0.0f, 1.0f}), {0.0f, 1.0f, 0.0f});                  // faces up
    // Roll acts before pitch: it takes +y to (-sin a, cos a, 0), which the pitch then lays down as
    // (-sin a, 0, -cos a).
    expectNear(apply(*star, {0.0f, 1.0f, 0.0f}), {-std::sin(a), 0.0f, -std::cos(a)});  // first tip turned by a
  }
}

TEST(NodeEuler, AnglesReadBackAsWrittenAndQuaternionReplacesThem) {
  auto n = Node::make();
  n->setEulerAngles({4.0f, -7.5f, 10.0f});
  // These angles go beyond half a turn, so they compare equal only if the node hands back what was
  // written instead of working it out from a quaternion.
  EXPECT_EQ(n->eulerAngles(), glm::vec3(4.0f, -7.5f, 10.0f));
  const glm::quat q = glm::angleAxis(0.8f, glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f)));
  n->setOrientation(q);
  const glm::quat back = eng::eulerToQuat(n->eulerAngles());
  EXPECT_NEAR(std::abs(glm::dot(back, q)), 1.0f, 1e-5f);
  // Gimbal case: pitch of a quarter turn still reads back to the same rotation.
  const glm::quat g = eng::eulerToQuat({std::numbers::pi_v<float> / 2.0f, 0.4f, 0.3f});
  EXPECT_NEAR(std::abs(glm::dot(eng::eulerToQuat(eng::quatToEuler(g)), g)), 1.0f, 1e-4f);
}

TEST(NodeTree, ReparentingDetachesAndWorldTransformFollows) {
  auto a = Node::make(), b = Node::make(), c = Node::make();
  a->setPosition({1.0f, 0.0f, 0.0f});
  b->setPosition({0.0f, 2.0f, 0.0f});
  c->setPosition({0.0f, 0.0f, 3.0f});
  a->addChild(c);
  EXPECT_EQ(c->worldPosition(), glm::vec3(1.0f, 0.0f, 3.0f));
  b->addChild(c);
  EXPECT_TRUE(a->children().empty());
  EXPECT_EQ(c->parent(), b);
  EXPECT_EQ(c->worldPosition(), glm::vec3(0.0f, 2.0f, 3.0f));
  b->setPosition({0.0f, 5.0f, 0.0f});  // parent moved after the child's world was read
  EXPECT_EQ(c->worldPosition(), glm::vec3(0.0f, 5.0f, 3.0f));
  b->addChild(a);
  a->addChild(b);  // a cycle is refused
  EXPECT_EQ(b->parent(), nullptr);
  c->removeFromParent();
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_EQ(c->worldPosition(), glm::vec3(0.0f, 0.0f, 3.0f));
}

TEST(NodeTree, ChildByNameSearchesBreadthFirst) {
  auto root = Node::make(), x = Node::make(), deep = Node::make(), shallow = Node::make();
  x->name = "x";
  deep->name = "hat";
  shallow->name = "hat";
  root->addChild(x);
  x->addChild(deep);
  root->addChild(shallow);
  // A depth-first search would reach deep first, since x was added before shallow.
  EXPECT_EQ(root->childNamed("hat"), shallow);
  EXPECT_EQ(root->childNamed("hat", false), shallow);
  EXPECT_EQ(x->childNamed("hat"), deep);
  EXPECT_EQ(root->childNamed("none"), nullptr);
  root->removeAllChildren();
  EXPECT_EQ(x->parent(), nullptr);
}

TEST(NodeTransform, PivotScaleAndOpacityCompose) {
  auto parent = Node::make(), child = Node::make();
  parent->addChild(child);
  parent->setScale({2.0f, 2.0f, 2.0f});
  parent->opacity = 0.5f;
  child->opacity = 0.5f;
  child->setPivot(glm::mat4(1.0f) * glm::mat4{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}});
  // The pivot sits at x = 1 and its inverse acts first: (1, 0, 0) goes to the origin, which the
  // parent's scale of 2 leaves in place.
  EXPECT_EQ(glm::vec3(child->worldTransform() * glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(child->worldOpacity(), 0.25f);
  parent->hidden = true;
  EXPECT_TRUE(child->hiddenInTree());
}

TEST(NodeLookAt, FrontPointsAtTargetAndSurvivesParallelUp) {
  auto n = Node::make();
  n->setPosition({1.0f, 2.0f, 3.0f});
  n->lookAt({4.0f, 2.0f, 7.0f});
  expectNear(apply(*n, {0.0f, 0.0f, -1.0f}), glm::normalize(glm::vec3(3.0f, 0.0f, 4.0f)));
  expectNear(apply(*n, {0.0f, 1.0f, 0.0f}), {0.0f, 1.0f, 0.0f});
  n->lookAt({1.0f, -5.0f, 3.0f});  // straight down: up is parallel
  expectNear(apply(*n, {0.0f, 0.0f, -1.0f}), {0.0f, -1.0f, 0.0f});
  // Another local front, under a turned parent.
  auto parent = Node::make();
  parent->setEulerAngles({0.0f, 1.0f, 0.0f});
  auto spot = Node::make();
  parent->addChild(spot);
  spot->lookAt({0.0f, 0.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
  // Measured in world space, so lookAt has to allow for the parent's yaw of 1 radian when it sets
  // the local rotation.
  expectNear(apply(*spot, {0.0f, -1.0f, 0.0f}), {0.0f, 0.0f, 1.0f});
}
