/*
 * Times scene work on the CPU: building a stock scene, merging it into one mesh, extruding a
 * single star, making a clay label and stepping the actions of a whole scene. Three of the
 * benchmarks use the same scene from one builder. Its cost is timed only in the build benchmark,
 * as the other two call it before their loop. Nothing here opens a window or draws.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "base/Clay.h"
#include "base/Geo.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Action.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Flatten.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Primitives.h"
#include "engine/scene/Scene.h"

namespace {

// Picked by i % 6, as the shape is, so each kind keeps one colour: every box is 0x7BC96F. A
// shorter list would be read past its end.
const std::uint32_t kColours[] = {0x7BC96F, 0xE9C46A, 0xF4A261, 0x8ECAE6, 0xFFFFFF, 0xCDB4DB};

std::shared_ptr<eng::Geometry> primitive(int i) {
  // From 0.5 to 0.99, starting over after 50. With six kinds the pairs repeat after 150, so 500
  // calls give 150 different shapes; i = 61 is a sphere with s = 0.61.
  const float s = 0.5f + 0.01f * static_cast<float>(i % 50);
  switch (i % 6) {
    case 0: return Geo::box({s, 0.6f * s, 1.3f * s}, 0.08f);
    case 1: return eng::makeSphere(s, 24);
    case 2: return eng::makeCylinder(0.4f * s, s, 24);
    case 3: return eng::makeCone(0.0f, 0.5f * s, s, 16);
    case 4: return eng::makeCapsule(0.2f * s, s, 16);
    default: return eng::makeTorus(0.5f * s, 0.12f * s, 32, 12);
  }
}

// A world's worth of scenery: 500 mixed primitives, 30 rounded stars, 10 clay labels.
std::shared_ptr<eng::Node> busyScene() {
  auto root = eng::Node::make();
  for (int i = 0; i < 500; ++i) {
    auto g = primitive(i);
    g->setMaterial(Clay::mat(kColours[i % 6], 0.62f, 1.0f, 0.0f));
    auto n = eng::Node::make(g);
    // 25 to a row: i = 60 is in column 10 of row 2, at x 20, z -4.
    n->setPosition({static_cast<float>(i % 25) * 2.0f, 0.0f, -static_cast<float>(i / 25) * 2.0f});
    n->setEulerAngles({0.0f, 0.1f * static_cast<float>(i), 0.0f});
    root->addChild(n);
  }
  eng::Path2D star = Geo::starPath(5, 1.05, 0.48);
  star.flatness = 0.01;
  for (int i = 0; i < 30; ++i) {
    // The outline is shared but each star is extruded anew, so 30 extrusions count in the build.
    auto g = eng::makeShape(star, 0.4f, 0.14f, &Geo::roundProfile());
    g->setMaterial(Clay::mat(0xFFC12E, 0.3f, 0.4f, 0.6f));
    auto n = eng::Node::make(g);
    n->setPosition({static_cast<float>(i) * 1.5f, 3.0f, -10.0f});
    root->addChild(n);
  }
  for (int i = 0; i < 10; ++i) {
    auto n = clayText("Mundo " + std::to_string(i + 1), 0.8, 0.2, 0xFFFFFF);
    n->setPosition({static_cast<float>(i) * 5.0f, 6.0f, -12.0f});
    root->addChild(n);
  }
  return root;
}

void BM_BuildBusyScene(benchmark::State& state) {
  // The scene is dropped within the pass, so freeing it is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(busyScene());
}
BENCHMARK(BM_BuildBusyScene)->Unit(benchmark::kMillisecond);

void BM_FlattenBusyScene(benchmark::State& state) {
  const auto root = busyScene();
  std::size_t triangles = 0;
  for (auto _ : state) {
    auto flat = eng::flattenedClone(*root);
    // Kept outside the loop because the clone is gone by the time the counter is set.
    triangles = flat->geometry->mesh->triangleCount();
    benchmark::DoNotOptimize(flat);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_FlattenBusyScene)->Unit(benchmark::kMillisecond);

void BM_ExtrudeStar(benchmark::State& state) {
  // Made before the loop, so that only the extrusion is timed.
  eng::Path2D star = Geo::starPath(5, 1.05, 0.48);
  star.flatness = 0.01;
  for (auto _ : state) benchmark::DoNotOptimize(eng::makeShape(star, 0.4f, 0.14f, &Geo::roundProfile()));
}
BENCHMARK(BM_ExtrudeStar)->Unit(benchmark::kMicrosecond);

void BM_ClayText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(clayText("ISLA DOVIDUINA", 1.7, 0.5, 0xFFFFFF));
}
BENCHMARK(BM_ClayText)->Unit(benchmark::kMillisecond);

// One frame of the scene clock over a world whose 500 nodes bob.
void BM_SceneUpdate(benchmark::State& state) {
  eng::Scene scene;
  scene.root = busyScene();
  auto up = eng::Action::moveBy({0.0f, 0.12f, 0.0f}, 2.4f)->withTiming(eng::Timing::easeInEaseOut);
  // 2.4 s up and as long back make 576 steps of 1/120 s; the repeat keeps the nodes moving however
  // many passes run.
  auto bob = eng::Action::repeatForever(eng::Action::sequence({up, up->reversed()}));
  // All 540 children share the one action, stars and labels included.
  for (const auto& c : scene.root->children()) c->runAction(bob);
  for (auto _ : state) scene.update(1.0f / 120.0f);
}
BENCHMARK(BM_SceneUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
