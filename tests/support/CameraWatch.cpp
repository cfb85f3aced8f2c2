#include "tests/support/CameraWatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "core/Game.h"
#include "base/Math.h"
#include "player/Player.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "tests/support/CameraPicture.h"
#include "tests/support/InScenery.h"
#include "tests/support/SightLine.h"

namespace {

constexpr float settle = 0.5f;
// The focus trails the doll by about this much at a run, and a high jump by 3.5 in height.
constexpr float focusReach = 1.5f;
constexpr float focusRise = 3.5f + 0.5f;
constexpr float cutAngle = math::pi / 6.0f;
constexpr float offAngle = math::pi / 4.0f;
// A stick turned by more than this counts as turned anew.
constexpr float stickTurn = 10.0f * math::pi / 180.0f;
constexpr float stickSettle = 0.1f;
// The rise counts as going one way once it has gone this far from its furthest the other way.
constexpr float riseBand = 0.02f;
constexpr double flipWithin = 0.5;
// The right stick's turning rates (the input hub's).
constexpr glm::vec2 lookRate{2.6f, 1.1f};
constexpr float runSpeed = 7.5f;
// The see-through drawing keeps whole what lies below this height over the doll's feet.
constexpr float dollFloor = 0.15f;
// A frame's change beyond these, at 60 frames a second, is a jump.
constexpr float focusStep60 = 0.3f;
constexpr float armStep60 = 1.0f;
constexpr float turnStep60 = 12.0f * math::pi / 180.0f;
// Scenery drawn see-through this near the eye, over this much of the picture, is a peephole:
// the picture is the inside of the piece or the edge of its cut. The picture is looked at along
// a grid of lines of sight.
constexpr float peepReach = 2.0f;
constexpr float peepShare = 0.5f;
constexpr int peepColumns = 32, peepRows = 20;

float angle(glm::vec3 a, glm::vec3 b) { return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)); }

float angle(glm::vec2 a, glm::vec2 b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// The doll is gone from play: fallen, or held still by the game (a carry, travel).
bool away(const Game& game) {
  const Player& p = *game.player;
  return p.hidden || p.frozen || game.respawnT > 0.0f;
}

// Every line of sight from the eye to points spread through the doll's box is blocked, and
// whether the picture still shows the doll along one of them, through scenery drawn see-through.
struct Cover {
  bool hidden = false;
  bool seeThrough = false;
};

Cover cover(const Game& game, glm::vec3 eye, const eng::Bounds& box) {
  std::array<glm::vec3, 9> points;
  points[0] = box.center();
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 f((i & 1) ? 0.8f : 0.2f, (i & 2) ? 0.85f : 0.25f, (i & 4) ? 0.8f : 0.2f);
    points[static_cast<std::size_t>(i) + 1] = box.min + f * (box.max - box.min);
  }
  for (const glm::vec3& p : points)
    if (!sight::blocked(*game.world, eye, p)) return {};
  for (const glm::vec3& p : points)
    if (sight::drawnSeeThrough(*game.scene->root, game.player->node.get(), eye, p, box.min.y + dollFloor))
      return {true, true};
  return {true, false};
}

