/*
 * Runs a friend that greets, rests or strolls, choosing one of these per step: a near player comes
 * first, then a remaining wait, then the walk to target. pos is the spot on the ground, and hop is
 * added only when the node is placed, so a jump never disturbs the ground search.
 */
#include "actors/Buddy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/ActorServices.h"
#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "player/Player.h"
#include "doll/Look.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;

float wrapAngle(float x) {
  float w = std::fmod(x + pi, 2.0f * pi);
  // fmod keeps the sign of its input, hence the correction. A turn from 3.0 to -3.0 enters as -6.0
  // and leaves as about 0.28, the short way.
  if (w < 0.0f) w += 2.0f * pi;
  return w - pi;
}

}  // namespace

Buddy::Buddy(const std::string& id, glm::vec3 home, float area)
    : doll(DollLook::friendLook(id), 1.0f), home(home), area(area), rng(stableHash(id)) {
  // Needs rng, the last member initialised, so it must wait for the constructor body.
  target = pos = strollPoint();
  wait = 2.0f * rng.f();
  node->addChild(doll.root);
}

glm::vec3 Buddy::strollPoint() {
  const float a = 2.0f * pi * rng.f();
  // An evenly drawn radius gathers the points towards home.
  const float r = area * rng.f();
  return home + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a));
}

void Buddy::turnTowards(glm::vec3 v, float rate, float dt) {
  const float e = doll.root->eulerAngles().y;
  const float w = wrapAngle(std::atan2(v.x, v.z) - e);
  doll.root->setEulerY(e + math::ease(rate, dt) * w);
}

void Buddy::update(float dt, ActorServices& game) {
  const glm::vec3 d = game.hero().pos - pos;
  const float h = math::horizontalLength(d);

  if (h < 3.0f) {
    turnTowards(d, 6.0f, dt);
    doll.armL->setEulerAngles({0.0f, 0.0f, 2.4f + 0.5f * std::sin(3.0f * phase)});
    phase += 3.0f * dt;
    if (hop == 0.0f) {
      const float u = rng.f();
      // Scaling by dt keeps the hop rate independent of the step length.
      if (u < 1.5f * dt) hopV = 4.5f;
    }
  } else if (wait > 0.0f) {
    wait -= dt;
    doll.armL->setEulerAngles({0.0f, 0.0f, 0.3f});
    if (wait <= 0.0f) target = strollPoint();
  } else {
    glm::vec3 v = target - pos;
    v.y = 0.0f;
    const float dist = math::horizontalLength(v);
    if (dist < 0.2f) {
      wait = 1.0f + 3.0f * rng.f();
    } else {
      // Never steps past the target; dist is at least 0.2 here, so the divisions hold.
      const float step = std::min(1.4f * dt, dist);
      pos += glm::vec3(v.x / dist * step, 0.0f, v.z / dist * step);
      phase += 10.0f * dt;
      turnTowards(v, 8.0f, dt);
    }
    const float s = std::sin(phase);
    doll.legR->setEulerX(0.7f * s);
    doll.legL->setEulerX(-0.7f * s);
    doll.armR->setEulerAngles({-0.6f * s, 0.0f, -0.3f});
    doll.armL->setEulerAngles({0.6f * s, 0.0f, 0.3f});
  }

  doll.animateExtras(dt, wait > 0.0f ? 0.0f : 1.4f, hop > 0.0f, false);
  if (hopV != 0.0f || hop > 0.0f) {
    hopV -= 20.0f * dt;
    hop += dt * hopV;
    // Landing sets exact zeros, which the hop == 0.0f test above depends on.
    if (hop <= 0.0f) hop = hopV = 0.0f;
  }
  // Only the height follows the ground: the stroll itself ignores walls and scenery.
  const glm::vec3 q(pos.x, pos.y + 3.0f, pos.z);
  // Searching from 3 above lets the friend climb rises; with no ground found it keeps its height.
  if (const auto below = game.collisions().nearestBelow(q, 400.0f)) pos.y = q.y - below->first;
  node->setPosition(pos + glm::vec3(0.0f, hop, 0.0f));
}
