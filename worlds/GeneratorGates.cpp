// The sections of a generated world that only a weapon opens: a boulder for the hammer, a wall of
// fire for the water jet, a target board for the slingshot that shows a hidden bridge, and a
// sprout that, watered, grows into a flower lifting the player to a high island.

#include <memory>

#include "actors/CrackedRock.h"
#include "actors/Crumble.h"
#include "actors/Diana.h"
#include "actors/FireWall.h"
#include "actors/Reveal.h"
#include "actors/Sprout.h"
#include "collision/CollisionWorld.h"
#include "worlds/Generator.h"
#include "worlds/Level.h"

namespace {

// Ground that stays put under p: not the air over a moving platform's far end, not a crumbling
// platform that drops away once stood on.
bool firmGround(const Level& level, glm::vec3 p) {
  const auto below = level.world->nearestBelow(p + glm::vec3(0.0f, 0.6f, 0.0f), 1.5f);
  if (!below || below->second->dynamic) return false;
  for (const auto& actor : level.actors)
    if (const auto crumble = std::dynamic_pointer_cast<Crumble>(actor); crumble && crumble->collider == below->second)
      return false;
  return true;
}

}  // namespace

void Generator::gate(Gate g) {
  switch (g) {
    case Gate::rock:
    case Gate::fire: corridorGate(g); return;
    case Gate::diana: dianaGate(); return;
    case Gate::sprout: sproutGate(); return;
  }
}

void Generator::firmSpot(glm::vec3 spot) {
  if (!firmGround(*L, spot)) L->island(spot, 1.6f, std::nullopt, std::nullopt, 2.0f, SurfaceKind::normal);
}

void Generator::corridorGate(Gate g) {
  const glm::vec3 o = cur;
  // Twelve long, its near end 0.6 over the platform.
  const float zc = o.z - curR - 6.0f + 0.6f;
  L->block({o.x, o.y - 0.3f, zc}, {2.6f, 0.6f, 12.0f}, L->theme.dirt, L->theme.grass, glm::vec3(0.0f),
           SurfaceKind::normal);
  const glm::vec3 at{o.x, o.y, zc};
  if (g == Gate::fire) {
    auto wall = std::make_shared<FireWall>(at, 3.4f, 0.0f);
    L->add(wall, {wall->collider});
  } else {
    auto rock = std::make_shared<CrackedRock>(at, 1.65f, L->theme.rock);
    L->add(rock, {rock->collider});
  }
  L->coinLine({o.x, o.y + 0.8f, zc + 5.04f}, {o.x, o.y + 0.8f, zc + 2.4f}, 3);
  L->coinLine({o.x, o.y + 0.8f, zc - 2.4f}, {o.x, o.y + 0.8f, zc - 5.04f}, 3);
  ride({o.x, o.y, zc + 6.0f}, 0.0f, 0.0f, g == Gate::fire ? StopKind::fuego : StopKind::roca, 1.5f);
  cur = {o.x, o.y, zc - 4.0f};
  curR = 2.0f;
}

void Generator::dianaGate() {
  const glm::vec3 o = cur;
  const float R = curR;
  // The board is shot from where the section before ends; its earlier platforms lie beyond the aim.
  firmSpot({o.x, o.y, o.z - R + 1.7f});
  auto bridge = std::make_shared<Reveal>();
  for (int k = 0; k < 5; ++k)
    bridge->addBlock({o.x, o.y - 0.25f, o.z - R - 1.5f - 3.0f * static_cast<float>(k)}, {2.6f, 0.5f, 2.65f},
                     L->theme.dirt, L->theme.grass);
  L->add(bridge, bridge->colliders());

  const glm::vec3 p = hop(4.5f, 15.0f, 0.0f, 0.0f, StopKind::diana);
  L->island(p, 4.5f, std::nullopt, std::nullopt, 3.0f, SurfaceKind::normal);
  const glm::vec3 boardAt{p.x + 2.2f, p.y, p.z + 3.3f};
  auto board = std::make_shared<Diana>(boardAt, 0.0f);
  board->onHit = [bridge](ActorServices&) { bridge->show(); };
  L->add(board, {});
  // Over the hidden bridge.
  L->coinLine({o.x, o.y + 1.0f, o.z - 6.5f}, {o.x, o.y + 1.0f, p.z + 6.5f}, 6);
  decorate(p, 4.5f, 2, {boardAt});
  ++stations;
}

void Generator::sproutGate() {
  const glm::vec3 o = cur;
  const glm::vec3 spot{o.x, o.y, o.z - curR + 1.7f};
  // The sprout is watered and climbed where it stands.
  firmSpot(spot);
  auto sprout = std::make_shared<Sprout>(spot, 6.0f, L->theme.accent);
  L->add(sprout, {sprout->collider});
  const glm::vec3 top{o.x, o.y + 6.2f, spot.z};
  ride(top, 0.0f, 6.0f, StopKind::brote, 1.5f);
  cur = top;
  curR = 1.5f;

  const glm::vec3 p = hop(4.5f, 2.0f, 0.4f, 0.0f, StopKind::salto);
  L->island(p, 4.5f, std::nullopt, std::nullopt, 3.0f, SurfaceKind::normal);
  L->coinRing({p.x, p.y + 0.75f, p.z}, 2.2f, 6);
  decorate(p, 4.5f, 2, {});
  ++stations;
}