// The share of the picture whose nearest scenery lies within peepReach of the eye and is drawn
// see-through there (above the floor). The frame's see-through spot may clear such scenery round
// the eye (tests/render/SeeThroughTest.cpp shows the renderer does): a line of sight passes what
// it meets there.
float nearSeeThrough(const CollisionWorld& world, const CameraRig& cam, float floor, float clearing) {
  const glm::mat4 m = cam.node->worldTransform();
  const glm::vec3 eye(m[3]);
  std::vector<const Collider*> near;
  world.within(eye, peepReach, 0.0f, near);
  if (std::none_of(near.begin(), near.end(), [](const Collider* c) { return sight::markedSeeThrough(*c); }))
    return 0.0f;
  const glm::vec3 right = glm::normalize(glm::vec3(m[0])), up = glm::normalize(glm::vec3(m[1]));
  const glm::vec3 ahead = -glm::normalize(glm::vec3(m[2]));
  const float tall = std::tan(0.5f * glm::radians(cam.camera->fieldOfView));
  const float wide = tall * picture::aspect;
  int covered = 0;
  for (int row = 0; row < peepRows; ++row) {
    for (int col = 0; col < peepColumns; ++col) {
      const float x = (2.0f * static_cast<float>(col) + 1.0f) / peepColumns - 1.0f;
      const float y = (2.0f * static_cast<float>(row) + 1.0f) / peepRows - 1.0f;
      const glm::vec3 to = eye + glm::normalize(ahead + x * wide * right + y * tall * up) * peepReach;
      // Whether the nearest scenery met (if any) is cut away there.
      float first = 2.0f;
      bool metCutAway = false;
      for (const Collider* c : near) {
        if (!sight::nearSegment(*c, eye, to)) continue;
        const std::optional<sight::Stretch> in = sight::through(*c, eye, to);
        if (!in || in->first >= first) continue;
        const bool cutAway = sight::markedSeeThrough(*c) && glm::mix(eye, to, in->first).y >= floor;
        if (cutAway && in->first * peepReach < clearing) continue;
        first = in->first;
        metCutAway = cutAway;
      }
      covered += metCutAway;
    }
  }
  return static_cast<float>(covered) / static_cast<float>(peepColumns * peepRows);
}

}  // namespace

double CameraCounts::minutes() const { return seconds / 60.0; }

CameraCounts& CameraCounts::operator+=(const CameraCounts& o) {
  frames += o.frames;
  seconds += o.seconds;
  ordinary += o.ordinary;
  nearFocus += o.nearFocus;
  pastFocus += o.pastFocus;
  inside += o.inside;
  outOfPicture += o.outOfPicture;
  offTop += o.offTop;
  hidden += o.hidden;
  hiddenSeeThrough += o.hiddenSeeThrough;
  cuts += o.cuts;
  offStick += o.offStick;
  overQuarter += o.overQuarter;
  riseFlips += o.riseFlips;
  focusJumps += o.focusJumps;
  armJumps += o.armJumps;
  turns += o.turns;
  peepholes += o.peepholes;
  return *this;
}

std::ostream& operator<<(std::ostream& out, const CameraCounts& c) {
  return out << static_cast<int>(c.seconds) << " s, " << c.ordinary << " frames of ordinary play; near the focus "
             << c.nearFocus << " (past it " << c.pastFocus << "), eye inside " << c.inside << "; out of the picture "
             << c.outOfPicture << " (above or beside it " << c.offTop << "), hidden " << c.hidden
             << " (by see-through scenery " << c.hiddenSeeThrough
             << "), cuts " << c.cuts << ", off the stick " << c.offStick << ", over a quarter " << c.overQuarter
             << ", rise reversals " << c.riseFlips << "; focus jumps " << c.focusJumps << ", arm jumps " << c.armJumps
             << ", turns " << c.turns << ", peepholes " << c.peepholes;
}

std::ostream& operator<<(std::ostream& out, const Episode& e) {
  static constexpr std::array<const char*, Episode::faults> names{"eye near the focus",
                                                                  "eye inside",
                                                                  "doll out of the picture",
                                                                  "doll above or beside the picture",
                                                                  "doll hidden behind solid scenery",
                                                                  "view cut",
                                                                  "off the stick",
                                                                  "doll over a quarter",
                                                                  "rise reversal",
                                                                  "focus jump",
                                                                  "arm jump",
                                                                  "view turn",
                                                                  "peephole"};
  char text[160];
  std::snprintf(text, sizeof text, "%s at %.2f s for %d frame%s, doll (%.2f, %.2f, %.2f), eye (%.2f, %.2f, %.2f)",
                names[static_cast<std::size_t>(e.fault)], e.start, e.frames, e.frames == 1 ? "" : "s",
                static_cast<double>(e.doll.x), static_cast<double>(e.doll.y), static_cast<double>(e.doll.z),
                static_cast<double>(e.eye.x), static_cast<double>(e.eye.y), static_cast<double>(e.eye.z));
  return out << text;
}

