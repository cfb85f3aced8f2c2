// Frame time of the renderer at 1280 × 800 through the app loop (headless: run with
// SDL_VIDEODRIVER=offscreen on Mesa llvmpipe), for clay scenes of about 20k and 200k triangles,
// with and without the sun's shadows. Counters give the draw calls and triangles per frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "base/Clay.h"
#include "base/Geo.h"
#include "engine/app/App.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Light.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Primitives.h"

#include "tests/support/DemoScene.h"

namespace {

struct BenchScene {
  std::shared_ptr<eng::Scene> scene;
  std::shared_ptr<eng::Node> camera;
  std::shared_ptr<eng::Light> sun;
};

// The demo's sky, sun and camera over a ground of clay boxes and spheres on a grid, added until
// the triangle count is reached.
BenchScene build(size_t triangles) {
  DemoScene d = DemoScene::build({});
  const auto& root = d.scene->root;
  for (const auto& child : std::vector(root->children()))
    if (child != d.sun && child != d.camera) child->removeFromParent();
  BenchScene b{d.scene, d.camera, d.sun->light};
  eng::Scene& s = *b.scene;
  b.camera->setPosition({0.0f, 9.0f, 18.0f});
  b.camera->lookAt({0.0f, 0.0f, -8.0f});

  auto ground = Geo::box({80.0f, 1.0f, 80.0f}, 0.2f);
  ground->setMaterial(Clay::mat(0x7CD65A, 0.62f, 1.0f, 0.0f));
  auto groundNode = eng::Node::make(ground);
  groundNode->setPosition({0.0f, -0.5f, -10.0f});
  s.root->addChild(groundNode);

  const std::uint32_t colors[] = {0xFF5D8F, 0xFFD23F, 0x2EC4B6, 0x4DA3FF, 0xA8693F};
  auto box = Geo::box({1.0f, 1.0f, 1.0f}, 0.15f);
  auto sphere = eng::makeSphere(0.6f, 48);
  size_t total = ground->mesh->triangleCount();
  for (int i = 0; total < triangles; ++i) {
    auto g = (i % 2 ? sphere : box)->copy();
    g->setMaterial(Clay::mat(colors[i % 5], 0.62f, 1.0f, 0.0f));
    total += g->mesh->triangleCount();
    auto node = eng::Node::make(g);
    const int col = i % 16, row = i / 16;
    node->setPosition({float(col) * 2.2f - 16.5f, 0.6f, 4.0f - float(row) * 2.2f});
    s.root->addChild(node);
  }
  return b;
}

class Still : public eng::AppDelegate {
public:
  explicit Still(const BenchScene& b) : scene(b) {}
  void frame(double, eng::FrameContent& c) override {
    c.scene = scene.scene.get();
    c.pointOfView = scene.camera.get();
  }
  const BenchScene& scene;
};

void frame(benchmark::State& state) {
  const size_t triangles = static_cast<size_t>(state.range(0));
  const bool shadows = state.range(1) != 0;
  eng::WindowOptions options;
  options.title = "bench";
  options.width = 1280;
  options.height = 800;
  options.takeFocus = false;
  eng::App app(options, 4);
  if (!app.ok()) {
    state.SkipWithError(app.error().c_str());
    return;
  }
  BenchScene b = build(triangles);
  b.sun->castsShadow = shadows;
  Still delegate(b);
  app.step(delegate);  // uploads and shader compilation
  for (auto _ : state) {
    app.step(delegate);
    app.snapshot();  // waits for the GPU to finish the frame
  }
  state.counters["drawCalls"] = app.stats().drawCalls;
  state.counters["triangles"] = double(app.stats().triangles);
}

BENCHMARK(frame)
    ->ArgNames({"triangles", "shadows"})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
