#include <gtest/gtest.h>

#include <vector>

#include "engine/overlay/OverlayScene.h"

using namespace eng;
using A = OverlayAction;

namespace {

void advance(OverlayScene& scene, double seconds, double step = 1.0 / 60.0) {
  for (double t = 0; t < seconds - 1e-9; t += step) scene.update(std::min(step, seconds - t));
}

}  // namespace

TEST(OverlayAction, SequenceCarriesLeftoverTimeIntoTheNextStep) {
  auto scene = OverlayScene::make({10, 10});
  auto n = OverlayNode::make();
  scene->addChild(n);
  n->setScale(0.3);
  n->run(A::sequence({A::scaleTo(1, 0.28).easedOut(), A::wait(1.4), A::fadeOut(0.4)}));

  scene->update(0.14);  // half way, ease-out: 0.75 of the change
  EXPECT_NEAR(n->xScale, 0.3 + 0.7 * 0.75, 1e-9);
  EXPECT_DOUBLE_EQ(n->xScale, n->yScale);
  scene->update(0.14 + 1.4 + 0.1);  // one jump lands a quarter into the fade
  EXPECT_DOUBLE_EQ(n->xScale, 1.0);
  EXPECT_NEAR(n->alpha, 0.75, 1e-9);
  EXPECT_TRUE(n->hasActions());
  scene->update(0.3);
  EXPECT_DOUBLE_EQ(n->alpha, 0.0);
  EXPECT_FALSE(n->hasActions());
}

TEST(OverlayAction, ValuesAreTakenWhenTheActionStarts) {
  auto scene = OverlayScene::make({10, 10});
  auto n = OverlayNode::make();
  scene->addChild(n);
  n->alpha = 0.2;
  n->run(A::sequence({A::wait(1.0), A::fadeAlphaTo(1.0, 1.0)}));
  scene->update(0.5);
  n->alpha = 0.6;  // changed before the fade begins: the fade starts from here
  scene->update(1.0);
  EXPECT_NEAR(n->alpha, 0.8, 1e-9);
}

TEST(OverlayAction, RepeatForeverWithCustomElapsedAndKeys) {
  auto scene = OverlayScene::make({10, 10});
  auto n = OverlayNode::make();
  scene->addChild(n);
  std::vector<double> seen;
  n->run(A::repeatForever(
             A::sequence({A::custom(1.2, [&](OverlayNode&, double e) { seen.push_back(e); }), A::wait(0.25)})),
         "ring");
  scene->update(0.5);
  scene->update(0.8);   // 1.3: the custom step ends at 1.2 and is told so
  scene->update(0.25);  // 1.55: 0.1 into the second cycle
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_DOUBLE_EQ(seen[0], 0.5);
  EXPECT_DOUBLE_EQ(seen[1], 1.2);
  EXPECT_NEAR(seen[2], 0.1, 1e-9);
  EXPECT_TRUE(n->hasAction("ring"));

  // Running under the same key replaces; removing by key stops it.
  n->run(A::scaleXTo(2.0, 1.0), "ring");
  scene->update(0.5);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_DOUBLE_EQ(n->xScale, 1.5);
  EXPECT_DOUBLE_EQ(n->yScale, 1.0);
  n->removeAction("ring");
  EXPECT_FALSE(n->hasActions());
}

TEST(OverlayAction, ZeroLengthBodiesAndActionsStoppedFromABlock) {
  auto scene = OverlayScene::make({10, 10});
  auto n = OverlayNode::make();
  scene->addChild(n);
  int calls = 0;
  n->run(A::repeatForever(A::custom(0.0, [&](OverlayNode&, double) { ++calls; })));
  scene->update(0.1);
  EXPECT_EQ(calls, 1);  // once per frame, never a hang

  n->removeAllActions();
  n->run(A::custom(1.0, [](OverlayNode& self, double) {
    self.removeAllActions();
    self.run(A::fadeOut(0.0));
  }));
  n->run(A::scaleTo(3.0, 1.0));
  scene->update(0.5);
  EXPECT_DOUBLE_EQ(n->alpha, 1.0);  // the new action begins next frame
  scene->update(0.1);
  EXPECT_DOUBLE_EQ(n->alpha, 0.0);
  EXPECT_FALSE(n->hasActions());
}

TEST(OverlayAction, NodesOutsideTheSceneDoNotRun) {
  auto scene = OverlayScene::make({10, 10});
  auto n = OverlayNode::make();
  n->run(A::fadeOut(1.0));
  advance(*scene, 2.0);
  EXPECT_DOUBLE_EQ(n->alpha, 1.0);
  scene->addChild(n);
  advance(*scene, 0.5);
  EXPECT_NEAR(n->alpha, 0.5, 1e-9);
}
