/*
 * Keeps pairs of a disabled collider and a faint node, and after show brings them in one by one on
 * a shared clock. update works out a block's progress from t and its index alone, so the order of
 * addBlock calls is the order of appearance. colliders returns a copy of the list as it stands, so
 * it has to be read after the last addBlock.
 */
#include "actors/Reveal.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "actors/ModelParts.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "base/Sfx.h"

void Reveal::addBlock(glm::vec3 p, glm::vec3 size, std::uint32_t color, std::uint32_t top) {
  auto block = eng::Node::make();
  block->setPosition(p);
  node->addChild(block);
  ModelParts{*block}.one(Geo::box({size.x, size.y - 0.1f, size.z}, 0.14f), Clay::mat(color, 0.7f, 1.1f, 0.0f),
                         glm::vec3(0.0f, -0.05f, 0.0f));
  ModelParts{*block}.one(Geo::box({size.x + 0.12f, 0.3f, size.z + 0.12f}, 0.13f), Clay::mat(top, 0.62f, 1.0f, 0.0f),
                         glm::vec3(0.0f, 0.5f * size.y - 0.15f, 0.0f));
  block->opacity = 0.18f;
  // The collider gets its own transform at p, so the scaling in update does not touch the solid
  // size.
  auto collider = std::make_shared<Collider>(Collider::Shape::box(size / 2.0f), glm::translate(glm::mat4(1.0f), p));
  collider->enabled = false;
  blocks.emplace_back(std::move(collider), std::move(block));
}

std::vector<std::shared_ptr<Collider>> Reveal::colliders() const {
  std::vector<std::shared_ptr<Collider>> all;
  all.reserve(blocks.size());
  for (const auto& block : blocks) all.push_back(block.first);
  return all;
}

void Reveal::show() {
  if (shown) return;
  shown = true;
  t = 0.0f;
}

void Reveal::update(float dt, ActorServices& game) {
  if (!shown) return;
  t += dt;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    auto& [collider, block] = blocks[i];
    // Each block starts 0.14 s after the one before it and takes 0.25 s to appear.
    const float k = 4.0f * (t - 0.14f * static_cast<float>(i));
    // Block 2 starts at t = 0.28; at t = 0.405 its k is 0.5, half way in.
    const float p = k <= 0.0f ? 0.0f : std::min(k, 1.0f);
    // The enabled flag doubles as the mark that pop and sparkle were given. The block turns solid
    // as its fade begins, not when it ends.
    if (k > 0.0f && !collider->enabled) {
      collider->enabled = true;
      game.sound(Sfx::pop, 0.6f);
      game.bits().sparkle(block->worldPosition(), 0xFFF1A8);
    }
    block->opacity = 0.18f + 0.82f * p;
    // The sine adds a small swell: 0.7 at p = 0, 0.97 at 0.5, just above 1 near 0.8, then 1 at the
    // end.
    block->setScale(0.7f + 0.3f * p + 0.12f * std::sin(math::pi * p));
  }
}
