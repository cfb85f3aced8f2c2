/*
 * Checks that geometry makers called with equal parameters hand out the same mesh, while each call
 * returns its own geometry. Meshes are compared by pointer, so the geometries must stay alive
 * during a comparison. The cache itself does not keep a mesh alive: once the last geometry using
 * it is gone, the next request builds it again.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/draw/Path2D.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Primitives.h"

namespace {

eng::Path2D square(double side) {
  eng::Path2D p;
  p.moveTo({0.0, 0.0});
  p.lineTo({side, 0.0});
  p.lineTo({side, side});
  p.lineTo({0.0, side});
  p.close();
  return p;
}

}  // namespace

TEST(MeshCache, EqualParametersShareOneMeshInFreshGeometries) {
  auto a = eng::makeBox(1.0f, 2.0f, 3.0f, 0.1f);
  auto b = eng::makeBox(1.0f, 2.0f, 3.0f, 0.1f);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->mesh, b->mesh);
  EXPECT_EQ(b->params.kind, eng::PrimitiveKind::box);
  EXPECT_FLOAT_EQ(b->params.chamferRadius, 0.1f);
  // Materials belong to the geometry, not the shared mesh, so setting one on a must leave b
  // untouched.
  a->setMaterial(eng::Material::make());
  EXPECT_TRUE(b->materials.empty());

  const auto outline = square(1.0);
  // Both temporaries live until the comparison ends, so the first mesh still exists when the
  // second call looks for it.
  EXPECT_EQ(eng::makeShape(outline, 0.5f, 0.1f)->mesh, eng::makeShape(outline, 0.5f, 0.1f)->mesh);
}

TEST(MeshCache, AnyDifferenceBuildsAnotherMesh) {
  const auto box = eng::makeBox(1.0f, 2.0f, 3.0f, 0.1f);
  EXPECT_NE(eng::makeBox(1.0f, 2.0f, 3.0f, 0.1f, 4)->mesh, box->mesh);                          // segments
  // Parameters are matched exactly: the next float above 3 already counts as another box.
  EXPECT_NE(eng::makeBox(1.0f, 2.0f, std::nextafter(3.0f, 4.0f), 0.1f)->mesh, box->mesh);       // one bit
  // A cone with equal radii has the same form as the cylinder, yet the two kinds are kept apart.
  EXPECT_NE(eng::makeCylinder(1.0f, 2.0f, 8)->mesh, eng::makeCone(1.0f, 1.0f, 2.0f, 8)->mesh);  // kind

  const auto outline = square(1.0);
  const auto shape = eng::makeShape(outline, 0.5f, 0.1f);
  auto evenOdd = outline;
  evenOdd.fillRule = eng::Path2D::FillRule::evenOdd;
  auto finer = outline;
  // Flatness decides how finely curves are cut, and it counts as a difference even for this
  // outline, which has none.
  finer.flatness = 0.01;
  eng::Path2D profile;
  profile.moveTo({0.0, 1.0});
  profile.lineTo({1.0, 0.0});
  for (const auto& other : {eng::makeShape(square(1.5), 0.5f, 0.1f), eng::makeShape(evenOdd, 0.5f, 0.1f),
                            eng::makeShape(finer, 0.5f, 0.1f), eng::makeShape(outline, 0.5f, 0.1f, &profile)})
    EXPECT_NE(other->mesh, shape->mesh);
}

TEST(MeshCache, MeshLivesOnlyWhileAGeometryUsesIt) {
  auto g = eng::makeTorus(1.25f, 0.5f, 10, 6);
  std::weak_ptr<const eng::Mesh> first = g->mesh;
  auto copy = g->copy();
  g.reset();
  // If the mesh had died with g, lock() would give null and the comparison would fail.
  EXPECT_EQ(eng::makeTorus(1.25f, 0.5f, 10, 6)->mesh, first.lock());  // the copy keeps it
  copy.reset();
  EXPECT_TRUE(first.expired());
  // Ten by six segments need one more row of vertices each way to close the seams: 11 * 7 = 77.
  EXPECT_EQ(eng::makeTorus(1.25f, 0.5f, 10, 6)->mesh->positions.size(), 11u * 7u);  // built again
}

TEST(MeshCache, ThreadsAskingForOneMeshGetOneMesh) {
  std::vector<std::shared_ptr<eng::Geometry>> got(8);
  std::vector<std::thread> threads;
  // Each thread writes only its own slot of a vector sized beforehand, so the test needs no lock.
  // The slots also keep every result alive, so a mesh built twice would show up as a different
  // pointer.
  for (std::size_t i = 0; i < got.size(); ++i) threads.emplace_back([&got, i] { got[i] = eng::makeSphere(0.77f, 30); });
  for (auto& t : threads) t.join();
  for (const auto& g : got) EXPECT_EQ(g->mesh, got[0]->mesh);
}
