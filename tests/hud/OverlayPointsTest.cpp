/*
 * Checks how a drawable's size in pixels becomes a scale and a size in overlay points, over a
 * table of window shapes and then applied to a scene.
 */
#include "hud/OverlayPoints.h"

#include <gtest/gtest.h>

#include "engine/overlay/OverlayScene.h"

TEST(OverlayPoints, OnePointIsTheSmallerOfWOver1280AndHOver800) {
  struct Case {
    glm::dvec2 drawable;
    double pixels;
    glm::dvec2 size;
  } cases[] = {
      {{1280, 800}, 1.0, {1280, 800}},
      {{800, 500}, 0.625, {1280, 800}},
      {{2560, 1600}, 2.0, {1280, 800}},
      {{1024, 768}, 0.8, {1280, 960}},           // taller: more points up
      {{2560, 1080}, 1.35, {2560 / 1.35, 800}},  // wider: more points across
      {{0, 0}, 1.0, {0, 0}},                     // a window shrunk to nothing
  };
  for (const Case& c : cases) {
    // For 1024 by 768, 1024 / 1280 = 0.8 is less than 768 / 800 = 0.96, so the width decides and
    // the height becomes 768 / 0.8 = 960 points.
    const OverlayPoints p = OverlayPoints::of(c.drawable);
    EXPECT_DOUBLE_EQ(p.pixels, c.pixels) << c.drawable.x << "x" << c.drawable.y;
    EXPECT_DOUBLE_EQ(p.size.x, c.size.x) << c.drawable.x << "x" << c.drawable.y;
    EXPECT_DOUBLE_EQ(p.size.y, c.size.y) << c.drawable.x << "x" << c.drawable.y;
  }
  auto scene = eng::OverlayScene::make({1, 1});
  OverlayPoints::of({2560, 1600}).apply(*scene);
  EXPECT_EQ(scene->size(), glm::dvec2(1280, 800));
  EXPECT_EQ(scene->pixelScale(), 2.0);
}
