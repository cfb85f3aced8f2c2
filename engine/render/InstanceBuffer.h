#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GL.h"

namespace eng {

// What one drawn copy of a mesh element takes from its node and material: the 3D programs read
// it per instance at attribute locations 4 to 12.
struct Instance {
  glm::mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};
  glm::vec4 diffuse{1.0f};  // linear rgb, alpha
  float alpha = 1.0f;       // transparency times inherited opacity
};

// The instances of one pass, streamed to the GPU at once; each draw of the pass then points the
// bound vertex array at its own run of them.
class InstanceBuffer {
public:
  InstanceBuffer() = default;
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  void upload(const std::vector<Instance>& instances);
  // The bound vertex array's instance attributes start at instance `first` of the last upload.
  void bind(std::size_t first) const;

private:
  GLuint buffer = 0;
};

}  // namespace eng
