// Renders every style of every choice of the doll on a neutral stage and writes one sheet per
// choice to <build>/doll-sheet/<choice>.png, cells in case order, left to right, top to bottom.

#include "DollTesting.h"

#include "base/Images.h"
#include "engine/app/App.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Light.h"
#include "engine/scene/Primitives.h"
#include "tests/support/Frames.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr int cell = 256;
constexpr int columns = 4;

enum class Framing { body, face, top, hand, back };

struct Sheet {
  std::string name;
  Framing framing;
  int count;
  std::function<void(DollLook&, int)> apply;
  Weapon held = Weapon::giro;
};

template <class E>
std::function<void(DollLook&, int)> choose(E DollLook::*field) {
  return [field](DollLook& look, int i) { look.*field = static_cast<E>(i); };
}

class Still : public eng::AppDelegate {
public:
  void frame(double, eng::FrameContent& content) override { content = shown; }
  eng::FrameContent shown;
};

// A light floor, a soft grey sky and one sun: nothing that competes with the doll's colours.
struct Stage {
  std::shared_ptr<eng::Scene> scene = std::make_shared<eng::Scene>();
  std::shared_ptr<eng::Node> camera = eng::Node::make();

  Stage() {
    auto sky = Images::sky(0xDCDFE6, 0xF1F1F1, 0xC9C9C9);
    scene->background = sky;
    scene->lightingEnvironment = sky;
    scene->lightingEnvironmentIntensity = 0.7f;
    auto sun = eng::Node::make();
    sun->light = eng::Light::make(eng::LightType::directional);
    sun->light->intensity = 900.0f;
    sun->light->castsShadow = true;
    sun->light->maximumShadowDistance = 10.0f;
    sun->setEulerAngles({-0.9f, 0.5f, 0.0f});
    scene->root->addChild(sun);
    auto floor = eng::makeCylinder(3.0f, 0.2f, 64);
    floor->setMaterial(Clay::mat(0xE9E4DA, 0.8f, 0.3f, 0.0f));
    auto floorNode = eng::Node::make(floor);
    floorNode->setPosition({0.0f, -0.1f, 0.0f});
    scene->root->addChild(floorNode);
    camera->camera = eng::Camera::make();
    camera->camera->fieldOfView = 30.0f;
    camera->camera->zNear = 0.1f;
    camera->camera->zFar = 30.0f;
    scene->root->addChild(camera);
  }

  void frame(const Doll& doll, Framing framing) {
    const glm::vec3 head = doll.head->worldPosition();
    switch (framing) {
      case Framing::body:
        camera->setPosition({1.8f, 1.6f, 4.6f});
        camera->lookAt({0.0f, 0.78f, 0.0f});
        break;
      case Framing::face:
        camera->setPosition(head + glm::vec3(0.35f, 0.35f, 2.5f));
        camera->lookAt(head + glm::vec3(0.0f, 0.16f, 0.0f));
        break;
      case Framing::top:
        camera->setPosition(head + glm::vec3(0.9f, 0.5f, 2.0f));
        camera->lookAt(head + glm::vec3(0.0f, 0.25f, 0.0f));
        break;
      case Framing::hand: {
        const glm::vec3 hand = doll.toolR->worldPosition();
        camera->setPosition(hand + glm::vec3(-1.2f, 0.3f, 0.9f));
        camera->lookAt(hand + glm::vec3(0.0f, 0.0f, 0.2f));
        break;
      }
      case Framing::back:
        camera->setPosition({-2.0f, 1.5f, -3.0f});
        camera->lookAt({0.0f, 0.7f, 0.0f});
        break;
    }
  }
};

void blit(const eng::Image& from, eng::Image& to, int x0, int y0) {
  for (int y = 0; y < cell && y < from.height; ++y)
    for (int x = 0; x < cell && x < from.width; ++x) std::copy_n(from.pixel(x, y), 4, to.pixel(x0 + x, y0 + y));
}

