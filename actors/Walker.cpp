/*
 * Runs a creature that stays in walking until a contact test or a weapon hit moves it on, then
 * plays a timed exit and sets dead. update() branches on state; walk() and struck() both reach
 * knock(), whose velocity the knocked branch integrates. Neither exit leads back to walking, and
 * timer restarts at 0 when one begins.
 */
#include "actors/Walker.h"

#include <algorithm>
#include <cmath>

#include "actors/KnockAway.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/Sfx.h"

std::uint32_t Walker::styleColor(Style style) {
  switch (style) {
    case Style::blob: return 0x8E5CF7;
    case Style::crab: return 0xFF5A4E;
    case Style::penguin: return 0x2B2D42;
    case Style::frog: return 0x6CCB4E;
    case Style::ladybug: return 0xE63946;
    case Style::pig: return 0xFF9EC4;
    case Style::alien: return 0x80ED99;
    case Style::gummy: return 0xFF3D5A;
  }
  return 0x8E5CF7;
}

Walker::Walker(glm::vec3 a, glm::vec3 b, Style style, float speed)
    : patrol{a, b, speed}, color(styleColor(style)), pos(a) {
  node->addChild(body);
  buildModel(*body, style);
  node->setPosition(a);
}

void Walker::update(float dt, ActorServices& game) {
  switch (state) {
    case State::walking: walk(dt, game); break;
    case State::squashed: {
      timer += dt;
      // Flattens within about 0.11 s and widens to match: at timer 0.05 the height factor is 0.6
      // and the width 1.24; at the 0.15 floor the width is 1.51.
      const float sy = std::max(1.0f - 8.0f * timer, 0.15f);
      const float sxz = 1.0f + 0.6f * (1.0f - sy);
      body->setScale({sxz, sy, sxz});
      // Opacity reaches 0 at about 1.23 s, just before dead is set. Fading the node leaves alone
      // the clay materials that other walkers share.
      if (timer > 0.9f) node->opacity = std::max(0.0f, 1.0f - 3.0f * (timer - 0.9f));
      if (timer > 1.3f) dead = true;
      break;
    }
    case State::knocked: {
      timer += dt;
      kv.y -= 25.0f * dt;
      node->setPosition(node->position() + kv * dt);
      body->setEulerAngles(body->eulerAngles() + glm::vec3(9.0f * dt, 13.0f * dt, 0.0f));
      if (timer > 1.2f) dead = true;
      break;
    }
  }
}

void Walker::walk(float dt, ActorServices& game) {
  pos = patrol.step(dt);
  phase += 9.0f * dt;
  // The bob goes to the node only; pos stays on the patrol line, so contact tests and aim do not
  // bounce with it.
  node->setPosition(pos + glm::vec3(0.0f, std::abs(std::sin(phase)) * 0.08f, 0.0f));
  const glm::vec3 ab = patrol.b - patrol.a;
  // A negative dir reverses both arguments and so turns the yaw by half a circle; yaw 0 faces +z,
  // like the model.
  const float target = std::atan2(patrol.dir * ab.x, patrol.dir * ab.z);
  const float yaw = node->eulerAngles().y;
  node->setEulerY(yaw + math::wrapPi(target - yaw) * math::ease(10.0f, dt));
  body->setEulerZ(0.12f * std::sin(phase));

  switch (game.touchEnemy(pos, radius, height, true)) {
    case EnemyContact::none: break;
    case EnemyContact::stomp: {
      state = State::squashed;
      timer = 0.0f;
      game.bouncePlayer();
      game.sound(Sfx::squish, 1.0f);
      game.bits().splat(pos + glm::vec3(0.0f, 0.3f, 0.0f), color);
      game.spawnCoins(pos + glm::vec3(0.0f, 0.6f, 0.0f), 1);
      break;
    }
    case EnemyContact::spin: knock(game); break;
    case EnemyContact::hurt: game.hurtPlayer(pos + glm::vec3(0.0f, 0.45f, 0.0f)); break;
  }
}

bool Walker::struck(Blow, glm::vec3, ActorServices& game) {
  // Refusing hits during an exit keeps one creature from paying its coins twice.
  if (state != State::walking) return false;
  knock(game);
  return true;
}

void Walker::knock(ActorServices& game) {
  state = State::knocked;
  timer = 0.0f;
  kv = knockAway(game, pos, game.hero().pos, color, {.speed = 9.0f, .splatHeight = 0.4f, .coins = 2});
}
