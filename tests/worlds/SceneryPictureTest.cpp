// Headless pictures of the scenery models and of every decoration kind on a grass island in
// the demo's light. Written to the build folder for a look.
#include <gtest/gtest.h>

#include "engine/render/PngWriter.h"
#include "tests/support/Frames.h"
#include "tests/worlds/SceneryTesting.h"
#include "worlds/Biome.h"
#include "worlds/TerrainHub.h"

#include "tests/support/DemoScene.h"
#include "tests/support/Frames.h"

namespace {

constexpr int width = 1600, height = 900;

// The level's root under the demo's sky, sun and fog, seen from eye towards target.
eng::Image draw(Level& level, glm::vec3 eye, glm::vec3 target) {
  // finish puts a merged node in place of staticRoot and detaches the old one, so callers must
  // place their models before drawing; static pieces added later would hang under no root.
  level.finish();
  DemoScene d = DemoScene::build({});
  // The loop walks a copy of the child list, because removeFromParent changes the real one. Sun
  // and camera stay, as they light and view the level.
  for (const auto& child : std::vector(d.scene->root->children()))
    if (child != d.sun && child != d.camera) child->removeFromParent();
  d.scene->root->addChild(level.root);
  d.camera->setPosition(eye);
  d.camera->lookAt(target);
  eng::FrameContent content;
  // The frame content holds plain pointers, so d must outlive the renderFrame call.
  content.scene = d.scene.get();
  content.pointOfView = d.camera.get();
  return renderFrame(content, width, height);
}

}  // namespace

TEST(SceneryPicture, ModelsInARow) {
  auto l = scenery::bareLevel(WorldID::bosque);
  l->island({0.0f, 0.0f, 0.0f}, 16.0f);
  float x = -10.0f;
  // Moves x on by 2 but returns the old value: the first call gives -10 and leaves -8. The extra
  // steps between calls widen the gap for broad models, so the first pine stands at -7.5 and the
  // palm at -2.5.
  auto next = [&] { return glm::vec3((x += 2.0f) - 2.0f, 0.0f, 0.0f); };
  l->tree(next(), 1.0f, std::nullopt, true);
  x += 0.5f;
  l->pine(next(), 1.0f, false);
  l->pine(next(), 1.0f, true);
  x += 1.0f;
  l->palm(next(), 1.0f, 0.4f);
  x += 1.0f;
  l->bush(next(), 1.0f, 0x4CAF50);
  l->rock(next(), 0.8f, std::nullopt, true);
  l->mushroom(next(), 1.5f);
  l->starfish(next(), 0xFF8C42);
  l->snowman(next());
  l->flower(next());
  l->umbrella(next(), 0xFF5D8F);
  l->crystal(next(), 1.0f);
  const eng::Image shot = draw(*l, {2.0f, 4.5f, 19.0f}, {2.0f, 1.3f, 0.0f});
  // An empty image means that nothing could be rendered, which skips the test rather than failing
  // it. Past this point the check is that the file gets written, not what the picture shows.
  if (shot.empty()) GTEST_SKIP() << "no GL context here";
  EXPECT_TRUE(eng::writePNG(shot, DOVIDU_BINARY_DIR "/scenery-models.png"));
}

TEST(SceneryPicture, EveryDecorationKind) {
  auto l = scenery::bareLevel(WorldID::bosque);
  l->island({0.0f, 0.0f, -4.0f}, 24.0f);
  int n = 0;
  for (Deco::Kind k : allCases<Deco::Kind>) {
    // Ten kinds to a row, rows going away from the camera: n = 13 gives row 1, column 3, so x = -6
    // and z = -4.
    const int row = n / 10, col = n % 10;
    ++n;
    Deco d{k, 0};
    // The colour starts at 0, and these four kinds get one of their own. A new kind that needs a
    // colour has to be added here.
    if (k == Deco::Kind::tree) d.color = 0x2E8B3E;
    if (k == Deco::Kind::bush) d.color = 0x5DBB4F;
    if (k == Deco::Kind::cloudPuff) d.color = 0xFFFFFF;
    if (k == Deco::Kind::crystal) d.color = 0xF72585;
    l->deco(d, {-18.0f + 4.0f * static_cast<float>(col), 0.0f, -4.0f * static_cast<float>(row)}, 0.8f);
  }
  const eng::Image shot = draw(*l, {0.0f, 17.0f, 22.0f}, {0.0f, 0.0f, -8.0f});
  if (shot.empty()) GTEST_SKIP() << "no GL context here";
  EXPECT_TRUE(eng::writePNG(shot, DOVIDU_BINARY_DIR "/scenery-decorations.png"));
}

TEST(SceneryPicture, Backdrops) {
  // Two worlds' distant scenery along a world of 150 m, seen from its start.
  using K = Far::Kind;
  // File names start with a slash because they are appended directly to the build folder. A kind
  // without braces converts to a Far with no colours given.
  const std::vector<std::pair<const char*, std::vector<Far>>> rows{
      {"/scenery-backdrop-green.png", {{K::mountains, 0xC9A0DC, 0xFFFFFF}, K::castle, K::islands, K::clouds}},
      {"/scenery-backdrop-warm.png", {{K::dunes, 0xE8C27A}, K::mesas, K::pyramids, K::volcano, K::palmIslands}},
      {"/scenery-backdrop-night.png", {K::stars, K::planets, K::aurora, {K::mountains, 0x2B3A55, 0xDDEBFF}}},
  };
  for (const auto& [name, far] : rows) {
    // A new level for each row keeps one backdrop out of the next picture.
    auto l = scenery::bareLevel(WorldID::cerezos);
    l->island({0.0f, 0.0f, 0.0f}, 10.0f);
    l->backdrop(far, 150.0f);
    const eng::Image shot = draw(*l, {0.0f, 8.0f, 14.0f}, {0.0f, 12.0f, -120.0f});
    // The skip returns from the whole test, so the remaining rows are not tried either.
    if (shot.empty()) GTEST_SKIP() << "no GL context here";
    EXPECT_TRUE(eng::writePNG(shot, std::string(DOVIDU_BINARY_DIR) + name));
  }
}

TEST(SceneryPicture, HubGround) {
  auto l = scenery::bareLevel(WorldID::hub);
  l->terrain(HubTerrain::make(), 1.0f, HubTerrain::paint);
  // The eye is high and far back, looking down at the origin, to take in the ground as a whole.
  const eng::Image shot = draw(*l, {0.0f, 38.0f, 62.0f}, {0.0f, 0.0f, 0.0f});
  if (shot.empty()) GTEST_SKIP() << "no GL context here";
  EXPECT_TRUE(eng::writePNG(shot, DOVIDU_BINARY_DIR "/scenery-hub-ground.png"));
}
