#include "engine/scene/Scene.h"

namespace eng {

namespace {

void runActionsBelow(Node& node, float dt) {
  node.runActions(dt);
  // Hold each child while it runs: an action may detach it, or others, from the tree.
  for (std::size_t i = 0; i < node.children().size(); ++i) {
    std::shared_ptr<Node> child = node.children()[i];
    runActionsBelow(*child, dt);
  }
}

void turnBillboards(Node& node, const glm::quat& view) {
  if (node.billboard) {
    const Node* parent = node.parentNode();
    const glm::quat parentRot = parent ? parent->worldOrientation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    node.setOrientation(glm::inverse(parentRot) * view);
  }
  for (const auto& child : node.children()) turnBillboards(*child, view);
}

}  // namespace

void Scene::update(float dt, const Node* pointOfView) {
  runActionsBelow(*root, dt);
  // Screen-aligned: a billboard takes the point of view's world rotation, so its +z looks back
  // at the camera on every axis.
  if (pointOfView) turnBillboards(*root, pointOfView->worldOrientation());
}

}  // namespace eng
