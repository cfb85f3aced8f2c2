/*
 * Bakes a node subtree into one mesh with an element per distinct material, in two passes. The
 * first walks the tree, sorts the drawable elements into groups by material and adds up their
 * sizes. The second reserves the output from those sums and copies group after group, so group i
 * becomes element i and material i. Source meshes are only borrowed by pointer, so the tree must
 * stay unchanged until the clone is returned.
 */
#include "engine/scene/Flatten.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "engine/scene/Mesh.h"

namespace eng {

namespace {

struct Piece {
  const Mesh* mesh;
  std::size_t element;
  glm::mat4 transform;
};

// The pieces that share one material pointer; separate materials with equal settings stay apart.
// Both sums are upper bounds, used to size the output before copying.
struct Group {
  std::shared_ptr<Material> material;
  std::vector<Piece> pieces;
  std::size_t vertices = 0;
  std::size_t indices = 0;
};

void collect(const Node& node, const glm::mat4& parent, std::vector<Group>& groups,
             std::unordered_map<const Material*, std::size_t>& byMaterial, bool& colors, bool& uvs) {
  const glm::mat4 m = parent * node.transform();
  if (node.geometry && node.geometry->mesh) {
    const Mesh& mesh = *node.geometry->mesh;
    // A single mesh with colours or uvs switches that attribute on for the whole output.
    colors = colors || !mesh.colors.empty();
    uvs = uvs || !mesh.uvs.empty();
    for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
      if (mesh.elements[e].empty()) continue;
      auto material = node.geometry->materialFor(e);
      // The map holds an index, not a pointer, because push_back may move the groups.
      // groups.size() is the slot a new group is about to take. Elements without a material share
      // the null key and so one group.
      auto [it, added] = byMaterial.emplace(material.get(), groups.size());
      if (added) groups.push_back(Group{material, {}, 0, 0});
      Group& g = groups[it->second];
      g.pieces.push_back({&mesh, e, m});
      g.vertices +=
          std::min(mesh.elements[e].size(), mesh.positions.size());  // an upper bound: only used vertices are copied
      g.indices += mesh.elements[e].size();
    }
  }
  for (const auto& c : node.children()) collect(*c, m, groups, byMaterial, colors, uvs);
}

// A triangle list renumbered to the vertices it uses, in order of first use: the same for every
// piece drawing that element, so it is worked out once per element.
struct Pattern {
  std::vector<std::uint32_t> triangles;  // into `used`
  std::vector<std::uint32_t> used;       // source vertices
};

// Gives each source vertex a local number when first met, with UINT32_MAX marking the unseen ones.
// For example {5, 9, 2, 5, 2, 4} yields triangles {0, 1, 2, 0, 2, 3} and used {5, 9, 2, 4}.
// Indices must be below vertexCount.
Pattern patternOf(const std::vector<std::uint32_t>& tri, std::size_t vertexCount) {
  Pattern p;
  // Drops an incomplete last triangle: 8 indices count as 6.
  const std::size_t count = tri.size() / 3 * 3;
  p.triangles.resize(count);
  std::vector<std::uint32_t> local(vertexCount, UINT32_MAX);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t& l = local[tri[i]];
    if (l == UINT32_MAX) {
      l = static_cast<std::uint32_t>(p.used.size());
      p.used.push_back(tri[i]);
    }
    p.triangles[i] = l;
  }
  return p;
}

// Copies pieces into one mesh: a piece's triangles, then the vertices they use, transformed in one pass.
class PieceCopier {
public:
  PieceCopier(Mesh& out, bool colors, bool uvs) : out_(out), colors_(colors), uvs_(uvs) {}

