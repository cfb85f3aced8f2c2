/*
 * Checks the shapes and images that are built in code: chamfered boxes, star and heart outlines,
 * centred text, the soft blob and the sky gradient. The outlines are examined as path elements or
 * flattened points, the text through its bounding box in the world, and the images pixel by pixel.
 * Most expected values follow from plain geometry, with tolerances where curves or gradients are
 * sampled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Images.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Node.h"

TEST(Geo, BoxClampsChamferToAShareOfTheSmallestSide) {
  // The request of 1.0 is cut to 0.49 of the smallest side: 0.49 * 0.4 = 0.196.
  EXPECT_NEAR(Geo::box({2.0f, 0.4f, 2.0f}, 1.0f)->params.chamferRadius, 0.196f, 1e-6f);
  EXPECT_FLOAT_EQ(Geo::box({1.0f, 1.0f, 1.0f}, 0.1f)->params.chamferRadius, 0.1f);
  // The chamfer is cut into the box, so the outer size stays as asked.
  EXPECT_EQ(Geo::box({1.0f, 2.0f, 3.0f}, 0.1f)->mesh->bounds.size(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(Geo, StarCornersAlternateFromStraightUp) {
  const auto p = Geo::starPath(5, 1.0, 0.5);
  const auto& e = p.elements();
  ASSERT_EQ(e.size(), 11u);  // move, nine lines, close
  EXPECT_EQ(e[0].verb, eng::Path2D::Verb::move);
  EXPECT_NEAR(e[0].points[0].x, 0.0, 1e-12);
  EXPECT_NEAR(e[0].points[0].y, 1.0, 1e-12);
  const glm::dvec2 second = e[1].points[0];
  EXPECT_NEAR(glm::length(second), 0.5, 1e-12);
  // Ten corners lie 36 degrees apart, so the one after the tip at 90 is at 126, on the inner
  // radius.
  EXPECT_NEAR(std::atan2(second.y, second.x) * 180.0 / std::numbers::pi, 126.0, 1e-9);
  EXPECT_EQ(e.back().verb, eng::Path2D::Verb::close);
  EXPECT_TRUE(Geo::starPath(0, 1.0, 0.5).empty());
}

TEST(Geo, HeartIsClosedAtItsPointAndMirrorSymmetric) {
  const auto p = Geo::heartPath(1.0);
  const auto lines = p.flatten(0.001);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].closed);
  EXPECT_EQ(lines[0].points.front(), glm::dvec2(0.0, -0.5));
  EXPECT_EQ(p.currentPoint(), glm::dvec2(0.0, -0.5));
  // Every point has its mirror image on the outline.
  for (const auto& q : lines[0].points) {
    double best = 1e9;
    // Each point is reflected across x = 0 and matched with the nearest outline point, since the
    // two halves run in opposite directions and indexes do not pair up.
    for (const auto& r : lines[0].points) best = std::min(best, glm::length(r - glm::dvec2(-q.x, q.y)));
    EXPECT_LT(best, 1e-9);
  }
  const auto b = p.controlBounds();
  EXPECT_NEAR(b.origin.x, -0.5, 1e-12);
  EXPECT_NEAR(b.size.x, 1.0, 1e-12);
  double top = -1.0;
  for (const auto& q : lines[0].points) top = std::max(top, q.y);
  EXPECT_NEAR(top, 0.44, 0.01);  // the lobes
}

TEST(Geo, ClayTextIsCentredByItsPivot) {
  // A long line, a narrow mark and letters with descenders have very different boxes, so centring
  // on the baseline or on the advance width would show.
  for (const char* text : {"ISLA DOVIDUINA", "!", "gy"}) {
    SCOPED_TRACE(text);
    auto node = clayText(text, 1.7, 0.5, 0xFFFFFF);
    const eng::Bounds b = node->worldBoundingBox();
    ASSERT_FALSE(b.empty());
    EXPECT_NEAR(b.center().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.center().y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.center().z, 0.0f, 1e-4f);
    // Strokes thinner than two chamfers end in a rounded ridge a little below full depth.
    EXPECT_LE(b.size().z, 0.5f + 1e-5f);
    EXPECT_GT(b.size().z, 0.45f);
    // Equal pointers prove that the text uses the cached material with bump 0.6.
    EXPECT_EQ(node->geometry->firstMaterial(), Clay::mat(0xFFFFFF, 0.5f, 0.6f, 0.0f));
  }
  // One point is one unit: capitals of size 1.7 stand about 1.2 high.
  const auto size = clayText("ISLA", 1.7, 0.5, 0xFFFFFF)->worldBoundingBox().size();
  EXPECT_GT(size.y, 0.9f);
  EXPECT_LT(size.y, 1.7f);
}

TEST(Images, BlobAlphaFallsFromCentreToRim) {
  const auto& blob = Images::blob();
  ASSERT_EQ(blob->width, 128);
  ASSERT_EQ(blob->height, 128);
  EXPECT_EQ(Images::blob(), blob);  // made once
  auto alphaAt = [&](int x, int y) { return blob->pixel(x, y)[3] / 255.0; };
  EXPECT_NEAR(alphaAt(64, 64), 0.85, 0.02);
  // The blob's radius is 64 pixels, and 35 / 64 is about 0.547.
  EXPECT_NEAR(alphaAt(64 + 35, 64), 0.5, 0.03);  // 0.55 of the radius
  EXPECT_LT(alphaAt(127, 64), 0.03);
  EXPECT_EQ(alphaAt(0, 0), 0.0);
  EXPECT_EQ(blob->pixel(64, 64)[0], 0);  // black, premultiplied
}

TEST(Images, SkyRunsTopToBottomAndIsUniformForEqualColours) {
  const auto sky = Images::sky(0xFF0000, 0x00FF00, 0x0000FF);
  ASSERT_EQ(sky->width, 512);
  ASSERT_EQ(sky->height, 256);
  // The rows at 0, 128 and 255 are close to the three given colours; the limits leave room for a
  // little blending.
  EXPECT_GT(sky->pixel(10, 0)[0], 240);
  EXPECT_GT(sky->pixel(10, 128)[1], 250);
  EXPECT_GT(sky->pixel(10, 255)[2], 240);
  const auto flat = Images::sky(0x336699, 0x336699, 0x336699);
  for (int y = 0; y < 256; y += 5) {
    for (int x = 0; x < 512; x += 37) {
      // Equal stops must not drift through rounding, so the bytes are compared exactly.
      const auto* p = flat->pixel(x, y);
      EXPECT_EQ(p[0], 0x33);
      EXPECT_EQ(p[1], 0x66);
      EXPECT_EQ(p[2], 0x99);
      EXPECT_EQ(p[3], 0xFF);
    }
  }
}
