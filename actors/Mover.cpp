/*
 * Slides a clay block along the segment from a to b on a cosine of accumulated time; the
 * constructor and update both place it through move.
 */
#include "actors/Mover.h"

#include <cmath>

#include "actors/PlatformBlock.h"
#include "base/Clay.h"
#include "base/Math.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"

Mover::Mover(glm::vec3 a, glm::vec3 b, glm::vec3 size, float period, std::uint32_t color,
             std::optional<std::uint32_t> top, float phase)
    : collider(platformCollider(node, size, a)), a(a), b(b), period(period), t(period * phase) {
  node->setPosition(a);
  buildPlatformBlock(*node, size, color, top);
  auto bulb = eng::makeSphere(0.18f, 14);
  bulb->setMaterial(Clay::mat(0xFFD23F, 0.4f, 0.5f, 0.4f));
  for (float side : {-1.0f, 1.0f}) {
    auto n = eng::Node::make(bulb);
    n->setPosition({side * size.x / 3.0f, -0.05f - size.y / 2.0f, 0.0f});
    node->addChild(n);
  }
  // A step of zero puts the node at its phase's point before the first update.
  move(0.0f);
}

void Mover::move(float dt) {
  t += dt;
  // u swings from 0 to 1 and back once per period, slowing at both ends: with period 4, t = 1
  // gives 0.5, t = 2 gives 1 (at b) and t = 4 gives 0 again.
  const float u = 0.5f * (1.0f - std::cos(2.0f * math::pi * t / period));
  node->setPosition(a + (b - a) * u);
}

void Mover::update(float dt, ActorServices&) { move(dt); }
