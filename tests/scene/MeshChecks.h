#pragma once
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/scene/Mesh.h"

namespace meshcheck {

// Vertices at the same place (within 1e-4) count as one.
inline std::vector<int> weld(const eng::Mesh& m) {
  std::map<std::tuple<long, long, long>, int> ids;
  std::vector<int> out;
  out.reserve(m.positions.size());
  for (const auto& p : m.positions) {
    auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    auto [it, added] = ids.emplace(key, static_cast<int>(ids.size()));
    out.push_back(it->second);
  }
  return out;
}

struct Closure {
  int openEdges = 0;          // a directed edge without its reverse
  int overusedEdges = 0;      // a directed edge used twice (inconsistent winding or fins)
  double signedVolume = 0.0;  // positive when faces point outwards
};

inline Closure closure(const eng::Mesh& m) {
  const auto id = weld(m);
  std::map<std::pair<int, int>, int> directed;
  Closure c;
  for (const auto& e : m.elements) {
    for (std::size_t i = 0; i + 2 < e.size(); i += 3) {
      const int v[3] = {id[e[i]], id[e[i + 1]], id[e[i + 2]]};
      if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // zero-area sliver
      for (int k = 0; k < 3; ++k) ++directed[{v[k], v[(k + 1) % 3]}];
      const glm::dvec3 a(m.positions[e[i]]), b(m.positions[e[i + 1]]), d(m.positions[e[i + 2]]);
      c.signedVolume += glm::dot(a, glm::cross(b, d)) / 6.0;
    }
  }
  for (const auto& [edge, n] : directed) {
    if (n > 1) ++c.overusedEdges;
    if (!directed.count({edge.second, edge.first})) ++c.openEdges;
  }
  return c;
}

// Area of an element's triangles projected onto the xy plane, counted positive when they face +z.
inline double projectedArea(const eng::Mesh& m, std::size_t element) {
  double a = 0.0;
  const auto& e = m.elements[element];
  for (std::size_t i = 0; i + 2 < e.size(); i += 3) {
    const glm::dvec3 p(m.positions[e[i]]), q(m.positions[e[i + 1]]), r(m.positions[e[i + 2]]);
    a += 0.5 * ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
  }
  return a;
}

// Triangles wound against their vertices' normals (flat ones across a wall top are allowed).
inline int facesAgainstNormals(const eng::Mesh& m) {
  int bad = 0;
  for (const auto& e : m.elements) {
    for (std::size_t i = 0; i + 2 < e.size(); i += 3) {
      const glm::vec3 f =
          glm::cross(m.positions[e[i + 1]] - m.positions[e[i]], m.positions[e[i + 2]] - m.positions[e[i]]);
      if (glm::length(f) < 1e-9f) continue;
      const glm::vec3 n = m.normals[e[i]] + m.normals[e[i + 1]] + m.normals[e[i + 2]];
      if (glm::dot(f, n) < 0.0f) ++bad;
    }
  }
  return bad;
}

}  // namespace meshcheck
