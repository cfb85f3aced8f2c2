#pragma once
// Adds the primitive parts of a foe's model under its body node: one part, or a left/right pair
// whose right part mirrors x and, unless told otherwise, the z turn.

#include <memory>

#include <glm/vec3.hpp>

#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

struct ModelParts {
  eng::Node& body;

  void one(const std::shared_ptr<eng::Geometry>& g, const std::shared_ptr<eng::Material>& m, glm::vec3 p,
           glm::vec3 rot = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
    g->setMaterial(m);
    auto n = eng::Node::make(g);
    n->setPosition(p);
    n->setEulerAngles(rot);
    n->setScale(scale);
    body.addChild(n);
  }
  void pair(const std::shared_ptr<eng::Geometry>& g, const std::shared_ptr<eng::Material>& m, glm::vec3 p,
            glm::vec3 rot = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f), bool mirrorTurn = true) {
    one(g, m, p, rot, scale);
    one(g, m, {-p.x, p.y, p.z}, {rot.x, rot.y, mirrorTurn ? -rot.z : rot.z}, scale);
  }
};
