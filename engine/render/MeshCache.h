#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GL.h"
#include "engine/scene/Mesh.h"

namespace eng {

// A mesh on the GPU: one vertex buffer and one index buffer holding every element back to back.
struct GpuMesh {
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  struct Range {
    GLsizei count = 0;
    size_t offset = 0;         // bytes into the index buffer
    glm::vec3 centre{0.0f};    // of the bounding box of its vertices, in the mesh's space
    glm::vec3 halfSize{0.0f};  // the box's
    float radius = 0.0f;       // of the sphere about the box
  };
  struct Element : Range {
    // A wide mesh's triangles of the element by square cell across x and z, so that the cells
    // out of view can be left out; empty for any other mesh.
    std::vector<Range> parts;
  };
  std::vector<Element> elements;
  // Every edge, its ends joined by position, borders exactly two triangles: the surface has no
  // holes, so its back faces alone cast the same shadow as all its faces.
  bool closed = false;
};

// Meshes uploaded once, at their first draw, and shared by every node and geometry that holds
// them; freed once the mesh object is gone.
class MeshCache {
public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  const GpuMesh& mesh(const std::shared_ptr<const Mesh>& mesh);
  void sweep();
  size_t size() const { return entries.size(); }

private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    GpuMesh gpu;
  };
  static GpuMesh upload(const Mesh& mesh);
  static void release(GpuMesh& gpu);
  std::unordered_map<const Mesh*, Entry> entries;
};

}  // namespace eng
