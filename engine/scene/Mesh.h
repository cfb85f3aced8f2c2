#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Bounds.h"

namespace eng {

// Vertex and index data of a geometry; immutable once built, so nodes and geometries share it
// freely and the renderer uploads it once per mesh.
struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // one per position
  std::vector<glm::vec2> uvs;      // one per position, or empty
  std::vector<glm::vec4> colors;   // optional per-vertex sRGB colours with alpha, or empty
  // Triangle lists; element i is drawn with material i modulo the material count.
  std::vector<std::vector<std::uint32_t>> elements;
  Bounds bounds;

  void computeBounds() {
    bounds = Bounds{};
    for (const auto& p : positions) bounds.add(p);
  }
  std::size_t triangleCount() const {
    std::size_t n = 0;
    for (const auto& e : elements) n += e.size() / 3;
    return n;
  }
};

}  // namespace eng
