/*
 * Drives a ghost that stalks the player until enough light has built up in lit. haunt first
 * decides whether the player is looking, then moves and turns the ghost, and only then tests the
 * beam and the contact against the new pos. Once lit passes 0.8 the state changes, and update
 * skips haunt and plays a short rise and shrink before marking the ghost dead.
 */
#include "actors/Ghost.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "actors/ModelParts.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/RandomSource.h"
#include "base/Weapon.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"

Ghost::Ghost(glm::vec3 spot, RandomSource& random)
    : home(spot + glm::vec3(0.0f, 1.0f, 0.0f)), pos(home), t(random.uniform(0.0f, 6.0f)) {
  const auto white = Clay::mat(0xF4F1FF, 0.35f, 0.4f, 0.35f);
  const auto ink = Clay::mat(0x1B1B2F, 0.3f, 0.2f, 0.0f);
  const auto mouth = Clay::mat(0x7A1F2B, 0.62f, 1.0f, 0.0f);
  const auto cheek = Clay::mat(0xFF8FA3, 0.62f, 1.0f, 0.0f);
  ModelParts parts{*body};

  parts.one(eng::makeSphere(0.55f, 28), white, glm::vec3(0.0f, 0.15f, 0.0f), glm::vec3(0.0f),
            glm::vec3(1.0f, 1.05f, 0.95f));
  parts.one(eng::makeCylinder(0.55f, 0.5f, 28), white, glm::vec3(0.0f, -0.2f, 0.0f));
  // Six balls ring the lower edge of the cylinder, 60 degrees apart, to give the sheet a scalloped
  // hem.
  const auto hem = eng::makeSphere(0.17f, 12);
  for (int k = 0; k < 6; ++k) {
    const float a = static_cast<float>(k) * math::pi / 3.0f;
    parts.one(hem, white, glm::vec3(0.42f * std::cos(a), -0.45f, 0.42f * std::sin(a)));
  }
  const auto eye = eng::makeSphere(0.09f, 12);
  parts.pair(eye, ink, glm::vec3(-0.17f, 0.25f, 0.48f), glm::vec3(0.0f), glm::vec3(1.0f, 1.4f, 0.5f));
  parts.one(eng::makeSphere(0.1f, 14), mouth, glm::vec3(0.0f, 0.02f, 0.5f), glm::vec3(0.0f),
            glm::vec3(1.0f, 1.3f, 0.4f));
  const auto cheekGeo = eng::makeSphere(0.07f, 10);
  parts.pair(cheekGeo, cheek, glm::vec3(-0.3f, 0.1f, 0.43f), glm::vec3(0.0f), glm::vec3(1.0f, 0.6f, 0.4f));
  const auto hand = eng::makeSphere(0.16f, 14);
  // Both hands share one node so that haunt can raise them with a single move; under the body,
  // they sway and shrink with it.
  ModelParts{*hands}.pair(hand, white, glm::vec3(-0.55f, 0.0f, 0.2f), glm::vec3(0.0f), glm::vec3(0.8f, 1.0f, 0.8f));
  body->addChild(hands);
  node->addChild(body);
  node->opacity = 0.85f;
  node->castsShadow = false;
  node->setPosition(pos);
}

void Ghost::update(float dt, ActorServices& game) {
  t += dt;
  if (state == State::vanishing) {
    timer += dt;
    body->setScale(std::max(0.3f - timer, 0.01f));
    node->setPosition(node->position() + glm::vec3(0.0f, 2.0f * dt, 0.0f));
    if (timer > 0.35f) dead = true;
    return;
  }
  haunt(dt, game);
}

