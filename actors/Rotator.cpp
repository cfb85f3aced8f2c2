/*
 * Spins a platform block by adding to its node's yaw; the hub hangs on that node too and turns
 * along.
 */
#include "actors/Rotator.h"

#include "actors/PlatformBlock.h"
#include "base/Clay.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"

Rotator::Rotator(glm::vec3 p, glm::vec3 size, float speed, std::uint32_t color, std::optional<std::uint32_t> top)
    : collider(platformCollider(node, size, p)), speed(speed) {
  node->setPosition(p);
  buildPlatformBlock(*node, size, color, top);
  // The extra 0.3 lets the hub stick out 0.15 above and below the block.
  auto hub = eng::Node::make(eng::makeCylinder(0.5f, size.y + 0.3f, 40));
  hub->geometry->setMaterial(Clay::mat(0xFFD23F, 0.45f, 1.0f, 0.0f));
  node->addChild(hub);
}

void Rotator::update(float dt, ActorServices&) { node->setEulerY(node->eulerAngles().y + speed * dt); }
