/*
 * Builds a flame from spheres and cones and runs it through two states. While it burns, update
 * walks the patrol, flickers the model, sheds embers and tests for contact with the player. struck
 * takes hp away and at zero switches the state, after which update just shrinks the model and then
 * marks it dead. The node carries place and heading while its child, fire, carries the scale, so
 * each can change without disturbing the other.
 */
#include "actors/Flame.h"

#include <algorithm>
#include <cmath>

#include "actors/ModelParts.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/RandomSource.h"
#include "base/Weapon.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"

Flame::Flame(glm::vec3 a, glm::vec3 b, float speed, bool electric, RandomSource& random)
    : patrol{a, b, speed, random.uniform(0.0f, 1.0f), 1.0f}, t(random.uniform(0.0f, 6.0f)), electric(electric), pos(a) {
  const auto outer = Clay::mat(electric ? 0x3A86FF : 0xFF5A1F, 0.4f, 0.6f, 0.9f);
  const auto middle = Clay::mat(electric ? 0x8FD3FF : 0xFFA62B, 0.4f, 0.5f, 1.1f);
  const auto core = Clay::mat(electric ? 0xFFFFFF : 0xFFE066, 0.4f, 0.3f, 1.4f);
  const auto ink = Clay::mat(0x1B1B2F, 0.3f, 0.2f, 0.0f);
  ModelParts parts{*fire};

  parts.one(eng::makeSphere(0.5f, 24), outer, glm::vec3(0.0f, 0.5f, 0.0f), glm::vec3(0.0f),
            glm::vec3(1.0f, 0.9f, 1.0f));
  parts.one(eng::makeCone(0.0f, 0.42f, 0.75f, 24), outer, glm::vec3(0.0f, 1.05f, -0.05f));
  parts.one(eng::makeSphere(0.34f, 20), middle, glm::vec3(0.0f, 0.55f, 0.14f));
  parts.one(eng::makeCone(0.0f, 0.26f, 0.5f, 20), middle, glm::vec3(0.0f, 0.95f, 0.1f));
  parts.one(eng::makeSphere(0.18f, 16), core, glm::vec3(0.0f, 0.5f, 0.3f));
  const auto eye = eng::makeSphere(0.07f, 12);
  parts.pair(eye, ink, glm::vec3(-0.14f, 0.7f, 0.44f), glm::vec3(0.0f), glm::vec3(1.0f, 1.4f, 0.6f));
  const auto brow = Geo::box({0.14f, 0.035f, 0.04f}, 0.015f);
  parts.pair(brow, ink, glm::vec3(-0.14f, 0.84f, 0.42f), glm::vec3(0.0f, 0.0f, -0.4f));

  node->addChild(fire);
  node->setPosition(a);
  node->castsShadow = false;
}

void Flame::update(float dt, ActorServices& game) {
  t += dt;
  if (state == State::burning) {
    burn(dt, game);
    return;
  }
  timer += dt;
  // Starts at 0.8, the burning size at one hit point, so the shrinking begins without a jump. The
  // floor of 0.01 is reached after about 0.4 s, just before the flame is marked dead.
  fire->setScale(std::max(0.8f - 2.0f * timer, 0.01f));
  if (timer > 0.45f) dead = true;
}

void Flame::burn(float dt, ActorServices& game) {
  pos = patrol.step(dt);
  // The hop is added to the node alone; pos stays on the patrol line for the contact test, the
  // embers and the aim.
  node->setPosition(pos + glm::vec3(0.0f, 0.1f * std::abs(std::sin(6.0f * t)), 0.0f));

  // The small offset on z below keeps atan2 from getting two zeros when a and b differ only in
  // height.
  const glm::vec3 way = (patrol.b - patrol.a) * patrol.dir;
  const float yaw = node->eulerAngles().y;
  node->setEulerY(yaw + math::wrapPi(std::atan2(way.x, way.z + 0.0001f) - yaw) * math::ease(8.0f, dt));

  // Height is multiplied by k and width divided by it, so a taller flame is also thinner. The size
  // falls with hp: 1.0 at three, 0.9 at two, 0.8 at one.
  const float k = 1.0f + 0.05f * std::sin(17.0f * t) + 0.04f * std::sin(11.0f * t);
  const float size = 0.7f + 0.1f * static_cast<float>(hp);
  fire->setScale({size / k, size * k, size / k});

  emberT -= dt;
  if (emberT <= 0.0f) {
    emberT = 0.15f;
    RandomSource& random = game.random();
    const float jx = random.uniform(-0.3f, 0.3f);
    const float jz = random.uniform(-0.3f, 0.3f);
    // Negative gravity: the ember rises.
    game.bits().burst(pos + glm::vec3(jx, 1.2f, jz), electric ? 0x8FD3FF : 0xFFA62B, false, 1.5f, 1, 0.4f, 2.5f, 0.06f,
                      0.6f, -1.0f, false);
  }

  // A spin burns like any touch; a flame is never stomped.
  if (game.touchEnemy(pos, 0.55f, 1.3f, false) != EnemyContact::none)
    game.hurtPlayer(pos + glm::vec3(0.0f, 0.5f, 0.0f));

  const glm::vec3 e = game.hero().pos - pos;
  if (math::horizontalLength(e) < 7.0f && std::abs(e.y) < 4.0f)
    game.needs(Weapon::agua, electric ? "apagar a las chispas" : "apagar a las llamitas", "llamita");
}

bool Flame::struck(Blow blow, glm::vec3, ActorServices& game) {
  // A flame already going out takes no more blows, so its coins are paid once.
  if (state != State::burning) return false;
  switch (blow) {
    case Blow::hammer: return false;
    // Reports the hit but leaves hp alone.
    case Blow::pellet: game.sound(Sfx::sizzle, 0.3f); return true;
    case Blow::water: break;
  }
  hp -= 1;
  game.sound(Sfx::sizzle, 0.6f);
  game.bits().steam(pos + glm::vec3(0.0f, 0.8f, 0.0f));
  if (hp <= 0) {
    state = State::goingOut;
    timer = 0.0f;
    game.bits().steam(pos + glm::vec3(0.0f, 0.6f, 0.0f));
    game.bits().steam(pos + glm::vec3(0.0f, 1.0f, 0.0f));
    game.spawnCoins(pos + glm::vec3(0.0f, 0.6f, 0.0f), 2);
  }
  return true;
}
