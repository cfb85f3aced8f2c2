/*
 * Builds the primitive shapes and tests their meshes as geometry: whether the surface closes,
 * which way it faces, how large it is and how near a coarse version stays to the true shape. The
 * mesh checks do most of the measuring, and the tests supply parameters with the results expected
 * from them. The later tests cover clamped parameters, custom meshes with bad indices, and what a
 * copy shares with its original.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "engine/scene/Primitives.h"
#include "tests/scene/MeshChecks.h"

namespace {

struct Solid {
  const char* name;
  std::function<std::shared_ptr<eng::Geometry>()> make;
  glm::vec3 min, max;
};

}  // namespace

// Every closed primitive is watertight, wound outwards, with normals that agree, and fills the
// box its parameters describe.
TEST(Primitives, ClosedSolidsAreWatertightAndSizedByTheirParameters) {
  // Some rows go past what a shape can hold: a chamfer of 9 must still stay inside the unit cube,
  // and a capsule 0.2 tall with radius 0.3 comes out 0.6 tall, the height of its two round ends.
  // Segment counts are multiples of four, so a ring that starts on an axis reaches its full radius
  // along both x and z.
  const Solid solids[] = {
      {"box", [] { return eng::makeBox(2.0f, 0.4f, 1.0f, 0.0f); }, {-1.0f, -0.2f, -0.5f}, {1.0f, 0.2f, 0.5f}},
      {"chamfered box",
       [] { return eng::makeBox(2.0f, 0.4f, 1.0f, 0.15f); },
       {-1.0f, -0.2f, -0.5f},
       {1.0f, 0.2f, 0.5f}},
      {"cube of full chamfer",
       [] { return eng::makeBox(1.0f, 1.0f, 1.0f, 9.0f); },
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f}},
      {"sphere", [] { return eng::makeSphere(0.5f, 24); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"cylinder", [] { return eng::makeCylinder(0.5f, 2.0f, 16); }, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"cone", [] { return eng::makeCone(0.0f, 1.0f, 2.0f, 16); }, {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}},
      {"frustum", [] { return eng::makeCone(0.2f, 1.0f, 2.0f, 16); }, {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}},
      {"four-sided cone", [] { return eng::makeCone(0.0f, 1.0f, 1.0f, 4); }, {-1.0f, -0.5f, -1.0f}, {1.0f, 0.5f, 1.0f}},
      {"capsule", [] { return eng::makeCapsule(0.3f, 1.6f, 16); }, {-0.3f, -0.8f, -0.3f}, {0.3f, 0.8f, 0.3f}},
      {"short capsule", [] { return eng::makeCapsule(0.3f, 0.2f, 16); }, {-0.3f, -0.3f, -0.3f}, {0.3f, 0.3f, 0.3f}},
      {"torus", [] { return eng::makeTorus(1.0f, 0.25f, 24, 12); }, {-1.25f, -0.25f, -1.25f}, {1.25f, 0.25f, 1.25f}},
      {"tube", [] { return eng::makeTube(0.4f, 0.5f, 1.0f, 16); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
  };
  for (const auto& s : solids) {
    SCOPED_TRACE(s.name);
    auto g = s.make();
    const auto& m = *g->mesh;
    const auto c = meshcheck::closure(m);
    // The check joins vertices by place first, so a corner stored several times with different
    // normals does not open an edge.
    EXPECT_EQ(c.openEdges, 0);
    EXPECT_EQ(c.overusedEdges, 0);
    EXPECT_GT(c.signedVolume, 0.0);
    EXPECT_EQ(meshcheck::facesAgainstNormals(m), 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m.bounds.min[k], s.min[k], 1e-4f);
      EXPECT_NEAR(m.bounds.max[k], s.max[k], 1e-4f);
    }
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    // Builders reserve once: no vector grew past its first allocation.
    EXPECT_EQ(m.positions.capacity(), m.positions.size());
    for (const auto& e : m.elements) EXPECT_EQ(e.capacity(), e.size());
  }
}

// Far off a round shape is drawn from its coarse mesh: every point of its faces within the error
// it states of the true shape, and the same coarse mesh for every shape of the same make.
TEST(Primitives, RoundShapesComeWithACoarseMeshAsCloseAsItSays) {
  const float ring = 1.9f, pipe = 0.32f, radius = 0.8f;
  // Distance from the ring's centre circle, less the pipe's radius. At (2.22, 0, 0) that is 2.22 -
  // 1.9 - 0.32 = 0, on the surface.
  const auto offTorus = [&](glm::vec3 p) { return std::abs(std::hypot(std::hypot(p.x, p.z) - ring, p.y) - pipe); };
  const auto offSphere = [&](glm::vec3 p) { return std::abs(glm::length(p) - radius); };
  struct Case {
    const char* name;
    std::function<std::shared_ptr<eng::Geometry>()> make;
    std::function<float(glm::vec3)> off;
  } cases[] = {
      {"torus", [&] { return eng::makeTorus(ring, pipe, 48, 16); }, offTorus},
      {"sphere", [&] { return eng::makeSphere(radius, 20); }, offSphere},
  };
  // Takes the worst value over the triangles' centres. Corners that lie on the true shape would
  // measure about zero, while the middle of a flat face departs from the curve.
  const auto stray = [](const eng::Mesh& m, const std::function<float(glm::vec3)>& off) {
    float most = 0.0f;
    for (const auto& e : m.elements)
      for (size_t t = 0; t + 2 < e.size(); t += 3)
        most = std::max(most, off((m.positions[e[t]] + m.positions[e[t + 1]] + m.positions[e[t + 2]]) / 3.0f));
    return most;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = c.make();
    ASSERT_TRUE(g->coarse);
    EXPECT_EQ(g->coarse->elements.size(), g->mesh->elements.size());
    // Multiplied rather than divided, because integer division would drop a remainder and let 385
    // against 96 pass.
    EXPECT_EQ(g->coarse->triangleCount() * 4, g->mesh->triangleCount());
    EXPECT_LE(stray(*g->coarse, c.off), g->coarseError);
    // Bounds the stated error from the other side, so it cannot be padded: an error of 0.1 needs a
    // measured distance above 0.025.
    EXPECT_GT(stray(*g->coarse, c.off), 0.25f * g->coarseError);
    EXPECT_LT(stray(*g->mesh, c.off), stray(*g->coarse, c.off));
    auto again = c.make();
    // Compares pointers, so a second mesh with equal contents would not do.
    EXPECT_EQ(again->coarse, g->coarse);
    EXPECT_EQ(again->coarseError, g->coarseError);
  }
  // Already coarse: nothing coarser.
  EXPECT_FALSE(eng::makeTorus(ring, pipe, 8, 6)->coarse);
  EXPECT_FALSE(eng::makeSphere(radius, 12)->coarse);
}

TEST(Primitives, BoxClampsChamferAndPlaneFacesPlusZ) {
  // The limit is half the shortest side, here 0.4 / 2 = 0.2. The next box allows 0.5, so its 0.1
  // stays.
  EXPECT_FLOAT_EQ(eng::makeBox(2.0f, 0.4f, 2.0f, 1.0f)->params.chamferRadius, 0.2f);
  EXPECT_FLOAT_EQ(eng::makeBox(1.0f, 1.0f, 1.0f, 0.1f)->params.chamferRadius, 0.1f);
  auto plane = eng::makePlane(3.0f, 2.0f);
  EXPECT_NEAR(meshcheck::projectedArea(*plane->mesh, 0), 6.0, 1e-5);
  EXPECT_EQ(plane->mesh->bounds.size(), glm::vec3(3.0f, 2.0f, 0.0f));
}

TEST(Primitives, CustomGeometryDropsBadIndicesAndFillsNormals) {
  // Three vertices allow indices 0 to 2. The second triple holds 7 and is dropped whole; the final
  // 1 starts a triple that never fills up.
  auto g = eng::makeCustom({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {}, {0, 1, 2, 0, 1, 7, 1});
  ASSERT_EQ(g->mesh->elements.size(), 1u);
  EXPECT_EQ(g->mesh->elements[0], (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(g->mesh->normals[0], glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(g->mesh->colors.empty());
}

TEST(Geometry, CopySharesMeshButNotMaterials) {
  auto g = eng::makeSphere(1.0f, 8);
  auto red = eng::Material::make();
  g->setMaterial(red);
  auto other = g->copy();
  other->setMaterial(eng::Material::make());
  // Both point at one mesh object, while the copy's new material leaves red in place on the
  // original.
  EXPECT_EQ(other->mesh, g->mesh);
  EXPECT_EQ(g->firstMaterial(), red);
  EXPECT_NE(other->firstMaterial(), red);
}
