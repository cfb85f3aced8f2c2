#include "tests/support/RouteWalker.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "core/Game.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/RNG.h"
#include "base/RawEnum.h"
#include "guide/Coach.h"
#include "tests/game/GameRun.h"
#include "tests/game/OnePad.h"
#include "worlds/Checker.h"
#include "worlds/Level.h"

namespace walk {

namespace {

// How far the direction wanted may stray from the stick held before the thumb follows it.
constexpr float thumbSlack = 20.0f * math::pi / 180.0f;
// Seconds of pushing without moving before a hop onto what is in the way.
constexpr float blockedFor = 0.21f;
// Ground nearer than this below the doll is landed on, not glided over.
constexpr float glideOver = 2.5f;
// Longer in the air than any jump, bounce and glide of the route, the doll is stuck bouncing
// under something, and the guide takes it on.
constexpr float longestFlight = 6.0f;

// The progress that the walk starts from: the story and the hub's lessons seen, and the hub's
// friends rescued, so that on the hub the guide leads along no path of its own.
SaveData walked() {
  SaveData save;
  save.intro = true;
  save.tutorial = true;
  save.rescued = {"hub-0", "hub-1", "hub-2"};
  return save;
}

// The right stick pushed now and then, at times and for spans drawn from the world's name:
// round the doll either way and a little up or down, back towards the angle of play once the
// view is far from it (up on the stick lowers the view).
class Turner {
public:
  Turner(WorldID world, float dt) : rng(stableHash("camara " + std::string(rawValue(world)))), dt(dt) {
    wait = rng.r(1.0f, 5.0f);
  }
  glm::vec2 stick(const CameraRig& cam) {
    if (left > 0.0f) {
      left -= dt;
      return held;
    }
    wait -= dt;
    if (wait > 0.0f) return glm::vec2(0.0f);
    const float side = rng.f() < 0.5f ? -1.0f : 1.0f;
    const float across = rng.r(0.5f, 1.0f);
    float up = rng.r(-0.4f, 0.4f);
    const float span = rng.r(0.3f, 1.5f);
    const float pause = rng.r(2.0f, 7.0f);
    const float off = cam.pitch - CameraRig::playPitch;
    if (std::abs(off) > 0.3f) up = std::copysign(std::abs(up), off);
    held = {side * across, up};
    left = span;
    wait = pause;
    return held;
  }

private:
  RNG rng;
  float dt;
  float wait = 0.0f;
  float left = 0.0f;
  glm::vec2 held{0.0f};
};

// The left stick and the jump button, from the doll, the view and the stop ahead.
class Legs {
public:
  explicit Legs(float dt) : dt(dt) {}

  Controls step(const Game& game, const Level::Stop& stop) {
    Controls c;
    const Player& p = *game.player;
    if (p.frozen || p.hidden) {
      held = rising = false;
      blocked = 0.0f;
      thumb = glm::vec2(0.0f);
      return c;
    }
    const glm::vec2 toGo = math::horizontal(stop.p - p.pos);
    const float dist = glm::length(toGo);
    const glm::vec2 way = dist > 0.001f ? toGo / dist : glm::vec2(0.0f);
    // The thumb keeps its push until it points too far off, as a child's does, so that a view
    // turning beneath a held stick shows in where the doll goes; near the stop it aims exactly.
    const glm::vec2 want = dist > 0.3f ? inView(*game.cam, way) : glm::vec2(0.0f);
    const bool off = glm::dot(want, thumb) < std::cos(thumbSlack) * glm::length(want) * glm::length(thumb);
    if (glm::length(thumb) < 0.5f || glm::length(want) < 0.5f || off || dist < 1.5f) thumb = want;
    c.move = thumb;

    const glm::vec2 moving = math::horizontal(p.vel);
    const float speed = glm::length(moving);
    const CollisionWorld& world = *game.world;
    if (p.grounded) {
      rising = false;
      blocked = dist > 0.3f && speed < 1.0f ? blocked + dt : 0.0f;
      const glm::vec2 ahead = speed > 2.0f ? moving / speed : way;
      const bool edge = dist > 0.6f && edgeAhead(world, p.pos, ahead);
      const bool above = stop.p.y - p.pos.y > 0.9f && dist < 4.0f;
      const bool jump = edge || above || blocked > blockedFor;
      // A press needs the button up first.
      if (jump && !held) {
        held = rising = true;
        blocked = 0.0f;
      } else {
        held = false;
      }
    } else {
      if (p.vel.y <= 0.0f) rising = false;
      const bool gap = !Worlds::floorBelow(world, p.pos, 0.0f, glideOver);
      const bool over = dist < stop.r;
      held = rising || (p.vel.y < 0.0f && gap && !over);
    }
    c.jump = held;
    return c;
  }

private:
  // The stick that points along the world's horizontal direction as the view shows it: up is
  // from the eye towards the focus.
  static glm::vec2 inView(const CameraRig& cam, glm::vec2 way) {
    glm::vec2 ahead = math::horizontal(cam.focus - cam.node->worldPosition());
    const float length = glm::length(ahead);
    ahead = length > 0.001f ? ahead / length : glm::vec2(-std::sin(cam.yaw), -std::cos(cam.yaw));
    const glm::vec2 right(-ahead.y, ahead.x);
    return {glm::dot(way, right), glm::dot(way, ahead)};
  }

