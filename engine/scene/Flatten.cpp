#include "engine/scene/Flatten.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

namespace {

struct Piece {
    const Mesh* mesh;
    std::size_t element;
    glm::mat4 transform;
};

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
        colors = colors || !mesh.colors.empty();
        uvs = uvs || !mesh.uvs.empty();
        for (std::size_t e = 0; e < mesh.elements.size(); ++e) {
            if (mesh.elements[e].empty()) continue;
            auto material = node.geometry->materialFor(e);
            auto [it, added] = byMaterial.emplace(material.get(), groups.size());
            if (added) groups.push_back(Group{material, {}, 0, 0});
            Group& g = groups[it->second];
            g.pieces.push_back({&mesh, e, m});
            g.vertices += mesh.elements[e].size();  // an upper bound: only used vertices are copied
            g.indices += mesh.elements[e].size();
        }
    }
    for (const auto& c : node.children()) collect(*c, m, groups, byMaterial, colors, uvs);
}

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
    // Each source vertex is copied once per piece that uses it.
    std::vector<std::uint32_t> remap;
    for (std::size_t gi = 0; gi < groups.size(); ++gi) {
        auto& indices = mesh.elements[gi];
        indices.reserve(groups[gi].indices);
        for (const auto& piece : groups[gi].pieces) {
            const Mesh& src = *piece.mesh;
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(piece.transform)));
            const bool mirrored = glm::determinant(glm::mat3(piece.transform)) < 0.0f;
            remap.assign(src.positions.size(), UINT32_MAX);
            const auto& tri = src.elements[piece.element];
            const std::size_t count = tri.size() / 3 * 3;
            for (std::size_t i = 0; i < count; i += 3) {
                std::uint32_t v[3];
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t s = tri[i + static_cast<std::size_t>(k)];
                    if (remap[s] == UINT32_MAX) {
                        remap[s] = static_cast<std::uint32_t>(mesh.positions.size());
                        mesh.positions.emplace_back(piece.transform * glm::vec4(src.positions[s], 1.0f));
                        glm::vec3 n = s < src.normals.size() ? normalMatrix * src.normals[s] : glm::vec3(0.0f, 1.0f, 0.0f);
                        const float len = glm::length(n);
                        mesh.normals.push_back(len > 0.0f ? n / len : n);
                        if (uvs) mesh.uvs.push_back(s < src.uvs.size() ? src.uvs[s] : glm::vec2(0.0f));
                        if (colors) mesh.colors.push_back(s < src.colors.size() ? src.colors[s] : glm::vec4(1.0f));
                    }
                    v[k] = remap[s];
                }
                // A mirroring transform turns the winding over: turn it back.
                if (mirrored) std::swap(v[1], v[2]);
                indices.insert(indices.end(), {v[0], v[1], v[2]});
            }
        }
        geometry->materials.push_back(groups[gi].material);
    }
    mesh.computeBounds();
    geometry->mesh = std::make_shared<const Mesh>(std::move(mesh));
    out->geometry = std::move(geometry);
    return out;
}

}  // namespace eng
