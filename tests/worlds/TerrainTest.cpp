/*
 * Checks the hub's terrain from its formula to what a level builds from it. Height and paint are
 * sampled directly, close to the values where their result changes. Then the terrain is handed to
 * Level::terrain on a bare level, and the mesh under the root and the collider in the world are
 * read back. The last two tests vary the grid step to show which cells are drawn and which steps
 * build nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Clay.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Mesh.h"
#include "tests/worlds/SceneryTesting.h"
#include "worlds/TerrainHub.h"

using namespace scenery;

TEST(HubTerrain, HeightLandmarks) {
  using HubTerrain::height;
  EXPECT_NEAR(height(0.0f, 0.0f), 0.601f, 0.001f);
  // The origin lies just above 0.6, so it is not part of a flat pad; the pads below must equal
  // 0.6f to the bit.
  EXPECT_GT(height(0.0f, 0.0f), 0.6f);
  EXPECT_NEAR(height(24.0f, 12.0f), 6.28f, 0.01f);
  EXPECT_NEAR(height(-21.0f, 15.0f), -1.8f, 0.01f);
  EXPECT_LT(height(-21.0f, 15.0f), -0.6f);  // below the hub's sea: a pond
  const glm::vec2 pads[] = {{-13.0f, -20.0f}, {0.0f, -25.0f}, {13.0f, -20.0f}};
  for (glm::vec2 p : pads)
    for (float a = 0.0f; a < 6.28f; a += 0.7f)
      for (float d : {0.0f, 1.7f, 3.49f}) EXPECT_EQ(height(p.x + d * std::cos(a), p.y + d * std::sin(a)), 0.6f);
  // The rim's blend h + 1 * (-3.5 - h) lands on -3.5 up to the float rounding of h.
  for (float a = 0.0f; a < 6.28f; a += 0.3f)
    for (float r : {50.0f, 53.0f, 58.0f, 80.0f}) EXPECT_FLOAT_EQ(height(r * std::cos(a), r * std::sin(a)), -3.5f);
}

TEST(HubTerrain, Paint) {
  struct Case {
    glm::vec3 p, n;
    std::uint32_t color;
  } cases[] = {
      {{0.0f, -0.11f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0xE9D3A2}, {{0.0f, -0.5f, 0.0f}, {0.6f, 0.5f, 0.0f}, 0xE9D3A2},
      {{0.0f, -0.1f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0x78CF54},  {{0.0f, 1.0f, 0.0f}, {0.6f, 0.79f, 0.0f}, 0x9C6B45},
      {{0.0f, 4.0f, 0.0f}, {0.6f, 0.79f, 0.0f}, 0x9C6B45},  {{0.0f, 3.01f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0x86D961},
      {{0.0f, 3.0f, 0.0f}, {0.0f, 0.8f, 0.6f}, 0x78CF54},
  };
  for (const auto& c : cases) EXPECT_EQ(HubTerrain::paint(c.p, c.n), c.color) << c.p.y << " " << c.n.y;
}

TEST(HubTerrain, MeshAndCollider) {
  auto l = bareLevel(WorldID::hub);
  const auto t = HubTerrain::make();
  l->terrain(t, 1.0f, HubTerrain::paint);
  // The ground hangs directly under root, so it does not mix with the pieces under staticRoot.
  EXPECT_TRUE(l->staticRoot->children().empty());
  ASSERT_EQ(l->root->children().size(), 1u);
  const auto& g = *l->root->children()[0]->geometry;
  const eng::Mesh& m = *g.mesh;
  // Step 1 from -58 to 58 gives 117 vertices a side. Vertices of undrawn cells stay in the array;
  // leaving a cell out shortens the index list alone.
  ASSERT_EQ(m.positions.size(), 117u * 117u);
  ASSERT_EQ(m.colors.size(), m.positions.size());
  ASSERT_EQ(m.elements.size(), 1u);
  const auto& tris = m.elements[0];
  EXPECT_EQ(tris.size() % 6, 0u);
  // 116 * 116 cells of two triangles make 26912 triangles, with three indices each. Some cells
  // must be missing, but more than a third of the triangles must remain.
  EXPECT_LT(tris.size(), 3u * 26912u);
  EXPECT_GT(tris.size(), 3u * 26912u / 3u);
  EXPECT_EQ(g.materials.at(0), Clay::mat(0xFFFFFF, 0.72f, 1.4f, 0.0f));
  // Row by row along z, columns along x.
  EXPECT_EQ(m.positions[1], glm::vec3(-57.0f, -3.5f, -58.0f));
  EXPECT_EQ(m.positions[117], glm::vec3(-58.0f, -3.5f, -57.0f));
  // Row 58 and column 58 both lie at -58 + 58 = 0, the origin.
  const std::size_t centre = 58u * 117u + 58u;
  EXPECT_EQ(m.positions[centre], glm::vec3(0.0f, HubTerrain::height(0.0f, 0.0f), 0.0f));
  EXPECT_NEAR(m.normals[centre].y, 1.0f, 1e-4f);
  EXPECT_EQ(m.colors[centre], glm::vec4(0x78 / 255.0f, 0xCF / 255.0f, 0x54 / 255.0f, 1.0f));
  // No triangle on the sunk rim.
  for (std::uint32_t v : tris) {
    EXPECT_GT(m.positions[v].x, -58.0f);
    EXPECT_LT(m.positions[v].x, 58.0f);
  }

  ASSERT_EQ(l->world->colliders.size(), 1u);
  const Collider& c = *l->world->colliders[0];
  EXPECT_EQ(c.shape.kind, Collider::Shape::Kind::terrain);
  EXPECT_EQ(c.shape.terrain, t);
  EXPECT_EQ(c.transform, glm::mat4(1.0f));
  EXPECT_TRUE(std::isinf(c.bound));
  EXPECT_FALSE(c.dynamic);
  EXPECT_TRUE(c.enabled);
}

TEST(HubTerrain, CellsDrawnWholeOrLeftOut) {
  // With step 58 the grid is 3 by 3; only the far corner rises above the sea floor.
  auto t = std::make_shared<Terrain>();
  t->fn = [](float x, float z) { return x > 57.0f && z > 57.0f ? -2.5f : -10.0f; };
  auto l = bareLevel();
  l->terrain(t, 58.0f, [](glm::vec3, glm::vec3) { return 0xFFFFFFu; });
  const auto& m = *l->root->children().at(0)->geometry->mesh;
  EXPECT_EQ(m.positions.size(), 9u);
  // Vertex 8 at (58, 58) is the raised one, so of the four cells just the one with corners 4, 5, 7
  // and 8 is kept. Its first triangle, 4-7-5, is drawn although all three of its corners lie at
  // -10.
  EXPECT_EQ(m.elements.at(0), (std::vector<std::uint32_t>{4, 7, 5, 5, 7, 8}));
}

TEST(HubTerrain, StepOutOfRangeBuildsNothing) {
  // 117 is more than the 116 units the grid spans. NaN compares false with everything, so a check
  // that merely rejects steps too small or too large would let it through.
  for (float step : {0.0f, -1.0f, 117.0f, std::nanf("")}) {
    auto l = bareLevel(WorldID::hub);
    l->terrain(HubTerrain::make(), step, HubTerrain::paint);
    EXPECT_TRUE(l->root->children().empty()) << step;
    EXPECT_TRUE(l->world->colliders.empty()) << step;
  }
}
