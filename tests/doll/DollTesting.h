#pragma once

#include "base/Clay.h"
#include "doll/Doll.h"
#include "engine/scene/Geometry.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace dolltest {

// The default look with one choice changed, on the given head.
template <class Choice>
DollLook with(Choice DollLook::*field, Choice value, DollLook::HeadShape head = DollLook::HeadShape::redonda) {
  DollLook look;
  look.*field = value;
  look.head = head;
  return look;
}

// Direct children of a node that carry the given material.
inline std::vector<std::shared_ptr<eng::Node>> childrenWith(const eng::Node& node,
                                                            const std::shared_ptr<eng::Material>& material) {
  std::vector<std::shared_ptr<eng::Node>> out;
  for (const auto& c : node.children())
    if (c->geometry && c->geometry->firstMaterial() == material) out.push_back(c);
  return out;
}

// Every node of a subtree, depth first, the root included.
inline void collect(const std::shared_ptr<eng::Node>& node, std::vector<std::shared_ptr<eng::Node>>& out) {
  out.push_back(node);
  for (const auto& c : node->children()) collect(c, out);
}
inline std::vector<std::shared_ptr<eng::Node>> allNodes(const std::shared_ptr<eng::Node>& root) {
  std::vector<std::shared_ptr<eng::Node>> out;
  collect(root, out);
  return out;
}

inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace dolltest