  // No ground within a metre and a half below a point just ahead of the feet: a step down is
  // walked, not jumped.
  static bool edgeAhead(const CollisionWorld& world, glm::vec3 feet, glm::vec2 dir) {
    const glm::vec3 ahead = feet + glm::vec3(dir.x, 0.0f, dir.y) * 0.55f;
    return !Worlds::floorBelow(world, ahead, 0.3f, 1.8f);
  }

  float dt;
  bool held = false;
  bool rising = false;
  float blocked = 0.0f;  // seconds
  glm::vec2 thumb{0.0f};
};

// The hub's paths one after the other, else the world's route.
std::vector<std::vector<Level::Stop>> stretches(const Game& game) {
  if (game.level->id != WorldID::hub) return {game.level->route};
  std::vector<std::vector<Level::Stop>> paths;
  for (const auto& [name, stops] : game.level->paths) paths.push_back(stops);
  return paths;
}

// Where the stick points: the next stop, or once the doll is high over it (a mushroom there
// bounces it off), the one after.
const Level::Stop& aim(const std::vector<Level::Stop>& stops, std::size_t next, glm::vec3 doll) {
  const Level::Stop& s = stops[next];
  const bool over = math::horizontalLength(s.p - doll) < s.r + 0.6f && doll.y - s.p.y > 1.8f;
  return over && next + 1 < stops.size() ? stops[next + 1] : s;
}

}  // namespace

Outcome route(WorldID world, Camera camera, int fps, const Watch& seen) {
  const double frameTime = 1.0 / fps;
  const auto dt = static_cast<float>(frameTime);
  const SaveData save = walked();
  auto pad = std::make_shared<OnePad>();
  gamerun::GameRun run({"--play", "--world", std::string(rawValue(world))}, nullptr, &save, pad);
  Game& game = run.game;
  Coach& coach = game.coach();
  Turner turner(world, dt);
  Legs legs(dt);
  Outcome out{true};
  for (const std::vector<Level::Stop>& stops : stretches(game)) {
    // A world's walk starts at its first stop, the spawn, as on arrival; a hub path before its first.
    coach.route = stops;
    coach.reached = world == WorldID::hub ? -1 : 0;
    int reached = coach.reached;
    float sinceStop = 0.0f;
    float flying = 0.0f;
    const float most = static_cast<float>(stops.size() + 1) * 2.0f * stopLimit;
    bool done = false;
    for (float t = 0.0f; t < most; t += dt) {
      // The coach lets go of a hub path at its last stop.
      const auto next = static_cast<std::size_t>(coach.reached + 1);
      done = coach.route.empty() || next >= stops.size() || game.state() != Game::State::playing;
      if (done) break;
      Controls c = legs.step(game, aim(stops, next, game.player->pos));
      if (camera == Camera::turned) c.look = turner.stick(*game.cam);
      pad->pad.leftStick = c.move;
      pad->pad.rightStick = c.look;
      pad->pad.a = c.jump;
      run.frame(frameTime);
      seen(game, c);
      sinceStop = coach.reached != reached ? 0.0f : sinceStop + dt;
      reached = coach.reached;
      const Player& doll = *game.player;
      flying = doll.grounded || doll.hidden || doll.frozen ? 0.0f : flying + dt;
      // The guide takes the doll on from the ground, or from the air once it is stuck there.
      const bool late = sinceStop > stopLimit && doll.grounded;
      if ((late || flying > longestFlight) && !coach.carrying() && !doll.hidden) {
        coach.startCarry();
        sinceStop = flying = 0.0f;
      }
    }
    out.finished = out.finished && done;
  }
  out.falls = coach.totalFalls;
  out.carries = coach.carries;
  return out;
}

}  // namespace walk
