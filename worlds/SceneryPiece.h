#pragma once
// One clay shape of the scenery: a node holding the geometry with its one material, at a point.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "engine/scene/Node.h"

inline std::shared_ptr<eng::Node> addPiece(eng::Node& parent, std::shared_ptr<eng::Geometry> g,
                                           const std::shared_ptr<eng::Material>& m, glm::vec3 at) {
  g->materials = {m};
  auto n = eng::Node::make(std::move(g));
  n->setPosition(at);
  parent.addChild(n);
  return n;
}
