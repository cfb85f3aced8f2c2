/*
 * Builds solids from outlines and glyphs and measures their meshes: no open or overused edges,
 * faces that agree with their normals, and a positive volume. The area seen from the front or back
 * is compared with that of the flat outline, which ties caps and chamfers to the shape they came
 * from. Rounded shapes carry a second, coarser mesh that goes through the same checks and is then
 * compared with the fine one.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/scene/Extrusion.h"
#include "engine/scene/TextGeometry.h"
#include "tests/scene/MeshChecks.h"

namespace {

eng::Path2D star() {
  eng::Path2D p;
  for (int k = 0; k < 10; ++k) {
    const double a = std::numbers::pi / 2.0 + k * std::numbers::pi / 5.0;
    const double r = k % 2 ? 0.5 : 1.0;
    if (k == 0)
      p.moveTo({r * std::cos(a), r * std::sin(a)});
    else
      p.lineTo({r * std::cos(a), r * std::sin(a)});
  }
  p.close();
  return p;
}

// An open curve from (0, 1) to (1, 0), close to a quarter circle; it serves as the chamfer's
// cross-section.
eng::Path2D quarterRound() {
  eng::Path2D p;
  p.moveTo({0.0, 1.0});
  p.cubicTo({0.55, 1.0}, {1.0, 0.55}, {1.0, 0.0});
  return p;
}

// Ten triangles from the centre, each with sides 1 and 0.5 and 36 degrees between them, about
// 1.469 in all.
double starArea() { return 10.0 * 0.5 * 1.0 * 0.5 * std::sin(std::numbers::pi / 5.0); }

}  // namespace

TEST(Extrusion, ClosedOutwardAndCapsCoverTheOutline) {
  const auto profile = quarterRound();
  // The cases run from a sharp edge through a straight and a rounded chamfer to two limits: 0.1 on
  // a depth of 0.2, where front and back chamfers meet, and 5.0, far more than the depth can hold.
  struct Case {
    float depth, chamfer;
    const eng::Path2D* profile;
  } cases[] = {{0.4f, 0.0f, nullptr},
               {0.4f, 0.1f, nullptr},
               {0.4f, 0.1f, &profile},
               {0.2f, 0.1f, &profile},
               {0.4f, 5.0f, &profile}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << " chamfer " << c.chamfer);
    auto g = eng::makeShape(star(), c.depth, c.chamfer, c.profile);
    // A rounded edge also comes coarse, as sound a solid as the fine one.
    const bool rounded = c.profile && c.chamfer > 0.0f;
    ASSERT_EQ(g->coarse != nullptr, rounded);
    for (const eng::Mesh* mesh : {g->mesh.get(), g->coarse.get()}) {
      if (!mesh) continue;
      SCOPED_TRACE(mesh == g->mesh.get() ? "fine" : "coarse");
      const auto& m = *mesh;
      const auto closure = meshcheck::closure(m);
      EXPECT_EQ(closure.openEdges, 0);
      EXPECT_EQ(closure.overusedEdges, 0);
      EXPECT_GT(closure.signedVolume, 0.0);
      EXPECT_EQ(meshcheck::facesAgainstNormals(m), 0);
      double front = meshcheck::projectedArea(m, 0), back = meshcheck::projectedArea(m, 1);
      // With chamfers the caps shrink, and elements 3 and 4 hold the front and back slopes that
      // fill the rest of the outline. Back areas are negative because those faces look the other
      // way.
      if (m.elements.size() == 5) {
        front += meshcheck::projectedArea(m, 3);
        back += meshcheck::projectedArea(m, 4);
      }
      EXPECT_NEAR(front, starArea(), 1e-3);
      EXPECT_NEAR(back, -starArea(), 1e-3);
      // The solid is centred on z = 0, so a depth of 0.4 spans -0.2 to 0.2, even with the chamfer
      // of 5.0.
      EXPECT_NEAR(m.bounds.min.z, -c.depth / 2.0f, 1e-5f);
      EXPECT_NEAR(m.bounds.max.z, c.depth / 2.0f, 1e-5f);
    }
    if (rounded) {
      EXPECT_EQ(g->coarse->elements.size(), g->mesh->elements.size());
      EXPECT_LT(g->coarse->triangleCount(), g->mesh->triangleCount() * 3 / 4);
      // Cutting the round more coarsely pulls the edge in, by no more than the error said.
      EXPECT_GT(g->coarseError, 0.0f);
      EXPECT_LE(g->coarseError, 0.1f * c.chamfer);
      // Compares x and y only; the depth was already checked for both meshes.
      const auto in = [&](glm::vec3 v) { return v.x <= 1e-5f && v.y <= 1e-5f; };
      // First the coarse box must lie inside the fine one, then its far sides may fall short by at
      // most coarseError.
      EXPECT_TRUE(in(g->coarse->bounds.max - g->mesh->bounds.max) && in(g->mesh->bounds.min - g->coarse->bounds.min));
      EXPECT_TRUE(in(g->mesh->bounds.max - g->coarse->bounds.max - glm::vec3(g->coarseError)));
    }
  }
}

TEST(Extrusion, GlyphsWithHolesAreWatertight) {
  const auto profile = quarterRound();
  for (const char* text : {"o", "B", "8", "ISLA"}) {
    SCOPED_TRACE(text);
    eng::FontSpec font;
    font.size = 1.0;
    for (float chamfer : {0.0f, 0.3f * 0.35f}) {
      SCOPED_TRACE(chamfer);
      auto g = eng::makeText(text, font, 0.3f, 0.02, chamfer, &profile);
      const auto& m = *g->mesh;
      ASSERT_FALSE(m.positions.empty());
      const auto closure = meshcheck::closure(m);
      EXPECT_EQ(closure.openEdges, 0);
      EXPECT_EQ(closure.overusedEdges, 0);
      EXPECT_GT(closure.signedVolume, 0.0);
      EXPECT_EQ(meshcheck::facesAgainstNormals(m), 0);
      // The caps (and chamfers seen from the front) cover the outline, holes left open.
      auto outline = eng::textOutline(text, font);
      double area = 0.0;
      // Sums the signed area of each contour, with the modulo joining the last point to the first.
      // Holes run against the outer contour, so they subtract themselves: an "o" gives the outer
      // area less the inner. The overall sign depends on the winding, hence the abs below.
      for (const auto& line : outline.flatten(0.02)) {
        const auto& p = line.points;
        for (std::size_t i = 0; i < p.size(); ++i) {
          const auto& a = p[i];
          const auto& b = p[(i + 1) % p.size()];
          area += 0.5 * (a.x * b.y - b.x * a.y);
        }
      }
      double front = meshcheck::projectedArea(m, 0);
      if (m.elements.size() == 5) front += meshcheck::projectedArea(m, 3);
      // The tolerance is 0.2 percent of the area, so that it suits small and large texts alike.
      EXPECT_NEAR(front, std::abs(area), 2e-3 * std::abs(area));
    }
  }
}

// A NaN coordinate or an empty path still gives a geometry with a mesh, which callers can read
// without a null check; it just has no triangles and empty bounds.
TEST(Extrusion, UnusablePointsAndEmptyOutlinesGiveNoTriangles) {
  eng::Path2D bad;
  bad.moveTo({0.0, 0.0});
  bad.lineTo({std::nan(""), 1.0});
  bad.lineTo({1.0, 1.0});
  bad.close();
  EXPECT_EQ(eng::makeShape(bad, 1.0f, 0.1f)->mesh->triangleCount(), 0u);
  EXPECT_EQ(eng::makeShape(eng::Path2D(), 1.0f)->mesh->triangleCount(), 0u);
  EXPECT_TRUE(eng::makeShape(eng::Path2D(), 1.0f)->bounds().empty());
}
