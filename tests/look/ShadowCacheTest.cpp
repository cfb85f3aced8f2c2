#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/scene/Primitives.h"
#include "tests/support/DemoScene.h"
#include "tests/support/Frames.h"

namespace {

constexpr int width = 320, height = 200;
const glm::vec3 platformAt{5.0f, 1.5f, 3.5f};  // the demo's floating platform

// The demo drawn frame after frame by one app, so the kept shadows live on between frames.
class ShadowCache : public ::testing::Test, public eng::AppDelegate {
protected:
  void frame(double, eng::FrameContent& c) override {
    c.scene = demo.scene.get();
    c.pointOfView = demo.camera.get();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app.step(*this);
  }
  float ground(glm::vec3 at) { return luminance(pixelAt(app.snapshot(), demo.project(at, width, height), 2)); }

  DemoScene demo = DemoScene::build({});
  // At a fixed render scale, which slow frames on a busy machine would lower between two looks.
  eng::App app{testWindow(width, height), 4, 1.0f};
};

// A caster that rested and then goes away, or comes back elsewhere, takes its shadow along.
TEST_F(ShadowCache, ShadowsFollowACasterThatLeavesOrMovesAfterResting) {
  std::shared_ptr<eng::Node> platform;
  for (const auto& child : demo.scene->root->children())
    if (child->position() == platformAt) platform = child;
  ASSERT_TRUE(platform);
  ASSERT_TRUE(app.ok());
  frames(4);
  EXPECT_LT(ground(demo.shadowed), 0.96f * ground(demo.lit));

  platform->hidden = true;
  frames(3);
  EXPECT_GT(ground(demo.shadowed), 0.98f * ground(demo.lit));

  const glm::vec3 shift{-2.5f, 0.0f, 0.0f};
  platform->hidden = false;
  platform->setPosition(platformAt + shift);
  frames(3);
  EXPECT_GT(ground(demo.shadowed), 0.98f * ground(demo.lit));
  EXPECT_LT(ground(demo.shadowed + shift), 0.96f * ground(demo.lit));
}

TEST_F(ShadowCache, KeptShadowsTurnWithTheSun) {
  ASSERT_TRUE(app.ok());
  frames(4);
  EXPECT_LT(ground(demo.shadowed), 0.96f * ground(demo.lit));

  // A low sun from the side: the platform's shadow falls on open ground beside it.
  demo.sun->setEulerAngles({-0.5235988f, -1.5707964f, 0.0f});
  frames(3);
  const glm::vec3 travel = glm::vec3(demo.sun->worldTransform() * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
  const glm::vec3 now = platformAt + travel * (platformAt.y / -travel.y);
  // Kept from the old sun, that ground would only be dimmed by the lower light (about 0.93).
  EXPECT_LT(ground(now), 0.9f * ground(demo.lit));
}

// Casters that move are drawn anew each frame only where their shadows can reach the view:
// one out of the frame whose shadow falls into it still casts, one behind the camera is left out.
TEST_F(ShadowCache, AMovingCasterCastsIntoTheViewFromOutsideItButNotFromBehind) {
  ASSERT_TRUE(app.ok());
  frames(4);
  const float litBefore = ground(demo.lit);
  const auto shadowCalls = [this] {
    // The far cascades take turns: two frames hold every cascade once.
    app.step(*this);
    int calls = app.stats().shadowDrawCalls;
    app.step(*this);
    return calls + app.stats().shadowDrawCalls;
  };
  const int without = shadowCalls();

  const glm::vec3 travel = glm::vec3(demo.sun->worldTransform() * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
  const glm::mat4 eye = demo.camera->worldTransform();
  const glm::vec3 behind = glm::vec3(eye[3]) + glm::normalize(glm::vec3(eye[2])) * 12.0f;
  const glm::vec3 overLit = demo.lit - travel * 20.0f;
  const auto inFrame = [&](glm::vec3 at) {
    const glm::vec2 pixel = demo.project(at, width, height);
    const bool ahead = glm::dot(at - glm::vec3(eye[3]), glm::vec3(eye[2])) < 0.0f;
    return ahead && pixel.x >= 0.0f && pixel.x < float(width) && pixel.y >= 0.0f && pixel.y < float(height);
  };
  ASSERT_FALSE(inFrame(overLit)) << demo.project(overLit, width, height).x << ", "
                                 << demo.project(overLit, width, height).y;
  ASSERT_FALSE(inFrame(behind));
  auto caster = eng::Node::make(eng::makeBox(2.0f, 2.0f, 2.0f, 0.0f));
  demo.scene->root->addChild(caster);
  const auto moveTo = [&](glm::vec3 at) {
    for (int i = 0; i < 4; ++i) {
      caster->setPosition(at + glm::vec3(0.0f, 0.001f * float(i), 0.0f));
      app.step(*this);
    }
  };
  moveTo(overLit);
  EXPECT_LT(ground(demo.lit), 0.96f * litBefore);

  moveTo(behind);
  EXPECT_GT(ground(demo.lit), 0.98f * litBefore);
  caster->setPosition(behind);
  EXPECT_EQ(shadowCalls(), without);
}

}  // namespace
