/*
 * Hangs a platform's visible parts under a given node and makes a box collider tied to a node, so
 * that drawing and collision can share one moving transform.
 */
#include "actors/PlatformBlock.h"

#include <glm/gtc/matrix_transform.hpp>

#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

void buildPlatformBlock(eng::Node& node, glm::vec3 size, std::uint32_t color, std::optional<std::uint32_t> top) {
  // The body is 0.08 shorter than size.y and sits 0.04 lower, so its underside stays at -size.y /
  // 2 and its upper face ends 0.08 below the collider's top.
  auto body = eng::Node::make(Geo::box({size.x, size.y - 0.08f, size.z}, 0.14f));
  body->geometry->setMaterial(Clay::mat(color, 0.65f, 1.0f, 0.0f));
  body->setPosition({0.0f, -0.04f, 0.0f});
  node.addChild(body);
  if (top) {
    auto slab = eng::Node::make(Geo::box({size.x + 0.1f, 0.24f, size.z + 0.1f}, 0.1f));
    slab->geometry->setMaterial(Clay::mat(*top, 0.62f, 1.0f, 0.0f));
    // Half the slab's 0.24 height above this centre is size.y / 2, level with the collider's top.
    slab->setPosition({0.0f, size.y / 2.0f - 0.12f, 0.0f});
    node.addChild(slab);
  }
}

std::shared_ptr<Collider> platformCollider(const std::shared_ptr<eng::Node>& node, glm::vec3 size, glm::vec3 at) {
  auto c = std::make_shared<Collider>(Collider::Shape::box(size / 2.0f), glm::translate(glm::mat4(1.0f), at));
  c->dynamic = true;
  c->node = node;
  return c;
}
