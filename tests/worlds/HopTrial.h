#pragma once
// The hop trial: the real Player, driven by a plain controller through a built world's real
// colliders, tries each jump the generator recorded. It stands at the hop's start, faces the
// landing, runs, jumps at the edge (holding the button only while rising, or all the way to glide
// for "planeo" and "hongo", which starts on the mushroom) and steers at the landing point; a short
// hop takes it onto anything that blocks the run. Of the world's actors only the lift or moving
// platform that a hop starts from runs, and a flower it starts from stands grown: nothing else
// moves, crumbles or hurts.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "actors/Mover.h"
#include "actors/Sprout.h"
#include "tests/worlds/TrialWorld.h"
#include "worlds/Checker.h"
#include "worlds/Hop.h"

namespace trial {

enum class Result { made, missed, movingStart };

struct Outcome {
  Result result = Result::missed;
  glm::vec3 end{0.0f};  // where the player was when the try ended
  bool jumped = false;
};

class HopTrial : public TrialWorld {
public:
  Outcome run(const Hop& hop) {
    Player& p = play.player;
    Outcome out;
    const CollisionWorld& world = *play.game.world;
    const std::shared_ptr<Mover> ride = bringGround(hop.from);
    if (!Worlds::floorBelow(world, hop.from, 0.6f, 1.5f)) {
      out.result = Result::movingStart;
      return out;
    }
    const bool glide = hop.kind == StopKind::planeo || hop.kind == StopKind::hongo;
    const bool bounce = hop.kind == StopKind::hongo;
    // On the mushroom's cap for the bounce, else on the ground.
    p.place(hop.from + glm::vec3(0.0f, bounce ? 1.5f : 0.05f, 0.0f),
            std::atan2(hop.to.x - hop.from.x, hop.to.z - hop.from.z));
    p.vel = glm::vec3(0.0f);
    p.hearts = 3;
    const float lowest = std::min(hop.from.y, hop.to.y) - 4.0f;
    bool rising = false;
    int blocked = 0;  // steps spent pushing without moving
    for (int step = 0; step < 8 * 120; ++step) {
      InputFrame f;
      const glm::vec2 toGo(hop.to.x - p.pos.x, hop.to.z - p.pos.z);
      const float dist = glm::length(toGo);
      // With the camera looking along -z the stick's x is +x and its y is -z.
      // The bounce starts from a standstill on the cap.
      const bool waiting = bounce && !out.jumped;
      if (dist > 0.3f && !waiting) f.move = {toGo.x / dist, -toGo.y / dist};
      const bool ready = p.grounded && !out.jumped && !bounce && dist > 0.3f;
      blocked = ready && glm::length(glm::vec2(p.vel.x, p.vel.z)) < 0.5f ? blocked + 1 : 0;
      if (ready && edgeAhead(p, toGo / dist)) {
        f.jumpPressed = true;
        out.jumped = true;
        rising = true;
      } else if (blocked > 30) {
        // Something stands in the way: a short hop onto it, then run on from there.
        f.jumpPressed = true;
        blocked = 0;
      }
      if (bounce && p.vel.y > 10.0f) out.jumped = true;
      if (rising && p.vel.y <= 0.0f && !f.jumpPressed) rising = false;
      f.jumpHeld = f.jumpPressed || rising || (glide && out.jumped);
      if (ride) {
        ride->move(play::step120);
        play.game.world->follow();
      }
      p.update(play::step120, f, cam, play.game);

      const float off = glm::length(glm::vec2(p.pos.x - hop.to.x, p.pos.z - hop.to.z));
      // The first ground after take-off ends the try; a mushroom on the landing (its cap 1.4 up)
      // counts as the landing, and so does a step down onto it without a jump.
      const float up = p.pos.y - hop.to.y;
      const bool there = off <= hop.r + 0.2f && up > -0.5f && up < 1.5f;
      if ((out.jumped && (p.grounded || p.justLanded)) || (p.grounded && there)) {
        out.result = there ? Result::made : Result::missed;
        out.end = p.pos;
        return out;
      }
      if (p.pos.y < lowest) break;
    }
    out.end = p.pos;
    return out;
  }

private:
  // A hop off a lift's top or a moving platform's far end starts with that platform brought there
  // (it moves on during the try); one off a grown flower with the sprout bloomed and grown.
  std::shared_ptr<Mover> bringGround(glm::vec3 from) {
    Game& game = play.game;
    for (const auto& actor : game.level->actors) {
      if (auto m = std::dynamic_pointer_cast<Mover>(actor);
          m && glm::length(m->b + glm::vec3(0.0f, 0.25f, 0.0f) - from) < 0.3f) {
        m->t = 0.5f * m->period;
        m->move(0.0f);
        settle();
        return m;
      }
      if (auto s = std::dynamic_pointer_cast<Sprout>(actor);
          s && glm::length(s->pos + glm::vec3(0.0f, 6.2f, 0.0f) - from) < 0.3f) {
        s->bloomed = true;
        s->collider->enabled = true;
        s->bloom = 1.0f;
        s->lift = 1.0f;
        s->update(0.0f, game);
        settle();
      }
    }
    return nullptr;
  }

  // Colliders that follow nodes take their place, with no motion carried over.
  void settle() {
    play.game.world->follow();
    play.game.world->follow();
  }

  // No ground within a metre and a half below a point just ahead of the feet: a step down from a
  // stand is walked, not jumped.
  bool edgeAhead(const Player& p, glm::vec2 dir) const {
    const glm::vec3 ahead = p.pos + glm::vec3(dir.x, 0.0f, dir.y) * 0.55f;
    return !Worlds::floorBelow(*play.game.world, ahead, 0.3f, 1.8f);
  }
};

}  // namespace trial
