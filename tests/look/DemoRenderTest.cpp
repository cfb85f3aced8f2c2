/*
 * Renders the demo scene and judges it by colour and brightness at chosen world points, projected
 * to pixels. The fixture draws one reference image with every feature on and keeps the scene that
 * came with it, whose camera and marked points serve all the tests. Each switch case then draws
 * the scene again with one feature off and compares the same spot in both images. The limits are
 * margins, not exact colours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PngWriter.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "tests/support/DemoScene.h"
#include "tests/support/Frames.h"

namespace {

// Rendering and projecting must use the same size, or the projected points would land on the wrong
// pixels.
constexpr int width = 640, height = 400;

// Scaled to 0..255 so that theme colours can be compared with pixel values.
glm::vec3 rgb(std::uint32_t c) { return glm::vec3(eng::srgb(c)) * 255.0f; }

// The largest channel difference, so a limit on it holds for red, green and blue alike: (10, 200,
// 30) against (14, 190, 30) gives 10.
float maxDifference(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::abs(a - b);
  return std::max({d.r, d.g, d.b});
}

// The demo with every feature on, drawn once for the whole suite; the switch cases compare
// against it.
class DemoRender : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // This call also fills in demo, which at() and the tests need for projecting.
    full = new eng::Image(renderDemo({}, width, height, &demo));
    eng::writePNG(*full, DOVIDU_BINARY_DIR "/demo.png");
  }
  static void TearDownTestSuite() {
    delete full;
    full = nullptr;
  }
  // Projects with the reference scene's camera whichever image is given, so the image must show
  // the same view at the same size.
  static glm::vec3 at(const eng::Image& image, glm::vec3 world, int radius = 1) {
    return pixelAt(image, demo.project(world, width, height), radius);
  }
  static inline eng::Image* full = nullptr;
  static inline DemoScene demo;
};

TEST_F(DemoRender, SkyIsBluerAtTheTopThanAtTheHorizon) {
  ASSERT_FALSE(full->empty());
  // A point far ahead at the camera's own height falls on the horizon line.
  const glm::vec2 horizonPixel =
      demo.project(demo.camera->worldPosition() + glm::vec3(0.0f, 0.0f, -1000.0f), width, height);
  const glm::vec3 horizon = pixelAt(*full, horizonPixel);
  const glm::vec3 top = pixelAt(*full, {width / 2.0f, 2.0f});
  EXPECT_LT(maxDifference(horizon, rgb(demo.theme.skyHorizon)), 16.0f);
  EXPECT_GT(top.b - top.r, horizon.b - horizon.r + 8.0f);
  EXPECT_LT(top.r, horizon.r);
}

TEST_F(DemoRender, FarEndFadesIntoTheHorizonColour) {
  const glm::vec3 nearRed = at(*full, demo.nearBox);
  const glm::vec3 farRed = at(*full, demo.farBox);
  // The near box must be clearly red, which shows that the fade grows with distance and does not
  // wash out the whole view.
  EXPECT_GT(nearRed.r - nearRed.g, 80.0f);
  EXPECT_LT(maxDifference(farRed, rgb(demo.theme.skyHorizon)), 24.0f);
}

TEST_F(DemoRender, ShadowedGroundIsDarkerThanLitGround) {
  EXPECT_LT(luminance(at(*full, demo.shadowed, 2)), 0.96f * luminance(at(*full, demo.lit, 2)));
}

// Pixels around the card that are neither card nor sky: its anti-aliased edges.
int edgePixels(const eng::Image& image, const DemoScene& d) {
  const glm::vec2 c = d.project(d.slab, width, height);
  int count = 0;
  // The window is 91 by 49 pixels around the card's centre.
  for (int y = int(c.y) - 24; y <= int(c.y) + 24; ++y)
    for (int x = int(c.x) - 45; x <= int(c.x) + 45; ++x) {
      const float l = luminance(pixelAt(image, {float(x), float(y)}, 0));
      if (l > 40.0f && l < 180.0f) ++count;
    }
  return count;
}

// The standard deviation of brightness in a square: half the pixels at 90 and half at 110 give a
// mean of 100, a mean square of 10100 and a spread of 10.
float spread(const eng::Image& image, glm::vec2 centre, int radius) {
  float sum = 0.0f, sum2 = 0.0f;
  int n = 0;
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x) {
      const float l = luminance(pixelAt(image, centre + glm::vec2(x, y), 0));
      sum += l;
      sum2 += l * l;
      ++n;
    }
  const float mean = sum / float(n);
  // On an even patch rounding can push the difference slightly below zero, and the root would then
  // be NaN.
  return std::sqrt(std::max(0.0f, sum2 / float(n) - mean * mean));
}

TEST_F(DemoRender, EachSwitchTurnsItsFeatureOff) {
  {
    SCOPED_TRACE("no shadows: the platform's shadow is gone");
    eng::RenderSwitches s;
    s.shadows = false;
    const eng::Image image = renderDemo(s, width, height);
    eng::writePNG(image, DOVIDU_BINARY_DIR "/demo-noshadow.png");
    // The first check compares two spots within this image, the second the same spot with the
    // reference.
    EXPECT_GT(luminance(at(image, demo.shadowed, 2)), 0.98f * luminance(at(image, demo.lit, 2)));
    EXPECT_GT(luminance(at(image, demo.shadowed, 2)), luminance(at(*full, demo.shadowed, 2)) + 4.0f);
  }
  {
    SCOPED_TRACE("no HDR: the glowing ball does not bloom");
    eng::RenderSwitches s;
    s.hdr = false;
    const eng::Image image = renderDemo(s, width, height);
    eng::writePNG(image, DOVIDU_BINARY_DIR "/demo-nohdr.png");
    const glm::vec2 c = demo.project(demo.glow, width, height);
    const glm::vec2 edge = demo.project(demo.glow + glm::vec3(demo.glowRadius, 0.0f, 0.0f), width, height);
    // Half a radius outside the ball: if its edge is 20 pixels from the centre, the probe is at
    // 30, where the ball itself does not reach and its glow does.
    const glm::vec2 halo = c + (edge - c) * 1.5f;
    EXPECT_LT(luminance(pixelAt(image, halo)), luminance(pixelAt(*full, halo)) - 3.0f);
  }
  {
    SCOPED_TRACE("no SSAO: a box's face is not darkened where it meets the ground");
    eng::RenderSwitches s;
    s.ambientOcclusion = false;
    const eng::Image image = renderDemo(s, width, height);
    eng::writePNG(image, DOVIDU_BINARY_DIR "/demo-nossao.png");
    EXPECT_GT(luminance(at(image, demo.contact)), luminance(at(*full, demo.contact)) + 3.0f);
  }
  {
    SCOPED_TRACE("no multisampling: hard edges");
    eng::RenderSwitches s;
    s.multisampling = false;
    const eng::Image image = renderDemo(s, width, height);
    eng::writePNG(image, DOVIDU_BINARY_DIR "/demo-nomultisampling.png");
    EXPECT_LT(edgePixels(image, demo) * 2, edgePixels(*full, demo));
  }
  {
    SCOPED_TRACE("no clay hook: smooth, even surfaces");
    // A scene of its own, as the materials are edited below and demo must stay as it was.
    DemoScene plain = DemoScene::build({});
    std::vector<eng::Node*> stack{plain.scene->root.get()};
    while (!stack.empty()) {
      eng::Node* n = stack.back();
      stack.pop_back();
      if (n->geometry) {
        // Geometry and materials are copied before the hook is cleared, so the edit does not reach
        // other holders of the originals.
        n->geometry = n->geometry->copy();
        for (auto& m : n->geometry->materials) {
          m = m->copy();
          m->surfaceHook.clear();
        }
      }
      for (const auto& child : n->children()) stack.push_back(child.get());
    }
    eng::FrameContent content;
    // The frame content takes raw pointers, so plain has to live until renderFrame returns.
    content.scene = plain.scene.get();
    content.pointOfView = plain.camera.get();
    const eng::Image image = renderFrame(content, width, height);
    eng::writePNG(image, DOVIDU_BINARY_DIR "/demo-noclay.png");
    const glm::vec2 face = demo.project(demo.clayFace, width, height);
    EXPECT_LT(spread(image, face, 10) * 2.0f, spread(*full, face, 10));
  }
}

}  // namespace
