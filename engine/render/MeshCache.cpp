#include "engine/render/MeshCache.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "engine/render/LinearLight.h"

namespace eng {
namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;  // linear light
};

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
    for (size_t i = 0; i < mesh.positions.size(); ++i)
        corner[i] = corners.emplace(bits(mesh.positions[i]), static_cast<std::uint32_t>(corners.size())).first->second;
    std::unordered_map<std::uint64_t, int> edges;
    for (const auto& element : mesh.elements)
        for (size_t t = 0; t + 2 < element.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t a = corner[element[t + static_cast<size_t>(k)]];
                const std::uint32_t b = corner[element[t + static_cast<size_t>((k + 1) % 3)]];
                ++edges[(std::uint64_t(std::min(a, b)) << 32) | std::max(a, b)];
            }
    if (edges.empty()) return false;
    for (const auto& [edge, count] : edges)
        if (count != 2) return false;
    return true;
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries) release(entry.gpu);
}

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
    for (const auto& element : mesh.elements) {
        gpu.elements.push_back({static_cast<GLsizei>(element.size()), indices.size() * sizeof(std::uint32_t)});
        indices.insert(indices.end(), element.begin(), element.end());
    }
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indices);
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
    glBindVertexArray(0);
    gpu.closed = isClosed(mesh);
    return gpu;
}

const GpuMesh& MeshCache::mesh(const std::shared_ptr<const Mesh>& mesh) {
    auto it = entries.find(mesh.get());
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