// Share of the pixels of two frames that differ clearly in some channel.
float differing(const eng::Image& a, const eng::Image& b) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = a.pixel(x, y);
      const std::uint8_t* q = b.pixel(x, y);
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - int(q[c])) > 24) {
          ++n;
          break;
        }
    }
  return float(n) / float(a.width * a.height);
}

}  // namespace

TEST(DollContactSheet, EveryStyleShowsAndDiffers) {
  // At a fixed render scale: on a busy machine the frames of a whole sheet run slow for long
  // enough that the renderer would lower it midway, and cells drawn before and after would differ.
  eng::App app(testWindow(cell, cell), 4, 1.0f);
  if (!app.ok()) GTEST_SKIP() << "no GL context: " << app.error();

  const Sheet sheets[] = {
      {"cuerpo", Framing::body, 5, choose(&DollLook::body)},
      {"cabeza", Framing::face, 5, choose(&DollLook::head)},
      {"ojos", Framing::face, 11, choose(&DollLook::eyes)},
      {"boca", Framing::face, 10, choose(&DollLook::mouth)},
      {"sombrero", Framing::top, 12, choose(&DollLook::top)},
      {"manos", Framing::hand, 9, choose(&DollLook::hands)},
      {"manos-armadas", Framing::hand, 9, choose(&DollLook::hands), Weapon::martillo},
      {"espalda", Framing::back, 7, choose(&DollLook::back)},
  };
  const std::filesystem::path folder = std::filesystem::path(DOVIDU_BINARY_DIR) / "doll-sheet";
  std::filesystem::create_directories(folder);

  Stage stage;
  Still still;
  still.shown.scene = stage.scene.get();
  still.shown.pointOfView = stage.camera.get();
  auto render = [&] {
    app.step(still);
    return app.snapshot();
  };

  for (const Sheet& sheet : sheets) {
    SCOPED_TRACE(sheet.name);
    const int rows = (sheet.count + columns - 1) / columns;
    eng::Image image(columns * cell, rows * cell);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = i % 4 == 3 ? 255 : 200;
    std::vector<eng::Image> frames;
    for (int i = 0; i < sheet.count; ++i) {
      DollLook look;
      sheet.apply(look, i);
      Doll doll(look, 1.0f);
      doll.hold(sheet.held);
      // A second of standing still settles cape, wings and tail where the game shows them.
      for (int step = 0; step < 60; ++step) doll.animateExtras(1.0f / 60.0f, 0.0f, false, false);
      stage.scene->root->addChild(doll.root);
      stage.frame(doll, sheet.framing);
      const eng::Image empty = [&] {
        doll.root->hidden = true;
        auto frame = render();
        doll.root->hidden = false;
        return frame;
      }();
      frames.push_back(render());
      doll.root->removeFromParent();
      ASSERT_EQ(frames.back().width, cell);
      EXPECT_GT(differing(frames.back(), empty), 0.05f) << "style " << i << " shows no doll";
      if (i > 0 && sheet.held == Weapon::giro) {
        EXPECT_GT(differing(frames.back(), frames.front()), 0.002f) << "style " << i << " looks like the first";
      }
      // Holding a weapon, a right hand whose only hand piece is the plain ball hides the rest.
      const auto hands = static_cast<DollLook::Hands>(i);
      if (sheet.held != Weapon::giro && (hands == DollLook::Hands::garras || hands == DollLook::Hands::martillo ||
                                         hands == DollLook::Hands::pincel || hands == DollLook::Hands::llave)) {
        EXPECT_LT(differing(frames.back(), frames.front()), 0.002f) << "style " << i << " shows its tool";
      }
      blit(frames.back(), image, (i % columns) * cell, (i / columns) * cell);
    }
    EXPECT_TRUE(eng::writePNG(image, (folder / (sheet.name + ".png")).string()));
  }
}