void Ghost::haunt(float dt, ActorServices& game) {
  Player& player = game.hero();
  const glm::vec3 chase = player.pos + glm::vec3(0.0f, 0.72f, 0.0f);
  const glm::vec3 d = chase - pos;
  const float dist = glm::length(d);

  bool lookedAt = false;
  if (dist > 0.01f) {
    // The player's heading on the ground, compared with the direction from player to ghost. A dot
    // product above 0.45 means within about 63 degrees of straight ahead. A ghost directly
    // overhead has no flat direction and counts as unseen, which also avoids dividing by zero.
    const glm::vec3 f(std::sin(player.yaw), 0.0f, std::cos(player.yaw));
    const glm::vec3 flat(-d.x, 0.0f, -d.z);
    const float flatLength = glm::length(flat);
    if (flatLength > 0.0f) lookedAt = glm::dot(f, flat / flatLength) > 0.45f;
  }
  shy += ((lookedAt ? 1.0f : 0.0f) - shy) * math::ease(8.0f, dt);

  if (!lookedAt) {
    // The last test is a leash measured from home, not from the ghost. The step is capped at dist
    // so that the ghost cannot overshoot.
    if (dist < 13.0f && !player.hidden && glm::distance(chase, home) < 18.0f) {
      const float step = std::min(2.1f * dt, dist);
      pos += d / std::max(dist, 0.01f) * step;
    } else {
      const glm::vec3 h = home - pos;
      const float hl = glm::length(h);
      // Stops within 0.05 of home. A ghost being looked at takes neither branch and stays where it
      // is.
      if (hl > 0.05f) pos += h / hl * std::min(1.5f * dt, hl);
    }
  }

  if (math::horizontalLength(d) > 0.01f) {
    const float yaw = node->eulerAngles().y;
    node->setEulerY(yaw + math::wrapPi(std::atan2(d.x, d.z) - yaw) * math::ease(5.0f, dt));
  }

  node->setPosition(pos + glm::vec3(0.0f, 0.15f * std::sin(2.5f * t), 0.0f));
  hands->setPosition({0.0f, 0.05f + 0.25f * shy, 0.25f * shy});
  body->setEulerZ(0.1f * std::sin(1.7f * t));

  if (game.inBeam(pos)) {
    // Light adds up in seconds: at 0.8 the opacity is 0.37 and the scale 0.36, close to the 0.3 at
    // which vanishing begins.
    lit += dt;
    node->opacity = 0.85f - 0.6f * lit;
    body->setScale(std::max(1.0f - 0.8f * lit, 0.3f));
    // Time is cut into slots of 0.05 s, and sparkles appear during one slot in three.
    if (static_cast<long long>(std::floor(20.0f * t)) % 3 == 0) game.bits().sparkle(pos, 0xFFF1A8);
    if (lit > 0.8f) {
      state = State::vanishing;
      timer = 0.0f;
      game.sound(Sfx::boo, 1.0f);
      game.bits().sparkle(pos, 0xFFFFFF);
      game.bits().sparkle(pos, 0xFFF1A8);
      game.spawnCoins(pos, 3);
    }
  } else {
    // Light drains at half the rate it gathers, so 0.4 s of beam takes 0.8 s of darkness to undo.
    // The size recovers with it, the opacity at once.
    lit = std::max(lit - 0.5f * dt, 0.0f);
    node->opacity = 0.85f;
    body->setScale(1.0f - 0.8f * lit);
  }

  if (!player.hidden && glm::distance(pos, player.pos + glm::vec3(0.0f, Player::bodyRadius, 0.0f)) < 0.85f) {
    game.hurtPlayer(pos);
    // Adding twice the offset triples it: a ghost 0.3 to the side ends up 0.9 away. One directly
    // above is only lifted.
    pos.x += 2.0f * (pos.x - player.pos.x);
    pos.z += 2.0f * (pos.z - player.pos.z);
    pos.y += 0.6f;
  }

  const glm::vec3 e = player.pos - pos;
  if (math::horizontalLength(e) < 8.0f && std::abs(e.y) < 4.0f)
    game.needs(Weapon::linterna, "espantar a los fantasmas", "fantasma");
}
