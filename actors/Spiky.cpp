/*
 * Runs a foe with two states: rolling, where Patrol gives the position and contact with the player
 * is tested, and defeated, where the node flies on velocity kv for 1.2 s before dead is set.
 * defeat is the one way across, reached from a spin contact in roll or from struck, and nothing
 * leads back. Heading turns node while rolling turns ball, so the face does not tumble as it
 * rolls. During the flight pos stays at the point of defeat.
 */
#include "actors/Spiky.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "actors/KnockAway.h"
#include "actors/ActorServices.h"
#include "base/Clay.h"
#include "player/Player.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"

glm::vec3 Spiky::spikeDirection(int i) {
  // Heights are the middles of 18 equal bands, from 17/18 at i = 0 to -17/18 at i = 17. rho
  // therefore stays above zero, which the constructor needs to normalise its turning axis.
  const float y = 1.0f - (2.0f * static_cast<float>(i) + 1.0f) / 18.0f;
  const float rho = std::sqrt(1.0f - y * y);
  const float theta = 2.39996f * static_cast<float>(i);
  return {rho * std::cos(theta), y, rho * std::sin(theta)};
}

Spiky::Spiky(glm::vec3 a, glm::vec3 b, std::uint32_t c, std::uint32_t spikes, float speed)
    : patrol{a, b, speed}, color(c), pos(a) {
  ball->setPosition({0.0f, 0.6f, 0.0f});
  face->setPosition({0.0f, 0.6f, 0.0f});
  node->addChild(ball);
  node->addChild(face);

  auto body = eng::Node::make(eng::makeSphere(r, 32));
  body->geometry->setMaterial(Clay::mat(c, 0.5f, 1.0f, 0.0f));
  ball->addChild(body);
  auto spike = eng::makeCone(0.0f, 0.11f, 0.32f, 12);
  spike->setMaterial(Clay::mat(spikes, 0.4f, 0.4f, 0.0f));
  for (int i = 0; i < 18; ++i) {
    const glm::vec3 d = spikeDirection(i);
    auto n = eng::Node::make(spike);
    // A spike 0.32 long centred at 0.6 reaches from 0.44 to 0.76, its foot sunk into the body of
    // radius 0.5.
    n->setPosition(0.6f * d);
    // The shortest turn of +y onto d; no spike points straight up or down.
    n->setOrientation(glm::angleAxis(std::acos(d.y), glm::normalize(glm::vec3(d.z, 0.0f, -d.x))));
    ball->addChild(n);
  }

  auto white = eng::makeSphere(0.12f, 14);
  white->setMaterial(Clay::mat(0xFFFFFF, 0.3f, 0.2f, 0.0f));
  auto pupil = eng::makeSphere(0.06f, 10);
  pupil->setMaterial(Clay::mat(0x1B1B2F, 0.3f, 0.2f, 0.0f));
  for (float x : {-0.15f, 0.15f}) {
    auto eye = eng::Node::make(white);
    eye->setPosition({x, 0.12f, 0.42f});
    eye->setScale({1.0f, 1.1f, 0.5f});
    face->addChild(eye);
  }
  for (float x : {-0.15f, 0.15f}) {
    auto p = eng::Node::make(pupil);
    p->setPosition({x, 0.1f, 0.48f});
    face->addChild(p);
  }
  node->setPosition(a);
}

void Spiky::update(float dt, ActorServices& game) {
  if (state == State::rolling) {
    roll(dt, game);
    return;
  }
  timer += dt;
  kv.y -= 25.0f * dt;
  node->setPosition(node->position() + kv * dt);
  ball->setEulerAngles(ball->eulerAngles() + glm::vec3(12.0f * dt, 7.0f * dt, 0.0f));
  if (timer > 1.2f) dead = true;
}

void Spiky::roll(float dt, ActorServices& game) {
  pos = patrol.step(dt);
  node->setPosition(pos);
  // step has already flipped dir at an end, so the foe faces back at once. The tiny z gives a
  // heading even when a equals b.
  const glm::vec3 w = patrol.dir * (patrol.b - patrol.a) + glm::vec3(0.0f, 0.0f, 0.0001f);
  node->setEulerY(std::atan2(w.x, w.z));
  ball->setEulerX(ball->eulerAngles().x + 2.0f * patrol.speed * dt);

  switch (game.touchEnemy(pos, 0.65f, 1.1f, false)) {
    case EnemyContact::none: break;
    case EnemyContact::spin: defeat(game, game.hero().pos); break;
    case EnemyContact::stomp:
    case EnemyContact::hurt: game.hurtPlayer(pos + glm::vec3(0.0f, 0.5f, 0.0f)); break;
  }
}

bool Spiky::struck(Blow blow, glm::vec3 from, ActorServices& game) {
  if (state != State::rolling) return false;
  // Water does no harm, yet the result is still true, so the drop is used up. A foe already
  // defeated returns false and lets the ball fly on.
  if (blow != Blow::water) defeat(game, from);
  return true;
}

void Spiky::defeat(ActorServices& game, glm::vec3 from) {
  // From here on aimable and struck refuse, so one foe cannot be defeated twice.
  state = State::defeated;
  timer = 0.0f;
  kv = knockAway(game, pos, from, color, {.speed = 10.0f, .splatHeight = 0.5f, .coins = 3});
}
