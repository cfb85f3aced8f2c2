/*
 * Turns a blow's direction into a launch velocity and sets off the effects.
 */
#include "actors/KnockAway.h"

#include <glm/geometric.hpp>

#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Sfx.h"

glm::vec3 knockAway(ActorServices& game, glm::vec3 pos, glm::vec3 from, std::uint32_t color, Knock knock) {
  glm::vec3 h = pos - from;
  h.y = 0.0f;
  // Too short a vector has no usable direction, and normalizing zero would divide by zero.
  h = glm::length(h) < 0.01f ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::normalize(h);
  game.sound(Sfx::pop, 1.0f);
  game.bits().splat(pos + glm::vec3(0.0f, knock.splatHeight, 0.0f), color);
  game.spawnCoins(pos + glm::vec3(0.0f, 0.6f, 0.0f), knock.coins);
  return knock.speed * h + glm::vec3(0.0f, 8.0f, 0.0f);
}
