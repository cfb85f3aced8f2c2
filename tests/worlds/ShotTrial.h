#pragma once
// The shot trial: the real Player with the slingshot stands on ground that holds, faces a target
// board and shoots once; the real pellet flies through the built world's colliders. The spots
// tried are on the ground the route's landings before the board stand on, nearest first. Of the
// world's actors only the pellets move; a hit board stays hit and shows its bridge.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "actors/Diana.h"
#include "collision/CollisionWorld.h"
#include "base/Input.h"
#include "player/Player.h"
#include "tests/worlds/TrialWorld.h"
#include "worlds/Hop.h"

namespace trial {

class ShotTrial : public TrialWorld {
public:
  // The first spot, nearest the board first, from which one shot hits it: on every landing
  // before the board (hops) and on the ground its gate starts from, the centre and the point half
  // a metre inside the edge toward the board. Crumbling platforms must be gone already (their
  // colliders off): they do not hold.
  std::optional<glm::vec3> spotFor(Diana& board, std::span<const Hop> before, glm::vec3 gateStart) {
    std::vector<glm::vec3> spots;
    const auto offer = [&](glm::vec3 c, float r) {
      glm::vec3 toward(board.pos.x - c.x, 0.0f, board.pos.z - c.z);
      toward /= std::max(glm::length(toward), 1e-6f);
      for (const glm::vec3& q : {c, c + std::max(r - 0.5f, 0.0f) * toward})
        if (const auto ground = holdingGround(q, c.y)) spots.push_back(*ground);
    };
    for (const Hop& h : before) offer(h.to, h.r);
    offer(gateStart, 1.5f);
    const auto away = [&board](glm::vec3 q) { return glm::length(glm::vec2(q.x - board.pos.x, q.z - board.pos.z)); };
    std::stable_sort(spots.begin(), spots.end(), [&](glm::vec3 a, glm::vec3 b) { return away(a) < away(b); });
    for (const glm::vec3& spot : spots) {
      // Beyond a pellet's flight (24 m/s for 1.3 s) nothing can hit.
      if (away(spot) > 32.0f) break;
      if (hits(spot, board)) return spot;
    }
    return std::nullopt;
  }

  // Whether one shot of the player standing at spot, facing the board, hits it.
  bool hits(glm::vec3 spot, Diana& board) {
    Player& p = play.player;
    Game& game = play.game;
    const glm::vec3 e = board.pos - spot;
    p.place(spot + glm::vec3(0.0f, 0.05f, 0.0f), std::atan2(e.x, e.z));
    p.vel = glm::vec3(0.0f);
    p.gear.owned = {Weapon::giro, Weapon::honda};
    p.gear.current = Weapon::honda;
    game.spawned.clear();
    std::vector<std::shared_ptr<Actor>> flying;
    constexpr int shotAt = 10;  // steps to settle on the ground first
    for (int step = 0; step < 2 * 120 && !board.hit; ++step) {
      InputFrame f;
      f.weaponPressed = f.weaponHeld = step == shotAt;
      if (step == shotAt && !p.grounded) return false;
      p.update(play::step120, f, cam, game);
      flying.insert(flying.end(), game.spawned.begin(), game.spawned.end());
      game.spawned.clear();
      for (const auto& a : flying)
        if (!a->dead) a->update(play::step120, game);
    }
    return board.hit;
  }

private:
  // The point on the ground below q, when that ground is within a step of height y and holds:
  // enabled, not moving.
  std::optional<glm::vec3> holdingGround(glm::vec3 q, float y) const {
    const auto below = play.game.world->nearestBelow(q + glm::vec3(0.0f, 0.6f, 0.0f), 1.5f);
    if (!below || below->second->dynamic) return std::nullopt;
    const float top = q.y + 0.6f - below->first;
    if (std::fabs(top - y) > 0.35f) return std::nullopt;
    return glm::vec3(q.x, top, q.z);
  }
};

}  // namespace trial
