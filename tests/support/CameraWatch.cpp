#include "tests/support/CameraWatch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/CameraRig.h"
#include "core/CollisionWorld.h"
#include "core/Game.h"
#include "core/Math.h"
#include "core/Player.h"
#include "tests/support/CameraPicture.h"
#include "tests/support/InScenery.h"
#include "tests/support/SightLine.h"

namespace {

constexpr float dt = static_cast<float>(walk::frameTime);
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

float angle(glm::vec3 a, glm::vec3 b) { return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)); }

float angle(glm::vec2 a, glm::vec2 b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

// The doll is gone from play: fallen, or held still by the game (a carry, travel).
bool away(const Game& game) {
  const Player& p = *game.player;
  return p.hidden || p.frozen || game.respawnT > 0.0f;
}

// Every line of sight from the eye to points spread through the doll's box is blocked; thin
// when only thin scenery blocks them.
struct Cover {
  bool hidden = false;
  bool thin = false;
};

Cover cover(const CollisionWorld& world, glm::vec3 eye, const eng::Bounds& box) {
  std::array<glm::vec3, 9> points;
  points[0] = box.center();
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 f((i & 1) ? 0.8f : 0.2f, (i & 2) ? 0.85f : 0.25f, (i & 4) ? 0.8f : 0.2f);
    points[static_cast<std::size_t>(i) + 1] = box.min + f * (box.max - box.min);
  }
  Cover c{true, true};
  for (const glm::vec3& p : points) {
    const sight::Line line = sight::between(world, eye, p);
    if (!line.blocked) return {};
    c.thin = c.thin && line.thinOnly;
  }
  return c;
}

}  // namespace

double CameraCounts::minutes() const { return static_cast<double>(frames) * walk::frameTime / 60.0; }

CameraCounts& CameraCounts::operator+=(const CameraCounts& o) {
  frames += o.frames;
  ordinary += o.ordinary;
  nearFocus += o.nearFocus;
  pastFocus += o.pastFocus;
  inside += o.inside;
  outOfPicture += o.outOfPicture;
  hidden += o.hidden;
  hiddenThin += o.hiddenThin;
  cuts += o.cuts;
  offStick += o.offStick;
  overQuarter += o.overQuarter;
  riseFlips += o.riseFlips;
  return *this;
}

std::ostream& operator<<(std::ostream& out, const CameraCounts& c) {
  return out << c.frames / 60 << " s, " << c.ordinary << " frames of ordinary play; near the focus " << c.nearFocus
             << " (past it " << c.pastFocus << "), eye inside " << c.inside << "; out of the picture " << c.outOfPicture
             << ", hidden " << c.hidden << " (by thin scenery " << c.hiddenThin << "), cuts " << c.cuts
             << ", off the stick " << c.offStick << ", over a quarter " << c.overQuarter << ", rise reversals "
             << c.riseFlips;
}

void CameraWatch::look(const Game& game, const walk::Controls& controls) {
  clock += walk::frameTime;
  const CameraRig& cam = *game.cam;
  const Player& player = *game.player;
  const glm::vec3 eye = cam.node->worldPosition();
  const glm::vec3 arm = eye - cam.focus;
  const float reach = glm::length(arm);
  // Where the player's yaw and pitch put the eye.
  const glm::vec3 set(std::sin(cam.yaw) * std::cos(cam.pitch), std::sin(cam.pitch),
                      std::cos(cam.yaw) * std::cos(cam.pitch));

  counts.frames += 1;
  const bool past = glm::dot(arm, set) < 0.0f;
  counts.pastFocus += past;
  counts.nearFocus += past || reach < 1.0f;
  counts.inside += inScenery(*game.world, eye, cam.camera->zNear);

  backFor = away(game) ? 0.0f : backFor + dt;
  const glm::vec3 head = player.pos + glm::vec3(0.0f, 1.1f, 0.0f);
  const bool focused = glm::length(flat(cam.focus - head)) <= focusReach && std::abs(cam.focus.y - head.y) <= focusRise;
  const bool ordinary = game.state == Game::State::playing && backFor >= settle && focused;
  const glm::vec3 forward = -glm::normalize(glm::vec3(cam.node->worldTransform()[2]));

  if (ordinary) {
    counts.ordinary += 1;
    const eng::Bounds box = player.node->worldBoundingBox();
    counts.overQuarter += picture::share(cam, box) > 0.25f;
    if (player.grounded) {
      counts.outOfPicture += !picture::shows(cam, box.center());
      const Cover c = cover(*game.world, eye, box);
      counts.hidden += c.hidden;
      counts.hiddenThin += c.hidden && c.thin;
    }
    const float turned = dt * (lookRate.x * std::abs(controls.look.x) + lookRate.y * std::abs(controls.look.y));
    counts.cuts += wasOrdinary && angle(forward, lastForward) > cutAngle + turned;
  }
  counts.offStick += offStick(game, controls, eye) && ordinary;
  rise(std::asin(std::clamp(arm.y / std::max(reach, 1e-6f), -1.0f, 1.0f)) - cam.pitch, ordinary);

  wasOrdinary = ordinary;
  lastForward = forward;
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
  const glm::vec2 ran = flat(p.pos - lastFeet) / dt;
  // Slower than that, it slides along what is in the way.
  const bool running = glm::length(ran) >= 0.7f * runSpeed * std::min(glm::length(stick), 1.0f);
  const glm::vec2 view = flat(game.cam->focus - eye);
  if (stickFor < stickSettle || !ordinaryGround || !running || glm::length(view) < 0.001f) return false;
  const glm::vec2 ahead = glm::normalize(view);
  const glm::vec2 right(-ahead.y, ahead.x);
  const glm::vec2 meant = stick.x * right + stick.y * ahead;
  return angle(ran, meant) > offAngle;
}

void CameraWatch::rise(float r, bool ordinary) {
  if (!ordinary) {
    riseWay = 0;
    riseFurthest = r;
    lastFlip = -1.0;
    return;
  }
  const int way = r > riseFurthest + riseBand ? 1 : r < riseFurthest - riseBand ? -1 : 0;
  if (way != 0 && way != riseWay) {
    if (riseWay != 0) {
      counts.riseFlips += lastFlip >= 0.0 && clock - lastFlip < flipWithin;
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
