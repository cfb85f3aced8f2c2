/*
 * Checks how paths flatten into polylines, using shapes whose exact geometry is known, so the
 * expected values come from circle formulas and not from stored points. The first test covers
 * flatness and closed outlines; the second covers arc direction, corner radii and subpaths that
 * draw nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/draw/Path2D.h"

using eng::Path2D;

TEST(Path2D, FlatteningStaysWithinFlatnessOfTheCurve) {
  // The rectangle is origin and size, so this is a circle of radius 2 about (0, 0) and a point's
  // length is its radius.
  const auto oval = Path2D::oval({{-2.0, -2.0}, {4.0, 4.0}});
  for (double flatness : {0.6, 0.02, 0.001}) {
    SCOPED_TRACE(flatness);
    const auto lines = oval.flatten(flatness);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].closed);
    const auto& pts = lines[0].points;
    EXPECT_GE(pts.size(), 4u);
    for (std::size_t i = 0; i < pts.size(); ++i) {
      // The modulo pairs the last point with the first, so the closing edge is measured too.
      const glm::dvec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      EXPECT_NEAR(glm::length(a), 2.0, 2e-3);  // the cubic circle is 0.03 % out
      // On a circle a chord strays furthest at its midpoint.
      const double sagitta = 2.0 - glm::length((a + b) * 0.5);
      EXPECT_LE(sagitta, flatness + 1e-3);
    }
  }
  // Finer flatness, more points; lines are kept as they are.
  EXPECT_LT(oval.flatten(0.1)[0].points.size(), oval.flatten(0.01)[0].points.size());
  Path2D tri;
  tri.moveTo({0, 0});
  tri.lineTo({1, 0});
  tri.lineTo({0, 1});
  tri.lineTo({0, 0});
  tri.close();
  EXPECT_EQ(tri.flatten(0.5)[0].points.size(), 3u);  // the repeated start is dropped
}

TEST(Path2D, ArcsRoundedRectsAndOpenSubpaths) {
  Path2D arc;
  arc.addArc({1.0, 1.0}, 2.0, 0.0, std::numbers::pi);
  const auto a = arc.flatten(0.001);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_FALSE(a[0].closed);
  EXPECT_NEAR(a[0].points.front().x, 3.0, 1e-9);
  EXPECT_NEAR(a[0].points.back().x, -1.0, 1e-9);
  for (const auto& p : a[0].points) EXPECT_GE(p.y, 1.0 - 1e-9);  // counter-clockwise: over the top
  Path2D cw;
  // Clockwise from the top to the right keeps x at or above 0; the other way round would pass
  // through x = -1.
  cw.addArc({0.0, 0.0}, 1.0, std::numbers::pi / 2.0, 0.0, true);
  const auto quarter = cw.flatten(0.001);
  for (const auto& p : quarter[0].points) EXPECT_GE(p.x, -1e-9);

  const auto rr = Path2D::roundedRect({{0.0, 0.0}, {4.0, 2.0}}, 5.0, 5.0);  // radii clamp to half the sides
  const auto b = rr.controlBounds();
  EXPECT_EQ(b.origin, glm::dvec2(0.0, 0.0));
  EXPECT_EQ(b.size, glm::dvec2(4.0, 2.0));
  EXPECT_TRUE(rr.flatten(0.01)[0].closed);

  Path2D lone;
  lone.moveTo({5, 5});  // a move alone draws nothing
  lone.moveTo({0, 0});
  lone.lineTo({1, 1});
  EXPECT_EQ(lone.flatten(0.1).size(), 1u);
  EXPECT_TRUE(Path2D().flatten(0.1).empty());
}
