/*
 * Lays one fixed course along negative z, from the spawn at z 2 past coins and friends to the goal
 * at z -12.
 */
#include "worlds/StandInWorld.h"

#include <memory>

#include "actors/GoalStar.h"
#include "worlds/Level.h"

void buildStandInWorld(Level& level) {
  level.island({0.0f, 0.0f, -6.0f}, 10.0f, {}, {}, 4.0f);
  level.spawn = {0.0f, 0.0f, 2.0f};
  level.spawnYaw = 0.0f;
  level.length = 20.0f;
  level.coinLine({0.0f, 0.8f, -1.0f}, {0.0f, 0.8f, -7.0f}, 5);
  level.friendAt({-4.5f, 0.0f, -3.0f}, 0);
  level.friendAt({4.5f, 0.0f, -3.0f}, 1);
  level.friendAt({-4.5f, 0.0f, -9.0f}, 2);
  level.friendAt({4.5f, 0.0f, -9.0f}, 3);
  level.add(std::make_shared<Goal>(glm::vec3(0.0f, 0.0f, -12.0f)), {});
  // The goal, this mark and the last route stop share one point; move them together.
  level.marks["meta"] = {0.0f, 0.0f, -12.0f};
  level.route = {{level.spawn, "inicio", 0.0f}, {{0.0f, 0.0f, -12.0f}, "meta", 0.0f}};
}
