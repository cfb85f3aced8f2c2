// The HUD drawn by the real renderer over the demo scene, headless.
#include <gtest/gtest.h>

#include "engine/render/PngWriter.h"
#include "hud/HUD.h"
#include "tests/support/Frames.h"

#include "tests/support/DemoScene.h"
#include "tests/support/Frames.h"

namespace {

// The widgets of a busy moment in a world.
void fill(HUD& hud, VoiceStyle style) {
  hud.setStats(27, "2/4", 2);
  hud.setStars(3, 30);
  hud.setWeapons({Weapon::giro, Weapon::martillo}, Weapon::martillo, style);
  hud.setTimer(4.2f);
  hud.showBanner("Pradera Soleada", "Rescatá a tus amigos");
  hud.popMessage("¡Encontraste el 🔨!", 0x80ED99);
  for (int i = 0; i < 30; ++i) hud.scene->update(1.0 / 60.0);
}

glm::vec3 rgb(std::uint32_t c) { return glm::vec3((c >> 16) & 0xFFu, (c >> 8) & 0xFFu, c & 0xFFu); }

// A point of the overlay (origin bottom left) as a pixel of the frame (origin top left).
glm::vec2 pixelOf(glm::dvec2 point, double height) { return {float(point.x), float(height - point.y)}; }

}  // namespace

TEST(HUDOverDemo, CountersWeaponsMessageAndBannerOverTheScene) {
  for (const auto& [size, style] :
       {std::pair{glm::ivec2(1280, 800), VoiceStyle::ps}, std::pair{glm::ivec2(800, 500), VoiceStyle::xbox}}) {
    DemoScene demo = DemoScene::build({});
    eng::FrameContent content;
    content.scene = demo.scene.get();
    content.pointOfView = demo.camera.get();
    const eng::Image plain = renderFrame(content, size.x, size.y);
    if (plain.empty()) GTEST_SKIP() << "no GL context here";

    HUD hud;
    hud.scene->setSize(glm::dvec2(size));
    fill(hud, style);
    content.overlay = &hud.scene->drawList();
    const eng::Image frame = renderFrame(content, size.x, size.y);
    ASSERT_EQ(frame.width, size.x);
    const std::string name = "hud-demo-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
    EXPECT_TRUE(eng::writePNG(frame, DOVIDU_BINARY_DIR "/" + name));

    const double w = size.x, h = size.y;
    auto near = [&](glm::dvec2 point, std::uint32_t colour) {
      const glm::vec3 d = glm::abs(pixelAt(frame, pixelOf(point, h), 1) - rgb(colour));
      return std::max({d.r, d.g, d.b}) < 6.0f;
    };
    EXPECT_TRUE(near({46 + 10, h - 44}, 0xFFC12E)) << name;        // the coin disc beside its star
    EXPECT_TRUE(near({46, h - 92 - 12}, 0xFF7A2F)) << name;        // the friend's face under its eyes
    EXPECT_TRUE(near({w - 100 + 30, 82 - 10}, 0xE63946)) << name;  // the hammer's disc
    EXPECT_TRUE(near({w - 96, h - 46 + 6}, 0xFF3D5A)) << name;     // the second heart, the last full one
    // Where the overlay has nothing, the scene shows through untouched.
    const glm::vec2 open = pixelOf({w * 0.5, h * 0.45}, h);
    const glm::vec3 d = glm::abs(pixelAt(frame, open, 1) - pixelAt(plain, open, 1));
    EXPECT_LT(std::max({d.r, d.g, d.b}), 2.0f) << name;
  }
}
