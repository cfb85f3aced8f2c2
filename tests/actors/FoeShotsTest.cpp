// A headless picture of the flying, burning and haunting foes and the gates lined up on a grass
// disc, written to the build folder for a look; every model must show where it stands.
#include <algorithm>

#include <gtest/gtest.h>

#include "actors/CrackedRock.h"
#include "actors/Diana.h"
#include "actors/FireWall.h"
#include "actors/Flame.h"
#include "actors/Flyer.h"
#include "actors/Ghost.h"
#include "actors/Reveal.h"
#include "actors/Sprout.h"
#include "base/Clay.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Primitives.h"
#include "tests/core/PlayWorld.h"
#include "tests/actors/GrassField.h"
#include "tests/support/DemoScene.h"
#include "tests/support/Frames.h"

namespace {

constexpr int width = 1280, height = 640;

DemoScene field() { return grassField({0.0f, 5.0f, 15.0f}, {0.0f, 1.3f, 0.0f}); }

}  // namespace

TEST(FoeShots, EveryFoeAndGateShowsWhereItStands) {
  play::ScriptedRandom random;
  std::vector<std::pair<std::shared_ptr<Actor>, glm::vec3>> lineUp;  // actor and a point on it
  auto put = [&](std::shared_ptr<Actor> a, glm::vec3 look) { lineUp.emplace_back(std::move(a), look); };

  // Back row: the gates.
  put(std::make_shared<CrackedRock>(glm::vec3(-9.0f, 0.0f, -4.0f), 1.2f, 0x8A7F8E), {-9.0f, 1.0f, -4.0f});
  put(std::make_shared<FireWall>(glm::vec3(-4.0f, 0.0f, -4.0f), 3.4f, 0.0f), {-4.0f, 1.0f, -4.0f});
  put(std::make_shared<Diana>(glm::vec3(0.5f, 0.0f, -4.0f), 0.0f), {0.5f, 2.2f, -3.8f});
  auto bridge = std::make_shared<Reveal>();
  bridge->addBlock({3.5f, 0.5f, -4.0f}, {1.4f, 1.0f, 1.4f}, 0xB08968, 0x6CCB4E);
  bridge->addBlock({5.2f, 0.5f, -4.0f}, {1.4f, 1.0f, 1.4f}, 0xB08968, 0x6CCB4E);
  put(bridge, {5.2f, 0.5f, -3.3f});
  put(std::make_shared<Sprout>(glm::vec3(8.5f, 0.0f, -4.0f), 4.0f, 0xFF6FB5), {8.5f, 0.5f, -4.0f});
  // Front row: the four flyers aloft, the flame, the spark and the ghost, all facing the camera.
  for (int s = 0; s < 4; ++s) {
    const glm::vec3 p(-8.0f + 3.0f * static_cast<float>(s), 0.0f, 1.0f);
    auto flyer = std::make_shared<Flyer>(p, p, static_cast<Flyer::Style>(s), 2.2f, 0.0f, random);
    put(flyer, flyer->pos);
  }
  for (bool electric : {false, true}) {
    const glm::vec3 p(electric ? 6.0f : 4.0f, 0.0f, 2.0f);
    put(std::make_shared<Flame>(p, p + glm::vec3(0.0f, 0.0f, 0.001f), 0.0f, electric, random),
        p + glm::vec3(0.0f, 0.5f, 0.0f));
  }
  put(std::make_shared<Ghost>(glm::vec3(8.5f, 0.0f, 2.0f), random), {8.5f, 1.1f, 2.0f});

  const DemoScene empty = field();
  eng::FrameContent content;
  content.scene = empty.scene.get();
  content.pointOfView = empty.camera.get();
  const eng::Image bare = renderFrame(content, width, height);
  const DemoScene d = field();
  for (const auto& [a, look] : lineUp) d.scene->root->addChild(a->node);
  content.scene = d.scene.get();
  content.pointOfView = d.camera.get();
  const eng::Image shot = renderFrame(content, width, height);
  EXPECT_TRUE(eng::writePNG(shot, std::string(DOVIDU_BINARY_DIR) + "/foes.png"));

  for (const auto& [a, look] : lineUp) {
    const glm::vec2 at = d.project(look, width, height);
    const glm::vec3 v = glm::abs(pixelAt(shot, at, 2) - pixelAt(bare, at, 2));
    EXPECT_GT(std::max({v.r, v.g, v.b}), 0.08f) << look.x << " " << look.z;
  }
}
