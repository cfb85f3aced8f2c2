/*
 * Turns a mesh into GL buffers at its first request and returns the same GpuMesh for later ones.
 * Entries are keyed by the mesh's address and hold only a weak pointer, so the cache never keeps a
 * mesh alive; sweep and the destructor give the GL objects back. An upload regroups wide elements
 * into cells, records a bounding box per range and tests whether the surface is closed.
 */
#include "engine/render/MeshCache.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <cstring>

#include "engine/render/LinearLight.h"

namespace eng {
namespace {

// One interleaved vertex; upload describes the fields to GL by offsetof, as attributes 0 to 3.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;  // linear light
};

// Counts how many triangles use each edge, over all elements together, so a surface split between
// materials can still be closed. Winding is not looked at.
bool isClosed(const Mesh& mesh) {
  // Vertices split for their normals or texture coordinates are one corner.
  const auto bits = [](glm::vec3 p) {
    std::array<std::uint32_t, 3> b;
    std::memcpy(b.data(), &p, sizeof b);
    return b;
  };
  struct BitsHash {
    size_t operator()(const std::array<std::uint32_t, 3>& b) const {
      return (size_t(b[0]) * 73856093u) ^ (size_t(b[1]) * 19349663u) ^ (size_t(b[2]) * 83492791u);
    }
  };
  std::unordered_map<std::array<std::uint32_t, 3>, std::uint32_t, BitsHash> corners;
  corners.reserve(mesh.positions.size());
  std::vector<std::uint32_t> corner(mesh.positions.size());
  // emplace keeps an existing entry, so a repeated position gets the number of its first
  // occurrence: positions A, B, A give corners 0, 1, 0.
  for (size_t i = 0; i < mesh.positions.size(); ++i)
    corner[i] = corners.emplace(bits(mesh.positions[i]), static_cast<std::uint32_t>(corners.size())).first->second;
  std::unordered_map<std::uint64_t, int> edges;
  for (const auto& element : mesh.elements)
    for (size_t t = 0; t + 2 < element.size(); t += 3)
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t a = corner[element[t + static_cast<size_t>(k)]];
        const std::uint32_t b = corner[element[t + static_cast<size_t>((k + 1) % 3)]];
        // The smaller corner goes in the high half, so both directions of an edge share a key: 7
        // to 3 and 3 to 7 both count under (3 << 32) | 7.
        ++edges[(std::uint64_t(std::min(a, b)) << 32) | std::max(a, b)];
      }
  // Without this a mesh with no triangles would pass the loop below and count as closed.
  if (edges.empty()) return false;
  for (const auto& [edge, count] : edges)
    if (count != 2) return false;
  return true;
}

// Meshes wider than two cells across x or z (merged scenery) are cut into cells this wide.
constexpr float cellSize = 16.0f;

// Measures the vertices that `count` indices from `first` refer to. `offset` comes in as a number
// of indices and is stored in bytes: 300 becomes 1200.
GpuMesh::Range rangeOver(const Mesh& mesh, const std::uint32_t* first, size_t count, size_t offset) {
  Bounds b;
  for (size_t i = 0; i < count; ++i) b.add(mesh.positions[first[i]]);
  GpuMesh::Range r;
  r.count = static_cast<GLsizei>(count);
  r.offset = offset * sizeof(std::uint32_t);
  r.centre = b.center();
  r.halfSize = b.size() * 0.5f;
  r.radius = glm::length(r.halfSize);
  return r;
}

