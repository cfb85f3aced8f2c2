// The game's services for the weapons: the flashlight's cone and the slingshot's auto-aim.

#include <cmath>

#include <glm/geometric.hpp>

#include "core/Game.h"
#include "core/Targets.h"
#include "worlds/Level.h"

bool Game::inBeam(glm::vec3 p) const {
  if (!beam) return false;
  const glm::vec3 v = p - beam->o;
  const float L = glm::length(v);
  if (L > 9.5f) return false;
  if (L < 1.2f) return true;
  return glm::dot(v / L, beam->d) > 0.9f;
}

std::optional<glm::vec3> Game::aimTarget(glm::vec3 o, glm::vec3 dir, float range) const {
  // The tiny z keeps a straight up or down direction defined.
  const glm::vec3 f = glm::normalize(glm::vec3(dir.x, 0.0f, dir.z + 0.0001f));
  Target* best = nullptr;
  float bestScore = 0.0f;
  forEachTarget(level->actors, [&](Target& target) {
    if (!target.aimable()) return;
    const glm::vec3 v = target.aim() - o;
    const float L = glm::length(v);
    if (L > range || L < 0.6f) return;
    const float h = std::sqrt(v.x * v.x + v.z * v.z);
    const float k = h < 0.01f ? 1.0f : glm::dot(f, glm::vec3(v.x / h, 0.0f, v.z / h));
    if (k < 0.8f) return;  // outside a cone of about 37 degrees around the facing
    const float score = L * (2.2f - k);
    if (!best || score < bestScore) {
      best = &target;
      bestScore = score;
    }
  });
  if (!best) return std::nullopt;
  return best->aim();
}
