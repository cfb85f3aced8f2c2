/*
 * Shapes a cloud from squashed balls whose sizes and offsets come from the seed, then slides the
 * whole node along x and wraps it round its starting point.
 */
#include "actors/Cloud.h"

#include <cmath>

#include "base/Clay.h"
#include "base/RNG.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"

Cloud::Cloud(glm::vec3 p, float scale, float speed, float span, std::uint64_t seed)
    : speed(speed), span(span), origin(p) {
  node->setPosition(p);
  node->castsShadow = false;
  RNG rng(seed);
  const auto mat = Clay::mat(0xFFFFFF, 0.8f, 0.6f, 0.15f);
  for (int i = 0; i < 5; ++i) {
    const float k = static_cast<float>(i - 2);
    // Drawn one by one, so the order of draws is fixed and a seed keeps its shape.
    const float d1 = rng.f();
    const float d2 = rng.f();
    const float d3 = rng.f();
    auto ball = eng::Node::make(eng::makeSphere(scale * (1.3f - 0.25f * std::abs(k)) * (0.85f + 0.3f * d1), 20));
    ball->geometry->setMaterial(mat);
    ball->setPosition({k * 0.9f * scale, scale * (0.5f * d2 - 0.2f), scale * (0.6f * d3 - 0.3f)});
    ball->setScale({1.0f, 0.7f, 0.9f});
    node->addChild(ball);
  }
}

void Cloud::update(float dt, ActorServices&) {
  glm::vec3 p = node->position();
  p.x += dt * speed;
  // Only the far end is tested, so speed must be positive. With origin 10 and span 40, passing 50
  // jumps to -30.
  if (p.x > origin.x + span) p.x = origin.x - span;
  node->setPosition(p);
}
