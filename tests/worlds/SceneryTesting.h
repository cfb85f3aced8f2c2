#pragma once
// A bare level to dress, and what a test can compare of the pieces hung under its staticRoot.

#include <memory>
#include <vector>

#include "collision/CollisionWorld.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace scenery {

inline std::shared_ptr<Level> bareLevel(WorldID id = WorldID::bosque) {
  auto l = std::make_shared<Level>(id, std::make_shared<CollisionWorld>(), SaveData{});
  l->theme = Worlds::theme(id);
  return l;
}

struct Piece {
  glm::vec3 position, euler, scale;
  glm::vec3 size;  // of the geometry's own box
  const eng::Material* material;
  bool operator==(const Piece&) const = default;
};

inline std::vector<Piece> pieces(const Level& l) {
  std::vector<Piece> v;
  for (const auto& n : l.staticRoot->children())
    v.push_back({n->position(), n->eulerAngles(), n->scale(), n->geometry->bounds().size(),
                 n->geometry->materials.at(0).get()});
  return v;
}

// How many draws moved the generator from before to after (at most limit).
inline int drawsBetween(RNG before, const RNG& after, int limit = 100000) {
  int n = 0;
  while (before.s != after.s && n < limit) {
    before.next();
    ++n;
  }
  return n;
}

}  // namespace scenery
