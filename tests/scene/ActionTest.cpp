/*
 * Checks that actions change a node's position, opacity, scale and rotation by the right amount at
 * a given time, and that a billboard node turns with the point of view. Time comes in two ways:
 * through scene.update, which reaches the nodes in the tree, or through runActions on a lone node.
 * Expected values are worked out from the fraction of the duration that has passed.
 */
#include <gtest/gtest.h>

#include "engine/scene/Action.h"
#include "engine/scene/Scene.h"

using eng::Action;
using eng::Node;

namespace {

// Advances in whole frames, so 0.6 s takes about 36 updates. The small margin stops a t that
// rounds to just under seconds from adding one more frame.
void step(eng::Scene& scene, float seconds, float dt = 1.0f / 60.0f) {
  for (float t = 0.0f; t < seconds - 1e-6f; t += dt) scene.update(dt);
}

}  // namespace

TEST(Actions, BobbingSeaMovesAndComesBackForever) {
  eng::Scene scene;
  auto sea = Node::make();
  scene.root->addChild(sea);
  auto up = Action::moveBy({0.0f, 0.12f, 0.0f}, 2.4f)->withTiming(eng::Timing::easeInEaseOut);
  sea->runAction(Action::repeatForever(Action::sequence({up, up->reversed()})));
  // A quarter of the 2.4 s rise; linear motion would already be at 0.03. The easing is symmetric,
  // so half the time gives half the height, 0.06.
  step(scene, 0.6f);
  const float quarter = sea->position().y;
  EXPECT_GT(quarter, 0.0f);
  EXPECT_LT(quarter, 0.03f);  // eased: slower than linear at the start
  step(scene, 0.6f);
  EXPECT_NEAR(sea->position().y, 0.06f, 1e-4f);
  step(scene, 1.2f);
  EXPECT_NEAR(sea->position().y, 0.12f, 1e-4f);
  // One period is up and down, 4.8 s, so 48 s ends at the top again. The tolerance is wider
  // because the frame times add up rounding.
  step(scene, 2.4f * 2.0f * 10.0f);  // ten more periods
  EXPECT_NEAR(sea->position().y, 0.12f, 1e-3f);
  step(scene, 2.4f);
  EXPECT_NEAR(sea->position().y, 0.0f, 1e-3f);
  EXPECT_TRUE(sea->hasActions());
}

TEST(Actions, SequenceCarriesLeftoverTimeAndRunsFunctionsOnce) {
  auto n = Node::make();
  int calls = 0;
  n->runAction(Action::sequence({Action::wait(0.5f), Action::run([&](Node& node) {
                                   ++calls;
                                   node.name = "done";
                                 }),
                                 Action::moveBy({1.0f, 0.0f, 0.0f}, 1.0f)}));
  // The wait uses 0.5 s, the function takes no time, and the 0.25 s left over goes to the
  // one-second move: x = 0.25.
  n->runActions(0.75f);  // wait ends and the move runs for its first quarter in one step
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(n->name, "done");
  EXPECT_NEAR(n->position().x, 0.25f, 1e-6f);
  n->runActions(5.0f);
  EXPECT_NEAR(n->position().x, 1.0f, 1e-6f);  // never overshoots
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(n->hasActions());
}

TEST(Actions, FadeScaleRotateAndKeys) {
  auto n = Node::make();
  n->opacity = 0.2f;
  n->setScale(2.0f);
  n->runAction(Action::fadeOpacityTo(1.0f, 1.0f));
  n->runAction(Action::scaleTo(1.0f, 0.5f), "pulse");
  n->runAction(Action::rotateBy({0.0f, 3.0f, 0.0f}, 1.0f));
  // After a quarter second the fade is at 0.2 + 0.8 * 0.25 = 0.4, and the half-second scale is
  // halfway from 2 to 1.
  n->runActions(0.25f);
  EXPECT_NEAR(n->opacity, 0.4f, 1e-6f);
  EXPECT_NEAR(n->scale().x, 1.5f, 1e-6f);
  EXPECT_NEAR(n->eulerAngles().y, 0.75f, 1e-6f);
  EXPECT_TRUE(n->hasAction("pulse"));
  // The new action starts from the current scale, 1.5, so half of its second brings 1.5 + 0.75 =
  // 2.25.
  n->runAction(Action::scaleTo(3.0f, 1.0f), "pulse");  // replaces the running one
  n->runActions(0.5f);
  EXPECT_NEAR(n->scale().x, 1.5f + 1.5f * 0.5f, 1e-5f);
  n->removeAction("pulse");
  EXPECT_FALSE(n->hasAction("pulse"));
  // Only 0.75 s have passed, so the one-second fade and rotation are still running and there is
  // something to clear.
  n->removeAllActions();
  EXPECT_FALSE(n->hasActions());
}

TEST(Actions, AnActionMayRemoveItsNodeAndItsOwnActions) {
  eng::Scene scene;
  auto n = Node::make();
  scene.root->addChild(n);
  std::weak_ptr<Node> weak = n;
  // The function drops the list of actions it is running from and then the tree's hold on the
  // node, so the update must keep both usable until the call returns.
  n->runAction(Action::sequence({Action::wait(0.1f), Action::run([](Node& node) {
                                   node.removeAllActions();
                                   node.removeFromParent();
                                 })}));
  n.reset();  // only the tree holds it now
  step(scene, 0.2f);
  EXPECT_TRUE(scene.root->children().empty());
  EXPECT_TRUE(weak.expired());
}

TEST(Constraints, BillboardFacesThePointOfViewUnderATurnedParent) {
  eng::Scene scene;
  auto parent = Node::make(), halo = Node::make(), camera = Node::make();
  parent->setEulerAngles({0.3f, 1.2f, -0.4f});
  parent->addChild(halo);
  halo->billboard = true;
  scene.root->addChild(parent);
  scene.root->addChild(camera);
  camera->setPosition({5.0f, 3.0f, 8.0f});
  camera->lookAt({0.0f, 0.0f, 0.0f});
  // The camera is passed in because the billboard takes its orientation from it, and the parent's
  // turn has to be cancelled for the world axes to match.
  scene.update(0.016f, camera.get());
  const glm::vec3 haloZ = glm::normalize(glm::vec3(halo->worldTransform() * glm::vec4(0, 0, 1, 0)));
  const glm::vec3 camZ = glm::vec3(camera->worldTransform() * glm::vec4(0, 0, 1, 0));
  EXPECT_NEAR(glm::dot(haloZ, camZ), 1.0f, 1e-5f);
  // Matching Z alone would leave the halo free to roll about that axis, so Y is compared too.
  const glm::vec3 haloY = glm::vec3(halo->worldTransform() * glm::vec4(0, 1, 0, 0));
  const glm::vec3 camY = glm::vec3(camera->worldTransform() * glm::vec4(0, 1, 0, 0));
  EXPECT_NEAR(glm::dot(haloY, camY), 1.0f, 1e-5f);
}