CameraWatch::CameraWatch(int fps)
    : frameTime(1.0 / fps),
      dt(static_cast<float>(frameTime)),
      focusStep(focusStep60 * 60.0f * dt),
      armStep(armStep60 * 60.0f * dt),
      turnStep(turnStep60 * 60.0f * dt) {}

void CameraWatch::look(const Game& game, const walk::Controls& controls) {
  clock += frameTime;
  const CameraRig& cam = *game.cam;
  const Player& player = *game.player;
  const glm::vec3 eye = cam.node->worldPosition();
  const glm::vec3 arm = eye - cam.focus;
  const float reach = glm::length(arm);
  // Where the player's yaw and pitch put the eye.
  const glm::vec3 set(std::sin(cam.yaw) * std::cos(cam.pitch), std::sin(cam.pitch),
                      std::cos(cam.yaw) * std::cos(cam.pitch));

  counts.frames += 1;
  counts.seconds += frameTime;
  const bool past = glm::dot(arm, set) < 0.0f;
  const bool near = past || reach < 1.0f;
  const bool inside = inScenery(*game.world, eye, cam.camera->zNear);
  counts.pastFocus += past;
  counts.nearFocus += near;
  counts.inside += inside;

  backFor = away(game) ? 0.0f : backFor + dt;
  const glm::vec3 head = player.pos + glm::vec3(0.0f, 1.1f, 0.0f);
  const bool focused =
      math::horizontalLength(cam.focus - head) <= focusReach && std::abs(cam.focus.y - head.y) <= focusRise;
  const bool ordinary = game.state() == Game::State::playing && backFor >= settle && focused;
  const glm::vec3 forward = -glm::normalize(glm::vec3(cam.node->worldTransform()[2]));

  const bool shown = game.state() == Game::State::playing && !player.hidden;
  const eng::Bounds box = player.node->worldBoundingBox();
  const float clearing = game.scene->seeThroughSpot ? game.scene->seeThroughSpot->clearing : 0.0f;
  const bool peephole =
      shown && !box.empty() && nearSeeThrough(*game.world, cam, box.min.y + dollFloor, clearing) > peepShare;
  counts.peepholes += peephole;

  bool over = false, out = false, offTop = false, solid = false, cut = false;
  bool focusJump = false, armJump = false, turn = false;
  if (game.state() == Game::State::playing && backFor >= settle && !box.empty()) {
    out = player.grounded && !picture::shows(cam, box.center());
    offTop = picture::aboveOrBeside(cam, box.center());
  }
  if (ordinary) {
    counts.ordinary += 1;
    over = picture::share(cam, box) > 0.25f;
    if (player.grounded) {
      const Cover c = cover(game, eye, box);
      counts.hidden += c.hidden;
      counts.hiddenSeeThrough += c.hidden && c.seeThrough;
      solid = c.hidden && !c.seeThrough;
    }
    const float turned = dt * (lookRate.x * std::abs(controls.look.x) + lookRate.y * std::abs(controls.look.y));
    cut = wasOrdinary && angle(forward, lastForward) > cutAngle + turned;
    const bool still = controls.look == glm::vec2(0.0f);
    focusJump = wasOrdinary && player.grounded && cam.focus.y - lastFocus.y > focusStep;
    armJump = wasOrdinary && still && glm::distance(arm, lastArm) > armStep;
    turn = wasOrdinary && still && angle(forward, lastForward) > turnStep;
  }
  counts.focusJumps += focusJump;
  counts.armJumps += armJump;
  counts.turns += turn;
  const bool off = offStick(game, controls, eye) && ordinary;
  rise(std::asin(std::clamp(arm.y / std::max(reach, 1e-6f), -1.0f, 1.0f)) - cam.pitch, ordinary);
  counts.overQuarter += over;
  counts.outOfPicture += out;
  counts.offTop += offTop;
  counts.cuts += cut;
  counts.offStick += off;

  using F = Episode::Fault;
  mark(F::nearFocus, near, game);
  mark(F::inside, inside, game);
  mark(F::outOfPicture, out, game);
  mark(F::offTop, offTop, game);
  mark(F::hiddenBehindSolid, solid, game);
  mark(F::cut, cut, game);
  mark(F::offStick, off, game);
  mark(F::overQuarter, over, game);
  mark(F::riseFlip, flipped, game);
  mark(F::focusJump, focusJump, game);
  mark(F::armJump, armJump, game);
  mark(F::turn, turn, game);
  mark(F::peephole, peephole, game);

  wasOrdinary = ordinary;
  lastForward = forward;
  lastFocus = cam.focus;
  lastArm = arm;
  lastFeet = player.pos;
  wasGrounded = player.grounded;
}