// Appends the element's triangles to `indices`, those of one cell together when the mesh is wide.
GpuMesh::Element appendElement(const Mesh& mesh, const std::vector<std::uint32_t>& element,
                               std::vector<std::uint32_t>& indices) {
  const size_t start = indices.size();
  const glm::vec3 size = mesh.bounds.size();
  GpuMesh::Element e;
  // Up to 32 units wide the element stays one range in its own order, and parts stays empty.
  if (std::max(size.x, size.z) <= 2.0f * cellSize || element.size() < 3) {
    indices.insert(indices.end(), element.begin(), element.end());
    static_cast<GpuMesh::Range&>(e) = rangeOver(mesh, element.data(), element.size(), start);
    return e;
  }
  // A triangle goes whole to the cell of its centroid, even if it reaches across the border; hence
  // a part's box is measured from its vertices, not taken from the cell.
  const auto cellOf = [&](size_t t) {
    const glm::vec3 c =
        (mesh.positions[element[t]] + mesh.positions[element[t + 1]] + mesh.positions[element[t + 2]]) / 3.0f;
    const auto along = [&](float v, float from) {
      return static_cast<std::int64_t>(std::floor((v - from) / cellSize));
    };
    // The x cell sits above the low 32 bits and the z cell in them: a centroid 40 along x and 20
    // along z from the minimum is in cell (2, 1), key (2 << 32) + 1.
    return (along(c.x, mesh.bounds.min.x) << 32) + along(c.z, mesh.bounds.min.z);
  };
  std::vector<std::pair<std::int64_t, size_t>> triangles;
  for (size_t t = 0; t + 2 < element.size(); t += 3) triangles.push_back({cellOf(t), t});
  // Equal keys become neighbours, which the loop below relies on; the stable sort keeps the
  // element's triangle order inside a cell.
  std::stable_sort(triangles.begin(), triangles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < triangles.size();) {
    const size_t from = indices.size();
    size_t j = i;
    for (; j < triangles.size() && triangles[j].first == triangles[i].first; ++j)
      indices.insert(indices.end(), element.begin() + std::ptrdiff_t(triangles[j].second),
                     element.begin() + std::ptrdiff_t(triangles[j].second + 3));
    // The data pointer is taken after the inserts, since they may have moved the vector's storage.
    e.parts.push_back(rangeOver(mesh, indices.data() + from, indices.size() - from, from));
    i = j;
  }
  // The element's own range spans all its parts, so it can also be drawn in one call. Only the
  // base is assigned, which leaves parts as filled.
  static_cast<GpuMesh::Range&>(e) = rangeOver(mesh, indices.data() + start, indices.size() - start, start);
  return e;
}

}  // namespace

// Deletes GL objects, so the GL context must still be current here.
MeshCache::~MeshCache() {
  for (auto& [key, entry] : entries) release(entry.gpu);
}

// GL ignores the name 0 when deleting, and the reset puts all names back to 0, so a second call
// deletes nothing.
void MeshCache::release(GpuMesh& gpu) {
  glDeleteBuffers(1, &gpu.vertices);
  glDeleteBuffers(1, &gpu.indices);
  glDeleteVertexArrays(1, &gpu.vao);
  gpu = {};
}

GpuMesh MeshCache::upload(const Mesh& mesh) {
  std::vector<Vertex> vertices(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i].position = mesh.positions[i];
    // Shorter or missing attribute arrays are filled in: normal up, texture coordinate zero,
    // colour white.
    vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
    if (i < mesh.colors.size()) {
      const glm::vec4 c = mesh.colors[i];
      vertices[i].color = glm::vec4(linearFromSRGB(glm::vec3(c)), c.a);
    } else {
      vertices[i].color = glm::vec4(1.0f);
    }
  }
  std::vector<std::uint32_t> indices;
  GpuMesh gpu;
  // The elements append to one shared index vector, so their offsets are right only if it is
  // uploaded whole, after this loop.
  for (const auto& element : mesh.elements) gpu.elements.push_back(appendElement(mesh, element, indices));
  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indices);
  // The index buffer binding belongs to the vertex array, so this must happen while gpu.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(Vertex, position));
  attribute(1, 3, offsetof(Vertex, normal));
  attribute(2, 2, offsetof(Vertex, uv));
  attribute(3, 4, offsetof(Vertex, color));
  // Unbound so that a later index buffer binding does not replace the one stored in this vertex
  // array.
  glBindVertexArray(0);
  gpu.closed = isClosed(mesh);
  return gpu;
}

// The mesh must not be null. The returned reference survives insertions of other meshes, but not
// the removal of its own entry by sweep.
const GpuMesh& MeshCache::mesh(const std::shared_ptr<const Mesh>& mesh) {
  auto it = entries.find(mesh.get());
  // A new mesh may be allocated at the address of a freed one. The old entry's weak pointer then
  // no longer locks to it, so the stale buffers are released and the mesh is uploaded afresh.
  if (it != entries.end() && it->second.mesh.lock() == mesh) return it->second.gpu;
  if (it != entries.end()) {
    release(it->second.gpu);
    entries.erase(it);
  }
  return entries.emplace(mesh.get(), Entry{mesh, upload(*mesh)}).first->second.gpu;
}

void MeshCache::sweep() {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second.mesh.expired()) {
      release(it->second.gpu);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
