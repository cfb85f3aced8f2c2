#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "tests/support/DemoScene.h"
#include "tests/support/Frames.h"

namespace {

constexpr int width = 160, height = 100;

// Multisampling itself, not the software rasteriser's edge filter, asking for more samples than
// any device makes: the frame is still drawn, with fewer samples, and one line says so.
TEST(SceneTarget, TooManySamplesFallBackWithOneLine) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  {
    eng::Window window(testWindow(width, height));
    ASSERT_TRUE(window.ok());
    eng::Renderer renderer(1024, false);
    DemoScene demo = DemoScene::build({});
    testing::internal::CaptureStdout();
    renderer.render(*demo.scene, demo.camera.get(), width, height, nullptr);
    renderer.render(*demo.scene, demo.camera.get(), width, height, nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("no se pudo crear la imagen con 1024 muestras por píxel: se dibuja ", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    EXPECT_LT(renderer.samples(), 1024);
    const eng::Image image = renderer.snapshot();
    EXPECT_GT(luminance(pixelAt(image, {width / 2.0f, 2.0f})), 60.0f);  // the sky, not black
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
