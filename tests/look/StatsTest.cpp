/*
 * Checks the frame statistics as text, from numbers set by hand, and as pixels, by drawing the
 * demo scene with and without the statistics line and comparing the top left corner of the two
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/render/PngWriter.h"
#include "tests/support/DemoScene.h"
#include "tests/support/Frames.h"

namespace {

TEST(Stats, TextNamesFrameTimeDrawCallsAndTriangles) {
  eng::FrameStats s;
  s.frameSeconds = 0.01234;
  s.drawCalls = 43;
  s.triangles = 15817;
  EXPECT_EQ(s.text(), "12.3 ms · 43 llamadas · 15817 triángulos");
}

TEST(Stats, TheStatisticsLineIsDrawnInTheTopLeftCorner) {
  DemoScene demo = DemoScene::build({});
  eng::FrameContent content;
  content.scene = demo.scene.get();
  content.pointOfView = demo.camera.get();
  eng::FrameStats stats;
  const eng::Image plain = renderFrame(content, 640, 400, true, &stats);
  EXPECT_GT(stats.drawCalls, 20);
  EXPECT_GT(stats.triangles, 10000u);
  content.showsStatistics = true;
  const eng::Image shown = renderFrame(content, 640, 400);
  eng::writePNG(shown, DOVIDU_BINARY_DIR "/demo-stats.png");
  int dark = 0, white = 0;
  for (int y = 8; y < 28; ++y)
    for (int x = 8; x < 200; ++x) {
      const float l = luminance(pixelAt(shown, {float(x), float(y)}, 0));
      const float before = luminance(pixelAt(plain, {float(x), float(y)}, 0));
      // Darkness is measured against the plain frame, so scenery that is dark anyway does not
      // count. Of the 20 × 192 = 3840 pixels looked at, more than 1000 must darken.
      if (l < before - 40.0f) ++dark;
      if (l > 230.0f) ++white;
    }
  EXPECT_GT(dark, 1000);
  EXPECT_GT(white, 50);
}

}  // namespace
