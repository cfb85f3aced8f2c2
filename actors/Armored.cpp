/*
 * Assembles a hard-shelled foe from primitives and steps it through walking and breaking. A
 * walking step moves the patrol, turns and shakes the model, then tests contact with the player;
 * stomps, spins and blows other than the hammer all end in clonk(). A hammer blow in struck()
 * starts breaking, where update() squashes the model, fades it and finally marks it dead.
 * Position, heading and opacity go on node, while squash, shake and sway go on its child body, so
 * the two sets of motion never overwrite each other.
 */
#include "actors/Armored.h"

#include <algorithm>
#include <cmath>

#include "actors/ModelParts.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/Weapon.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"

std::uint32_t Armored::shellColor(Style style) {
  switch (style) {
    case Style::beetle: return 0x2B3A67;
    case Style::golem: return 0x8FC9F2;
    case Style::robot: return 0x9AA3B5;
  }
  // Reached when style holds a value outside the enum; it repeats the beetle colour.
  return 0x2B3A67;
}

Armored::Armored(glm::vec3 a, glm::vec3 b, Style style, float speed)
    : patrol{a, b, speed}, color(shellColor(style)), pos(a) {
  node->addChild(body);
  // Reads color and fills body, both of which the member initialisers have set by now.
  buildModel(style);
  node->setPosition(a);
}

void Armored::buildModel(Style style) {
  using Mat = std::shared_ptr<eng::Material>;
  const Mat shell = Clay::mat(color, 0.22f, 0.5f, 0.0f);
  const Mat white = Clay::mat(0xFFFFFF, 0.3f, 0.2f, 0.0f);
  const Mat ink = Clay::mat(0x1B1B2F, 0.3f, 0.2f, 0.0f);
  auto mat = [](std::uint32_t c, float rough, float glow) { return Clay::mat(c, rough, 1.0f, glow); };
  ModelParts parts{*body};
  auto capsule = [](float capR, float h) { return eng::makeCapsule(capR, h, 24, 1, 10); };

  // All three models face +z, with eyes or visor at positive z. walk() relies on this: its
  // atan2(d.x, d.z) gives yaw 0 for travel along +z.
  switch (style) {
    case Style::beetle: {
      const Mat dark = mat(0x1B2440, 0.62f, 0.0f);
      parts.one(eng::makeSphere(0.6f, 32), shell, {0.0f, 0.6f, -0.05f}, {}, {1.05f, 0.78f, 1.2f});
      parts.one(Geo::box({0.04f, 0.5f, 1.2f}, 0.0196f), dark, {0.0f, 0.98f, -0.05f});
      auto spot = eng::makeSphere(0.1f, 12);
      for (glm::vec3 p : {glm::vec3(-0.3f, 0.92f, -0.3f), glm::vec3(0.32f, 0.96f, -0.1f),
                          glm::vec3(-0.25f, 0.93f, 0.25f), glm::vec3(0.28f, 0.91f, 0.35f)})
        parts.one(spot, mat(0xFFD23F, 0.4f, 0.0f), p, {}, {1.0f, 0.35f, 1.0f});
      parts.one(eng::makeSphere(0.3f, 20), mat(0x1B1B2F, 0.4f, 0.0f), {0.0f, 0.5f, 0.62f});
      parts.one(eng::makeCone(0.0f, 0.08f, 0.35f, 12), dark, {0.0f, 0.78f, 0.8f}, {0.5f, 0.0f, 0.0f});
      parts.pair(eng::makeSphere(0.08f, 12), white, {-0.12f, 0.58f, 0.86f});
      parts.pair(eng::makeSphere(0.04f, 8), ink, {-0.12f, 0.58f, 0.93f});
      auto leg = capsule(0.05f, 0.4f);
      for (float z : {-0.35f, 0.0f, 0.35f})
        parts.pair(leg, mat(0x1B1B2F, 0.62f, 0.0f), {-0.55f, 0.2f, z}, {0.0f, 0.0f, -0.7f});
      break;
    }
    case Style::golem: {
      parts.one(Geo::box({1.1f, 0.9f, 0.9f}, 0.3f), shell, {0.0f, 0.6f, 0.0f});
      parts.one(Geo::box({0.7f, 0.55f, 0.6f}, 0.2f), shell, {0.0f, 1.22f, 0.1f});
      parts.pair(eng::makeSphere(0.08f, 12), mat(0x4CC9F0, 0.2f, 1.2f), {-0.17f, 1.27f, 0.41f});
      auto crystal = eng::makeCone(0.0f, 0.13f, 0.45f, 6);
      for (glm::vec3 p : {glm::vec3(-0.15f, 1.1f, -0.42f), glm::vec3(0.15f, 1.1f, -0.42f),
                          glm::vec3(-0.15f, 0.75f, -0.42f), glm::vec3(0.15f, 0.75f, -0.42f)})
        parts.one(crystal, mat(0xDDF2FF, 0.15f, 0.2f), p, {-1.0f, 0.0f, 0.0f});
      parts.pair(eng::makeSphere(0.3f, 16), shell, {-0.7f, 0.55f, 0.1f}, {}, {0.9f, 1.1f, 0.9f});
      break;
    }
    case Style::robot: {
      const Mat red = mat(0xFF3D5A, 0.2f, 1.0f);
      parts.one(Geo::box({0.95f, 0.85f, 0.8f}, 0.18f), shell, {0.0f, 0.75f, 0.0f});
      parts.one(Geo::box({0.7f, 0.18f, 0.1f}, 0.049f), red, {0.0f, 0.95f, 0.41f});
      parts.one(eng::makeCylinder(0.03f, 0.4f, 8), mat(0x3D405B, 0.62f, 0.0f), {0.0f, 1.35f, 0.0f});
      parts.one(eng::makeSphere(0.08f, 10), mat(0xFF3D5A, 0.3f, 0.8f), {0.0f, 1.57f, 0.0f});
      parts.pair(eng::makeCylinder(0.25f, 0.18f, 20), mat(0x3D405B, 0.5f, 0.0f), {-0.35f, 0.25f, 0.0f},
                 {0.0f, 0.0f, math::pi / 2.0f}, glm::vec3(1.0f), false);
      parts.pair(capsule(0.09f, 0.45f), shell, {-0.55f, 0.75f, 0.1f}, {0.4f, 0.0f, 0.0f});
      break;
    }
  }
}

