#pragma once
// The demo's sky, sun and camera over a plain grass disc, for pictures of models standing on it.

#include "base/Clay.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "tests/support/DemoScene.h"

inline DemoScene grassField(glm::vec3 eye, glm::vec3 target) {
  DemoScene d = DemoScene::build({});
  const auto& root = d.scene->root;
  for (const auto& child : std::vector(root->children()))
    if (child != d.sun && child != d.camera) child->removeFromParent();
  auto disc = eng::makeCylinder(30.0f, 2.0f, 96);
  disc->setMaterial(Clay::mat(0x7CC46A, 0.62f, 1.0f, 0.0f));
  auto ground = eng::Node::make(disc);
  ground->setPosition({0.0f, -1.0f, 0.0f});
  root->addChild(ground);
  d.camera->setPosition(eye);
  d.camera->lookAt(target);
  return d;
}
