#include <gtest/gtest.h>

#include "base/Clay.h"
#include "engine/scene/Primitives.h"
#include "tests/support/Frames.h"

namespace {

// A mid-grey unlit scene under a test overlay: one premultiplied half-transparent red quad
// over the top left 100 × 50 points, at quad alpha 0.5.
TEST(OverlayComposite, QuadsBlendOverTheFrameInSRGBWithPremultipliedAlpha) {
  constexpr int width = 320, height = 200;
  eng::Scene scene;
  scene.backgroundColor = {0.5f, 0.5f, 0.5f, 1.0f};

  auto image = std::make_shared<eng::Image>(2, 2);
  for (int i = 0; i < 4; ++i) {
    std::uint8_t* p = image->rgba.data() + i * 4;
    p[0] = 128;  // red at alpha 128, premultiplied
    p[3] = 128;
  }
  eng::OverlayDrawList overlay;
  overlay.width = width;
  overlay.height = height;
  eng::OverlayQuad quad;
  quad.image = image;
  // Unit square onto x 0-100, y 150-200 points (origin bottom left): the frame's top left.
  quad.transform = glm::dmat3(100.0, 0.0, 0.0, 0.0, 50.0, 0.0, 0.0, 150.0, 1.0);
  quad.alpha = 0.5f;
  overlay.quads.push_back(quad);

  eng::FrameContent content;
  content.scene = &scene;
  content.overlay = &overlay;
  const eng::Image frame = renderFrame(content, width, height, false);
  ASSERT_FALSE(frame.empty());

  const glm::vec3 outside = pixelAt(frame, {200.0f, 100.0f});
  EXPECT_NEAR(outside.r, 128.0f, 1.5f);  // the clear colour is taken as sRGB
  // In sRGB values: source × quad alpha + destination × (1 - source alpha × quad alpha).
  const float a = 128.0f / 255.0f * 0.5f;
  const glm::vec3 inside = pixelAt(frame, {50.0f, 25.0f});
  EXPECT_NEAR(inside.r, 128.0f * 0.5f + outside.r * (1.0f - a), 2.0f);
  EXPECT_NEAR(inside.g, outside.g * (1.0f - a), 2.0f);
  EXPECT_NEAR(pixelAt(frame, {50.0f, 75.0f}).r, outside.r, 1.5f);  // below the quad
}

}  // namespace
