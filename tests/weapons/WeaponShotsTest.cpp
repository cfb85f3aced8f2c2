// Headless pictures of the weapon models: the doll holding each weapon, and the pickups as the
// test field places them. Written to the build folder for a look.
#include <gtest/gtest.h>

#include "doll/Arsenal.h"
#include "camera/CameraRig.h"
#include "base/Clay.h"
#include "base/Math.h"
#include "player/Player.h"
#include "actors/WeaponPickup.h"
#include "doll/Doll.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "tests/game/GameRun.h"
#include "tests/support/Frames.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

#include "tests/support/DemoScene.h"
#include "tests/support/Frames.h"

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

eng::Image draw(const eng::Scene& scene, const std::shared_ptr<eng::Node>& camera) {
  eng::FrameContent content;
  content.scene = &scene;
  content.pointOfView = camera.get();
  return renderFrame(content, width, height);
}

eng::Image draw(const DemoScene& d) { return draw(*d.scene, d.camera); }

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
    if (w == Weapon::giro)
      EXPECT_LT(diff, 3.0f) << "nothing in the spin's hand";
    else
      EXPECT_GT(diff, 20.0f) << rawValue(w);
  }
}

TEST(WeaponShots, PickupsOnTheTestField) {
  // The real game in the test field's light, on a level of the field's island with its four
  // pickups where it places them, and the spin's, which no world places, beside them.
  gamerun::GameRun run({"--play", "--world", "prueba"});
  Game& game = run.game;
  game.level->root->removeFromParent();
  game.world->clear();
  game.level = std::make_shared<Level>(WorldID::prueba, game.world, game.save);
  Level& level = *game.level;
  level.theme = Worlds::theme(WorldID::prueba);
  level.island({0.0f, 0.0f, 0.0f}, 18.0f, {}, {}, 3.5f);
  std::vector<std::shared_ptr<WeaponPickup>> pickups;
  for (const Weapon w : allCases<Weapon>) {
    const float x = -10.0f + 4.0f * static_cast<float>(caseIndex(w));
    pickups.push_back(std::make_shared<WeaponPickup>(glm::vec3(x, 0.0f, 4.0f), w));
    level.add(pickups.back(), {});
  }
  level.finish();
  game.scene->root->addChild(level.root);
  Player& player = *game.player;
  player.place({0.0f, 0.0f, 14.0f}, math::pi);
  run.frames(40);  // the models turn and bob
  ASSERT_EQ(game.level.get(), &level);
  player.node->hidden = true;
  player.shadow->hidden = true;
  for (const auto& p : pickups) ASSERT_FALSE(p->dead);

  DemoScene view;  // only for its projection
  view.camera = game.cam->node;
  view.camera->setPosition({0.0f, 4.5f, 17.5f});
  view.camera->lookAt({0.0f, 1.2f, 4.0f});
  const eng::Image shown = draw(*game.scene, view.camera);
  if (shown.empty()) GTEST_SKIP() << "no GL context here";
  EXPECT_TRUE(eng::writePNG(shown, DOVIDU_BINARY_DIR "/weapons-pickups.png"));

  for (const auto& p : pickups) p->node->hidden = true;
  const eng::Image empty = draw(*game.scene, view.camera);
  for (const auto& p : pickups) {
    SCOPED_TRACE(std::string(rawValue(p->weapon)));
    // The pedestal's front, and the model (or, for the spin, the halo's lowest sparkle).
    const glm::vec3 front = p->pos + glm::vec3(0.0f, 0.25f, 0.9f);
    const glm::vec3 top = p->pos + glm::vec3(0.0f, p->weapon == Weapon::giro ? 0.7f : 1.7f, 0.0f);
    for (const glm::vec3& at : {front, top})
      EXPECT_GT(difference(pixelAt(shown, view.project(at, width, height), 2),
                           pixelAt(empty, view.project(at, width, height), 2)),
                20.0f);
  }
}