// On ordinary ground since the last frame, with the stick held the same way for a tenth of a
// second, the doll runs more than 45 degrees off where the stick points in the view on screen.
bool CameraWatch::offStick(const Game& game, const walk::Controls& controls, glm::vec3 eye) {
  const glm::vec2 stick = controls.move;
  const bool pressed = glm::length(stick) >= 0.5f;
  if (!pressed || glm::length(stickHeld) < 0.5f || angle(stick, stickHeld) > stickTurn) {
    stickHeld = pressed ? stick : glm::vec2(0.0f);
    stickFor = 0.0f;
    return false;
  }
  stickFor += dt;
  const Player& p = *game.player;
  const bool ordinaryGround = p.grounded && wasGrounded && p.groundCollider && !p.groundCollider->dynamic &&
                              p.groundCollider->surface == SurfaceKind::normal;
  const glm::vec2 ran = math::horizontal(p.pos - lastFeet) / dt;
  // Slower than that, it slides along what is in the way.
  const bool running = glm::length(ran) >= 0.7f * runSpeed * std::min(glm::length(stick), 1.0f);
  const glm::vec2 view = math::horizontal(game.cam->focus - eye);
  if (stickFor < stickSettle || !ordinaryGround || !running || glm::length(view) < 0.001f) return false;
  const glm::vec2 ahead = glm::normalize(view);
  const glm::vec2 right(-ahead.y, ahead.x);
  const glm::vec2 meant = stick.x * right + stick.y * ahead;
  return angle(ran, meant) > offAngle;
}

void CameraWatch::mark(Episode::Fault fault, bool shows, const Game& game) {
  const auto i = static_cast<std::size_t>(fault);
  if (shows && showing[i]) {
    if (under[i] >= 0) episodes[static_cast<std::size_t>(under[i])].frames += 1;
  } else if (shows) {
    under[i] = -1;
    if (keptOf[i] < Episode::kept) {
      keptOf[i] += 1;
      under[i] = static_cast<int>(episodes.size());
      episodes.push_back({fault, clock, 1, game.player->pos, game.cam->node->worldPosition()});
    }
  }
  showing[i] = shows;
}

void CameraWatch::rise(float r, bool ordinary) {
  flipped = false;
  if (!ordinary) {
    riseWay = 0;
    riseFurthest = r;
    lastFlip = -1.0;
    return;
  }
  const int way = r > riseFurthest + riseBand ? 1 : r < riseFurthest - riseBand ? -1 : 0;
  if (way != 0 && way != riseWay) {
    if (riseWay != 0) {
      flipped = lastFlip >= 0.0 && clock - lastFlip < flipWithin;
      counts.riseFlips += flipped;
      lastFlip = clock;
    }
    riseWay = way;
    riseFurthest = r;
  } else if (riseWay > 0) {
    riseFurthest = std::max(riseFurthest, r);
  } else if (riseWay < 0) {
    riseFurthest = std::min(riseFurthest, r);
  }
}