void Armored::update(float dt, ActorServices& game) {
  // Runs down in both states and may go below zero; clonk() just asks whether it is still
  // positive.
  clonkT -= dt;
  switch (state) {
    case State::breaking: {
      timer += dt;
      // The height reaches its floor of 0.15 after about 0.14 s, by which time the width has grown
      // to 1.425.
      const float s = std::max(1.0f - 6.0f * timer, 0.15f);
      const float spread = 1.0f + 0.5f * (1.0f - s);
      body->setScale({spread, s, spread});
      // The fade starts at 0.8 s and ends near 1.13 s, so the remains are already invisible when
      // dead is set after 1.2 s.
      if (timer > 0.8f) node->opacity = std::max(1.0f - 3.0f * (timer - 0.8f), 0.0f);
      if (timer > 1.2f) dead = true;
      break;
    }
    case State::walking: walk(dt, game); break;
  }
}

void Armored::walk(float dt, ActorServices& game) {
  pos = patrol.step(dt);
  phase += 7.0f * dt;
  // The bob goes on the node alone; pos stays on the patrol line, so contact and aim don't bounce
  // with it.
  node->setPosition(pos + glm::vec3(0.0f, 0.05f * std::abs(std::sin(phase)), 0.0f));
  // Points along the patrol, turned round by the sign of patrol.dir. The tiny z offset keeps the
  // direction from being zero when both ends share x and z.
  const glm::vec3 d((patrol.b.x - patrol.a.x) * patrol.dir, 0.0f, (patrol.b.z - patrol.a.z) * patrol.dir + 0.0001f);
  const float yaw = node->eulerAngles().y;
  // Easing over the wrapped difference turns the foe the short way round at each end of the
  // patrol.
  node->setEulerY(yaw + math::wrapPi(std::atan2(d.x, d.z) - yaw) * math::ease(8.0f, dt));
  shakeT = std::max(shakeT - dt, 0.0f);
  // shakeT is both amplitude and angle, so the shake starts at most 0.075 wide and dies out
  // exactly at x = 0.
  body->setPosition({0.25f * shakeT * std::sin(70.0f * shakeT), 0.0f, 0.0f});
  body->setEulerZ(0.06f * std::sin(phase));

  Player& player = game.hero();
  switch (game.touchEnemy(pos, 0.7f, 1.2f, true)) {
    case EnemyContact::stomp:
      game.bouncePlayer();
      clonk(game);
      break;
    case EnemyContact::spin:
      player.push(pos, 7.0f);
      clonk(game);
      break;
    case EnemyContact::hurt: game.hurtPlayer(pos + glm::vec3(0.0f, 0.6f, 0.0f)); break;
    case EnemyContact::none: break;
  }
  const glm::vec3 e = player.pos - pos;
  // Asked again on each step in range, after the contact test; the height limit keeps a player on
  // a level far above or below from being told.
  if (math::horizontalLength(e) < 7.0f && std::abs(e.y) < 4.0f)
    game.needs(Weapon::martillo, "romper los caparazones duros", "caparazon");
}

void Armored::clonk(ActorServices& game) {
  // Set before the early return, so each hit restarts the shake even while the sound and sparkle
  // are held back to one per 0.35 s.
  shakeT = 0.3f;
  if (clonkT > 0.0f) return;
  game.sound(Sfx::clonk, 1.0f);
  game.bits().sparkle(pos + glm::vec3(0.0f, 1.1f, 0.0f), 0xFFFFFF);
  clonkT = 0.35f;
}

bool Armored::struck(Blow blow, glm::vec3, ActorServices& game) {
  // A breaking shell refuses the blow, so a pellet or drop isn't used up on it and the coins below
  // can't be paid twice.
  if (state != State::walking) return false;
  // The shell takes no harm but still uses up the blow, which stops pellets and water here.
  if (blow != Blow::hammer) {
    clonk(game);
    return true;
  }
  state = State::breaking;
  // timer measures the breaking from zero; update() derives squash, fade and removal from it.
  timer = 0.0f;
  game.sound(Sfx::smash, 1.0f);
  game.bits().burst(pos + glm::vec3(0.0f, 0.6f, 0.0f), color, true, 0.0f, 12, 4.0f, 6.0f, 0.14f, 0.8f, 20.0f, true);
  game.spawnCoins(pos + glm::vec3(0.0f, 0.8f, 0.0f), 3);
  return true;
}