  // Writes the piece's triangles from `at` on; returns the new end.
  std::uint32_t* copy(const Piece& piece, std::uint32_t* at) {
    const Mesh& src = *piece.mesh;
    const auto& tri = src.elements[piece.element];
    auto it = patterns_.find(&tri);
    if (it == patterns_.end()) it = patterns_.emplace(&tri, patternOf(tri, src.positions.size())).first;
    const Pattern& p = it->second;
    // Must be read before vertices() appends this piece, since the local numbers count from its
    // first new vertex.
    const auto base = static_cast<std::uint32_t>(out_.positions.size());
    // A mirroring transform turns the winding over: turn it back.
    const bool mirrored = glm::determinant(glm::mat3(piece.transform)) < 0.0f;
    const std::size_t second = mirrored ? 2 : 1, third = mirrored ? 1 : 2;
    for (std::size_t i = 0; i < p.triangles.size(); i += 3) {
      at[0] = base + p.triangles[i];
      at[1] = base + p.triangles[i + second];
      at[2] = base + p.triangles[i + third];
      at += 3;
    }
    vertices(src, p.used, piece.transform);
    return at;
  }

private:
  void vertices(const Mesh& src, const std::vector<std::uint32_t>& used, const glm::mat4& transform) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale; their
    // length is restored below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const std::size_t first = out_.positions.size(), n = used.size();
    out_.positions.resize(first + n);
    out_.normals.resize(first + n);
    glm::vec3* position = out_.positions.data() + first;
    glm::vec3* normal = out_.normals.data() + first;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t s = used[i];
      position[i] = transform * glm::vec4(src.positions[s], 1.0f);
      const glm::vec3 m = s < src.normals.size() ? normalMatrix * src.normals[s] : glm::vec3(0.0f, 1.0f, 0.0f);
      const float len = glm::length(m);
      normal[i] = len > 0.0f ? m / len : m;
    }
    // Meshes without uvs are padded with zeros, so the array keeps one entry per position.
    if (uvs_) {
      out_.uvs.resize(first + n);
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t s = used[i];
        out_.uvs[first + i] = s < src.uvs.size() ? src.uvs[s] : glm::vec2(0.0f);
      }
    }
    if (colors_) {
      out_.colors.resize(first + n);
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t s = used[i];
        out_.colors[first + i] = s < src.colors.size() ? src.colors[s] : glm::vec4(1.0f);
      }
    }
  }

  Mesh& out_;
  bool colors_, uvs_;
  // By the element's triangle list: meshes are shared, so many pieces draw the same one.
  std::unordered_map<const std::vector<std::uint32_t>*, Pattern> patterns_;
};

}  // namespace

std::shared_ptr<Node> flattenedClone(const Node& root) {
  std::vector<Group> groups;
  std::unordered_map<const Material*, std::size_t> byMaterial;
  bool colors = false, uvs = false;
  collect(root, glm::mat4(1.0f), groups, byMaterial, colors, uvs);
  auto out = Node::make();
  if (groups.empty()) return out;

  Mesh mesh;
  std::size_t vertexBound = 0;
  for (const auto& g : groups) vertexBound += g.vertices;
  mesh.positions.reserve(vertexBound);
  mesh.normals.reserve(vertexBound);
  if (uvs) mesh.uvs.reserve(vertexBound);
  if (colors) mesh.colors.reserve(vertexBound);
  mesh.elements.resize(groups.size());

  auto geometry = std::make_shared<Geometry>();
  PieceCopier copier(mesh, colors, uvs);
  for (std::size_t gi = 0; gi < groups.size(); ++gi) {
    auto& indices = mesh.elements[gi];
    // copy() writes through a raw pointer, so the list needs its full size first; the later resize
    // cuts off what incomplete triangles left over. With lists of 8 and 6 indices, 14 slots are
    // made and 12 kept.
    indices.resize(groups[gi].indices);
    std::uint32_t* end = indices.data();
    for (const auto& piece : groups[gi].pieces) end = copier.copy(piece, end);
    indices.resize(static_cast<std::size_t>(end - indices.data()));
    geometry->materials.push_back(groups[gi].material);
  }
  mesh.computeBounds();
  geometry->mesh = std::make_shared<const Mesh>(std::move(mesh));
  out->geometry = std::move(geometry);
  return out;
}

}  // namespace eng
