/*
 * Sets flame cones along a log and lets water drops put them out. While burning, update leaves the
 * work to burn, which flickers the flames, throws sparks, hurts a close player and calls needs for
 * the water. struck takes the hit points away and at zero moves the state to goingOut, where
 * update flattens the flames and then sets dead. Flame height follows hp over maxHP, so it shows
 * how much water is still due.
 */
#include "actors/FireWall.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/ModelParts.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/RandomSource.h"
#include "base/Weapon.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"

// The cast drops the fraction: a width of 3 gives 7 hit points, not 7.5. maxHP copies hp, so hp
// must stay declared before it in the class.
FireWall::FireWall(glm::vec3 c, float width, float yaw)
    : c(c), width(width), yaw(yaw), hp(static_cast<int>(width * 2.5f)), maxHP(hp) {
  // The box is 3.2 high and its centre lies 1.6 up, so it stands on c. It is turned about that
  // centre by the same yaw as the node.
  collider = std::make_shared<Collider>(
      Collider::Shape::box({width / 2.0f, 1.6f, 0.35f}),
      glm::rotate(glm::translate(glm::mat4(1.0f), c + glm::vec3(0.0f, 1.6f, 0.0f)), yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
  node->setPosition(c);
  node->setEulerY(yaw);
  node->castsShadow = false;

  ModelParts{*node}.one(Geo::box({width + 0.4f, 0.3f, 0.9f}, 0.12f), Clay::mat(0x4A3B33, 0.9f, 1.5f, 0.0f),
                        glm::vec3(0.0f, 0.15f, 0.0f));
  const auto outer = Clay::mat(0xFF5A1F, 0.4f, 0.6f, 1.0f);
  const auto inner = Clay::mat(0xFFC12E, 0.4f, 0.5f, 1.3f);
  // One flame for each full 0.55 of width, but at least three: a width of 4 gives seven.
  const int n = std::max(static_cast<int>(width / 0.55f), 3);
  for (int i = 0; i < n; ++i) {
    const float h = i % 2 == 0 ? 2.6f : 3.2f;
    auto flame = eng::Node::make();
    // Each flame stands in the middle of an equal slot. With width 4 and seven flames they run
    // from about -1.71 to 1.71.
    flame->setPosition({width * (static_cast<float>(i) + 0.5f) / static_cast<float>(n) - width / 2.0f, 0.3f, 0.0f});
    node->addChild(flame);
    ModelParts{*flame}.one(eng::makeCone(0.0f, 0.36f, h, 16), outer, glm::vec3(0.0f, h / 2.0f, 0.0f));
    ModelParts{*flame}.one(eng::makeCone(0.0f, 0.22f, 0.65f * h, 14), inner, glm::vec3(0.0f, 0.33f * h, 0.12f));
    flames.push_back(flame);
  }
}

glm::vec3 FireWall::along(glm::vec3 local) const {
  // The zero w marks a direction, so the result is an offset that callers add to a point.
  return glm::vec3(glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::vec4(local, 0.0f));
}

void FireWall::update(float dt, ActorServices& game) {
  t += dt;
  if (state == State::burning) {
    burn(game);
    return;
  }
  timer += dt;
  // Starts just under 0.3, lower than the 0.35 a dying flame still has, and the floor of 0.01
  // keeps the scale from reaching zero.
  for (const auto& flame : flames) flame->setScale({1.0f, std::max(0.3f - timer, 0.01f), 1.0f});
  if (timer > 0.3f) dead = true;
}

void FireWall::burn(ActorServices& game) {
  // A wall too short for a single hit point burns at its smallest.
  const float k = maxHP > 0 ? static_cast<float>(hp) / static_cast<float>(maxHP) : 0.0f;
  for (std::size_t i = 0; i < flames.size(); ++i) {
    // The index shifts the phase, so neighbours flicker out of step. A flame grows thinner as it
    // grows taller, through the 1/s on its other axes.
    const float s = 1.0f + 0.08f * std::sin(1.7f * static_cast<float>(i) + 13.0f * t);
    flames[i]->setScale({1.0f / s, (0.35f + 0.65f * k) * s, 1.0f / s});
  }

  // Sparks fly in every other eighth of a second, one per step, at a height that sinks with the
  // flames.
  if (static_cast<long long>(std::floor(8.0f * t)) % 2 == 0) {
    const float x = game.random().uniform(-width / 2.0f, width / 2.0f);
    const glm::vec3 at = c + glm::vec3(x * std::cos(yaw), 2.6f * k, -x * std::sin(yaw));
    game.bits().burst(at, 0xFFA62B, false, 1.5f, 1, 0.4f, 2.5f, 0.07f, 0.6f, -1.0f, false);
  }

  const Player& player = game.hero();
  const glm::vec3 centre = player.pos + glm::vec3(0.0f, Player::bodyRadius, 0.0f);
  // Brings the player's centre into the collider's axes, so a turned wall is tested like a
  // straight one. Their origin is 1.6 above c, so the limit of 1.9 means 3.5 above the ground
  // point.
  const glm::vec3 q(collider->inverse * glm::vec4(centre, 1.0f));
  if (std::abs(q.x) < width / 2.0f + 0.25f && std::abs(q.z) < 0.92f && q.y < 1.9f && !player.hidden) {
    const float side = q.z > 0.0f ? 1.0f : -1.0f;
    // The point passed on is one unit from the player across the wall. As the player is within
    // 0.92 of the middle plane, it falls on the far side: 0.5 in front gives 0.5 behind.
    game.hurtPlayer(centre - side * along({0.0f, 0.0f, 1.0f}));
  }

  const glm::vec3 e = player.pos - c;
  if (math::horizontalLength(e) < width / 2.0f + 5.0f && std::abs(e.y) < 4.0f)
    game.needs(Weapon::agua, "apagar el fuego", "fuego");
}

bool FireWall::struck(Blow blow, glm::vec3, ActorServices& game) {
  // Drops that arrive while the wall is going out are refused, so the coins and the last steam
  // come once.
  if (state != State::burning) return false;
  if (blow == Blow::hammer) return false;
  // Reports a hit but takes no hit point, so pellets never put the fire out.
  if (blow == Blow::pellet) return true;
  hp -= 1;
  RandomSource& random = game.random();
  if (random.uniform(0.0f, 3.0f) < 1.0f) {  // one drop in three steams
    const float u = random.uniform(-1.0f, 1.0f);
    game.bits().steam(c + glm::vec3(u, 1.2f, 0.0f));
  }
  // Sounds on each third hit point only, so a steady jet does not sizzle at every drop. The last
  // one adds the full sizzle below.
  if (hp % 3 == 0) game.sound(Sfx::sizzle, 0.5f);
  if (hp > 0) return true;
  state = State::goingOut;
  collider->enabled = false;
  game.sound(Sfx::sizzle, 1.0f);
  // Five puffs spread along the turned wall from -0.4 to 0.4 of its width; a width of 5 puts them
  // at -2, -1, 0, 1 and 2.
  for (int j = -2; j <= 2; ++j) game.bits().steam(c + along({static_cast<float>(j) * 0.2f * width, 1.0f, 0.0f}));
  game.spawnCoins(c + glm::vec3(0.0f, 1.0f, 0.0f), 3);
  return true;
}
