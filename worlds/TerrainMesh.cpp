// A height field turned into one vertex-coloured clay mesh under the level's root (never merged)
// and one terrain collider. Cells wholly under the sea floor are left out.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "worlds/Level.h"

void Level::terrain(std::shared_ptr<const Terrain> t, float step,
                    const std::function<std::uint32_t(glm::vec3, glm::vec3)>& paint) {
  // Also refuses NaN: a zero or negative step would never end the grid.
  if (!(step > 0.0f && step <= 116.0f)) {
    std::printf("terreno: paso no válido, no se construye\n");
    return;
  }
  const int n = static_cast<int>(116.0f / step);
  const int N = n + 1;
  const auto g = [&](float x, float z) {
    return x >= -58.0f && x <= 58.0f && z >= -58.0f && z <= 58.0f ? t->fn(x, z) : -1000.0f;
  };

  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec4> colors;
  positions.reserve(static_cast<std::size_t>(N * N));
  normals.reserve(positions.capacity());
  colors.reserve(positions.capacity());
  for (int j = 0; j <= n; ++j) {
    const float z = -58.0f + step * static_cast<float>(j);
    for (int i = 0; i <= n; ++i) {
      const float x = -58.0f + step * static_cast<float>(i);
      const glm::vec3 p{x, t->fn(x, z), z};
      const glm::vec3 normal =
          glm::normalize(glm::vec3(g(x - 0.25f, z) - g(x + 0.25f, z), 0.5f, g(x, z - 0.25f) - g(x, z + 0.25f)));
      const std::uint32_t q = paint(p, normal);
      // The mesh keeps sRGB colours; the renderer turns them to linear light.
      colors.emplace_back(static_cast<float>(q >> 16) / 255.0f, static_cast<float>((q >> 8) & 0xFF) / 255.0f,
                          static_cast<float>(q & 0xFF) / 255.0f, 1.0f);
      positions.push_back(p);
      normals.push_back(normal);
    }
  }

  std::vector<std::uint32_t> indices;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const auto a = static_cast<std::uint32_t>(j * N + i);
      const auto b = a + static_cast<std::uint32_t>(N);
      const float top = std::max({positions[a].y, positions[a + 1].y, positions[b].y, positions[b + 1].y});
      if (top < -2.5f) continue;
      indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }

  auto geometry = eng::makeCustom(std::move(positions), std::move(normals), std::move(colors), std::move(indices));
  geometry->materials = {Clay::mat(0xFFFFFF, 0.72f, 1.4f, 0.0f)};
  root->addChild(eng::Node::make(std::move(geometry)));

  world->add(std::make_shared<Collider>(Collider::Shape::ground(std::move(t)), glm::mat4(1.0f)));
}
