/*
 * Takes a block round a cycle of idle, shaking, falling and regrowing, with one timer that
 * restarts on entry to each timed state. The node stays in place with the collider, while its
 * child vis is shaken, dropped and scaled. The collider goes off as the fall begins and comes back
 * with the full-sized block.
 */
#include "actors/Crumble.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "player/Player.h"
#include "base/RandomSource.h"
#include "engine/scene/Geometry.h"
#include "base/Sfx.h"

Crumble::Crumble(glm::vec3 p, glm::vec3 size, std::uint32_t color)
    : collider(std::make_shared<Collider>(Collider::Shape::box(size / 2.0f), glm::translate(glm::mat4(1.0f), p))),
      color(color) {
  node->setPosition(p);
  node->addChild(vis);
  auto block = eng::Node::make(Geo::box(size, 0.15f));
  block->geometry->setMaterial(Clay::mat(color, 0.7f, 1.4f, 0.0f));
  vis->addChild(block);
  auto crack = Geo::box({0.06f, 0.04f, 0.6f * size.z}, 0.02f);
  crack->setMaterial(Clay::mat(0x6B5B4B, 0.62f, 1.0f, 0.0f));
  for (int i = 0; i < 3; ++i) {
    const float k = static_cast<float>(i);
    auto n = eng::Node::make(crack);
    // The cracks sit at -0.28, 0 and 0.28 of the width. Centred on the top face, each 0.04 thick
    // strip shows 0.02 above it.
    n->setPosition({(k - 1.0f) * 0.28f * size.x, size.y / 2.0f, 0.0f});
    n->setEulerY(k * 0.7f);
    vis->addChild(n);
  }
}

void Crumble::update(float dt, ActorServices& game) {
  switch (state) {
    case State::idle: {
      const Player& player = game.hero();
      // Being grounded is not enough: the ground must be this block's own collider, compared by
      // identity.
      if (player.grounded && player.groundCollider == collider) {
        state = State::shaking;
        timer = 0.0f;
        game.sound(Sfx::crack, 0.5f);
      }
      break;
    }
    case State::shaking: {
      timer += dt;
      const float x = game.random().uniform(-0.06f, 0.06f);
      const float z = game.random().uniform(-0.06f, 0.06f);
      // The offset is set afresh, not added up, so the shaking block never strays more than 0.06
      // along either axis.
      vis->setPosition({x, 0.0f, z});
      if (timer > 0.65f) {
        state = State::falling;
        timer = 0.0f;
        fallV = 0.0f;
        // Switched off as the drop starts, so the player loses the footing together with the
        // block.
        collider->enabled = false;
        game.bits().burst(node->position(), color, true, 0.0f, 6, 2.0f, 1.0f, 0.14f, 0.8f, 14.0f, true);
      }
      break;
    }
    case State::falling: {
      timer += dt;
      fallV += 22.0f * dt;
      glm::vec3 p = vis->position();
      p.y -= dt * fallV;
      vis->setPosition(p);
      // The block is invisible after 1.2 s but goes on falling unseen until 2.6 s, which makes the
      // pause before it returns.
      vis->opacity = std::max(0.0f, 1.0f - timer / 1.2f);
      if (timer > 2.6f) {
        state = State::regrowing;
        timer = 0.0f;
        vis->setPosition(glm::vec3(0.0f));
        vis->opacity = 1.0f;
        vis->setScale(0.0f);  // grows from nothing, never shows whole before the regrowth
      }
      break;
    }
    case State::regrowing:
      timer += dt;
      // The cap makes the last step exact: once the timer passes 0.3 the scale is 1, and the
      // collider returns in that same step.
      vis->setScale(std::min(timer / 0.3f, 1.0f));
      if (timer > 0.3f) {
        state = State::idle;
        collider->enabled = true;
      }
      break;
  }
}
