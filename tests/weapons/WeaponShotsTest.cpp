// Headless pictures of the weapon models: the doll holding each weapon, and the pickups as the
// test field places them. Written to the build folder for a look.
#include <gtest/gtest.h>

#include "core/Arsenal.h"
#include "core/Clay.h"
#include "doll/Doll.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Primitives.h"
#include "tests/render/Frames.h"

// The demo's sky, sun and camera, and its frame reader, belong to the renderer's tests.
#include "tests/render/DemoScene.cpp"
#include "tests/render/Frames.cpp"

namespace {

constexpr int width = 1280, height = 560;

// The demo's lighting and camera over a bare grass disc.
DemoScene emptyField() {
  DemoScene d = DemoScene::build({});
  const auto& root = d.scene->root;
  for (const auto& child : std::vector(root->children()))
    if (child != d.sun && child != d.camera) child->removeFromParent();
  auto disc = eng::makeCylinder(18.0f, 2.0f, 96);
  disc->setMaterial(Clay::mat(0x7CC46A, 0.62f, 1.0f, 0.0f));
  auto ground = eng::Node::make(disc);
  ground->setPosition({0.0f, -1.0f, 0.0f});
  root->addChild(ground);
  return d;
}

float difference(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.r, d.g, d.b});
}

eng::Image draw(const DemoScene& d) {
  eng::FrameContent content;
  content.scene = d.scene.get();
  content.pointOfView = d.camera.get();
  return renderFrame(content, width, height);
}

}  // namespace

TEST(WeaponShots, DollHoldsEachWeapon) {
  // The same five dolls twice: with their weapons and empty-handed; the hand must differ.
  std::vector<glm::vec3> grips;
  auto scene = [&](bool armed) {
    DemoScene d = emptyField();
    d.camera->setPosition({0.0f, 1.6f, 6.5f});
    d.camera->lookAt({0.0f, 0.7f, 0.0f});
    grips.clear();
    for (const Weapon w : allCases<Weapon>) {
      const float x = -4.0f + 2.0f * static_cast<float>(caseIndex(w));
      auto doll = std::make_shared<Doll>(DollLook::dovidu, 1.0f);
      doll->root->setPosition({x, 0.0f, 0.0f});
      // Turned to show the right hand, the arm at rest a little away from the body.
      doll->root->setEulerAngles({0.0f, 1.1f, 0.0f});
      doll->armR->setEulerAngles({0.0f, 0.0f, 0.3f});
      if (armed) doll->hold(w);
      d.scene->root->addChild(doll->root);
      const auto model = Arsenal::model(w, 1.0f);
      doll->gripR->addChild(model);
      // A point in the middle of the held model.
      grips.push_back(glm::vec3(model->worldTransform() * glm::vec4(0.0f, 0.0f, 0.25f, 1.0f)));
      model->removeFromParent();
    }
    return d;
  };
  const DemoScene armedScene = scene(true);
  const eng::Image armed = draw(armedScene);
  if (armed.empty()) GTEST_SKIP() << "no GL context here";
  EXPECT_TRUE(eng::writePNG(armed, DOVIDU_BINARY_DIR "/weapons-held.png"));
  const DemoScene bareScene = scene(false);
  const eng::Image bare = draw(bareScene);
  for (const Weapon w : allCases<Weapon>) {
    const glm::vec2 at = armedScene.project(grips[caseIndex(w)], width, height);
    const float diff = difference(pixelAt(armed, at, 2), pixelAt(bare, at, 2));
    if (w == Weapon::giro) EXPECT_LT(diff, 3.0f) << "nothing in the spin's hand";
    else EXPECT_GT(diff, 20.0f) << rawValue(w);
  }
}
