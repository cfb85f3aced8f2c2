// A headless picture of the actors and foes lined up on a grass disc, written to the build
// folder for a look; every model must show where it stands.
#include <algorithm>

#include <gtest/gtest.h>

#include "actors/Armored.h"
#include "actors/Cage.h"
#include "actors/Challenge.h"
#include "actors/Checkpoint.h"
#include "actors/Cloud.h"
#include "actors/Crate.h"
#include "actors/Crumble.h"
#include "actors/Friend.h"
#include "actors/Portal.h"
#include "actors/Spiky.h"
#include "actors/Walker.h"
#include "base/Clay.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Primitives.h"
#include "tests/core/PlayWorld.h"
#include "tests/support/Frames.h"

#include "tests/actors/GrassField.h"
#include "tests/support/DemoScene.h"
#include "tests/support/Frames.h"

namespace {

constexpr int width = 1280, height = 640;

DemoScene emptyField() { return grassField({0.0f, 4.5f, 13.0f}, {0.0f, 0.8f, 0.0f}); }

// Both pictures go through here with the same size, so their pixels can be compared one to one.
eng::Image draw(const DemoScene& d) {
  eng::FrameContent content;
  content.scene = d.scene.get();
  content.pointOfView = d.camera.get();
  return renderFrame(content, width, height);
}

// The largest gap in any one channel, so a model that differs from the grass in a single colour
// still counts.
float difference(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 v = glm::abs(a - b);
  return std::max({v.r, v.g, v.b});
}

}  // namespace

// Draws the field once bare and once with the actors, then compares the two at a chosen point on
// each actor. A model that is absent, misplaced or hidden leaves its point looking like the bare
// field.
TEST(ActorShots, EveryModelShowsWhereItStands) {
  play::ScriptedRandom random;
  std::vector<std::pair<std::shared_ptr<Actor>, glm::vec3>> lineUp;  // actor and a point on it
  auto put = [&](std::shared_ptr<Actor> a, glm::vec3 look) { lineUp.emplace_back(std::move(a), look); };

  // Back row: the stands and blocks.
  put(std::make_shared<Crate>(glm::vec3(-9.0f, 0.0f, -3.0f), 0xE0443C, 0xFFFFFF, random), {-9.0f, 0.55f, -3.0f});
  put(std::make_shared<Crumble>(glm::vec3(-5.5f, 0.5f, -3.0f), glm::vec3(2.0f, 1.0f, 2.0f), 0xB08860),
      {-5.5f, 0.5f, -3.0f});
  auto flag = std::make_shared<Checkpoint>(glm::vec3(-2.5f, 0.0f, -3.0f), 0x3DBE5A);
  put(flag, {-2.5f, 1.2f, -3.0f});
  // Kept in a variable because the cage takes it and its node must also join the scene below. It
  // isn't in the line-up, so its own pixels aren't checked.
  auto f = std::make_shared<Friend>(glm::vec3(1.0f, 0.0f, -3.0f), "prueba-1", false);
  // The point lies 1.2 to the side of the friend, so that it tests the cage and not its prisoner.
  put(std::make_shared<Cage>(glm::vec3(1.0f, 0.0f, -3.0f), f, std::vector<std::shared_ptr<Actor>>{}, false),
      {2.2f, 1.5f, -3.0f});
  put(std::make_shared<Spiky>(glm::vec3(4.5f, 0.0f, -3.0f), glm::vec3(4.5f, 0.0f, -3.0f), 0x7B2CBF, 0xFFD23F, 1.0f),
      {4.5f, 0.6f, -3.0f});
  put(std::make_shared<Cloud>(glm::vec3(8.5f, 2.5f, -4.0f), 1.0f, 0.0f, 10.0f, 3), {8.5f, 2.5f, -4.0f});
  put(Challenge::make(glm::vec3(8.0f, 0.0f, -0.5f), {}, 10.0f, "prueba-2", glm::vec3(0.0f)), {8.0f, 1.6f, -0.4f});
  // Far behind: a locked and an open portal.
  put(std::make_shared<Portal>(glm::vec3(-4.0f, 0.0f, -9.0f), WorldID::pradera, "Pradera", 0x3DBE5A, 3, false, false,
                               0.0f, 1.0f, std::nullopt, std::nullopt, std::nullopt),
      {-4.0f, 2.0f, -8.7f});
  put(std::make_shared<Portal>(glm::vec3(4.0f, 0.0f, -9.0f), WorldID::volcan, "Volcán", 0xFF8C42, 0, true, true, 0.0f,
                               1.0f, std::nullopt, std::nullopt, "2/4"),
      {4.0f, 2.25f, -9.0f});
  // Front rows: the eight walkers and the three armoured looks, all facing the camera.
  for (int s = 0; s < 8; ++s) {
    // Eight places 2 apart, from x = -7 to 7.
    const glm::vec3 p(-7.0f + 2.0f * static_cast<float>(s), 0.0f, 2.0f);
    // The second point is a mere 0.001 further along z, enough to give a direction without moving
    // the walker visibly.
    put(std::make_shared<Walker>(p, p + glm::vec3(0.0f, 0.0f, 0.001f), static_cast<Walker::Style>(s), 0.0f),
        p + glm::vec3(0.0f, 0.4f, 0.0f));
  }
  for (int s = 0; s < 3; ++s) {
    // Three places at x = -3, 0 and 3.
    const glm::vec3 p(-3.0f + 3.0f * static_cast<float>(s), 0.0f, -0.5f);
    put(std::make_shared<Armored>(p, p + glm::vec3(0.0f, 0.0f, 0.001f), static_cast<Armored::Style>(s), 0.0f),
        p + glm::vec3(0.0f, 0.6f, 0.0f));
  }

  DemoScene empty = emptyField();
  const eng::Image bare = draw(empty);
  // A second field built the same way, so the actors are the only intended difference between the
  // pictures.
  DemoScene d = emptyField();
  d.scene->root->addChild(f->node);
  for (const auto& [a, look] : lineUp) d.scene->root->addChild(a->node);
  const eng::Image shot = draw(d);
  // Written before the pixel checks, so the picture is there to look at when one of them fails.
  EXPECT_TRUE(eng::writePNG(shot, std::string(DOVIDU_BINARY_DIR) + "/actors.png"));

  for (const auto& [a, look] : lineUp) {
    const glm::vec2 at = d.project(look, width, height);
    // An expectation, not an assertion: the loop goes on and names every model that doesn't show,
    // by its x and z.
    EXPECT_GT(difference(pixelAt(shot, at, 2), pixelAt(bare, at, 2)), 0.08f) << look.x << " " << look.z;
  }
}
