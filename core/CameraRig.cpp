#include "core/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "core/CollisionWorld.h"
#include "core/Input.h"
#include "core/Math.h"
#include "core/Player.h"
#include "core/Services.h"

CameraRig::CameraRig(std::shared_ptr<RandomSource> random) : random(std::move(random)) {
  eng::Camera& c = *camera;
  c.fieldOfView = 46.0f;
  c.zNear = 0.1f;
  c.zFar = 700.0f;
  eng::PostEffects& e = c.effects;
  e.hdr = true;
  e.bloomIntensity = 0.35f;
  e.bloomThreshold = 0.9f;
  e.bloomBlurRadius = 10.0f;
  e.ssaoIntensity = 1.0f;
  e.ssaoRadius = 0.45f;
  e.ssaoBias = 0.03f;
  e.ssaoDepthThreshold = 0.25f;
  e.vignettingIntensity = 0.3f;
  e.vignettingPower = 0.6f;
  e.saturation = 1.08f;
  e.contrast = 0.04f;
  node->camera = camera;
}

namespace {

// Room kept between the camera and the scenery: more than its near plane's corners reach.
constexpr float eyeRadius = 0.3f;
// How fast the camera goes back out, down and round once the way is clear.
constexpr float outRate = 3.0f;
// How fast the arm rises over what stands behind the doll (radians a second: a rate towards
// the rise needed, at least the slowest speed and at most the fastest), settling within about
// a quarter of a second; meanwhile the pull keeps the eye in front of the scenery.
constexpr float upRate = 20.0f;
constexpr float slowestRise = 0.5f;
constexpr float fastestRise = 6.0f;
// The nearest the scenery brings the camera to its focus: from there the doll fills at most a
// sixth of a 16:10 picture.
constexpr float nearest = 3.5f;
// Where the scenery leaves less room than that, the arm rises in these steps up to nearly
// overhead, over what stands behind the doll.
constexpr float liftStep = 0.05f;
constexpr float topPitch = 1.45f;
// Where no rise leaves that room (a trunk beside the doll under its own crown), the arm swings
// round the doll in these steps, either way, the smallest swing first.
constexpr float swingStep = 0.1f;
constexpr float widestSwing = 3.1f;

}  // namespace

void CameraRig::snap(glm::vec3 p, float newYaw) {
  yaw = newYaw;
  pulled = 0.0f;
  lifted = 0.0f;
  swung = 0.0f;
  covering = 0.0f;
  groundY = focusY = p.y;
  focus = p + glm::vec3(0.0f, 1.1f, 0.0f);
  place();
}

glm::vec3 CameraRig::orbit(float elevation, float turn) const {
  const float y = yaw + turn;
  return {std::sin(y) * std::cos(elevation), std::sin(elevation), std::cos(y) * std::cos(elevation)};
}

void CameraRig::place() {
  node->setPosition(focus + dist * orbit(pitch));
  node->lookAt(focus, glm::vec3(0.0f, 1.0f, 0.0f));
}

void CameraRig::keepClear(float dt) {
  if (!scenery) return;
  // How far the camera may go out along the arm raised by lift and swung by turn, looking as
  // far as length.
  auto room = [&](float lift, float length, float turn) {
    return scenery->clearance(focus, orbit(pitch + lift, turn), length, eyeRadius);
  };
  const float enough = std::min(nearest, dist);
  // Beyond enough by more than the query's sampling step, so that a probe that gets that far
  // means as much room on the whole arm.
  const float probe = enough + eyeRadius;
  // The lowest rise on the orbit that leaves enough room, else the one that leaves the most.
  float need = 0.0f;
  float most = room(0.0f, dist, 0.0f);
  for (int k = 1; most < enough && pitch + liftStep * static_cast<float>(k) <= topPitch; ++k) {
    const float lift = liftStep * static_cast<float>(k);
    const float r = room(lift, probe, 0.0f);
    if (r > most) {
      most = r;
      need = lift;
    }
  }
  // Where no rise is enough the arm swings round the doll, the least either way, the side
  // already swung to first; it turns there at once, since turning it through the doll would
  // show the doll's head. It keeps a swing that still leaves room.
  bool cut = false;
  if (most < enough) {
    if (swung == 0.0f || room(0.0f, probe, swung) < enough) {
      const float side = swung < 0.0f ? -1.0f : 1.0f;
      for (int k = 1; !cut && swingStep * static_cast<float>(k) <= widestSwing; ++k) {
        for (const float way : {side, -side}) {
          const float turn = way * swingStep * static_cast<float>(k);
          if (room(0.0f, probe, turn) >= enough) {
            swung = turn;
            lifted = 0.0f;
            cut = true;
            break;
          }
        }
      }
    }
    if (swung != 0.0f) need = 0.0f;
  } else if (swung != 0.0f) {
    // The orbit has room again: the arm rises where it is swung to, then swings back round at
    // that rise as long as the way back is clear, else goes straight back.
    if (room(need, probe, swung) < enough) {
      swung = 0.0f;
      lifted = need;
      cut = true;
    } else if (lifted >= need) {
      float back = swung * (1.0f - math::ease(outRate, dt));
      if (std::abs(back) < 0.001f || room(need, probe, back) < enough) back = 0.0f;
      cut = back == 0.0f;
      swung = back;
    }
  }
  if (need >= lifted) {
    const float step = std::clamp((need - lifted) * math::ease(upRate, dt), slowestRise * dt, fastestRise * dt);
    lifted = std::min(lifted + step, need);
    // Swung round, a rise that meets the scenery on the way goes up at once instead.
    if (swung != 0.0f && lifted < need && room(lifted, probe, swung) < enough) {
      lifted = need;
      cut = true;
    }
  } else {
    lifted += (need - lifted) * math::ease(outRate, dt);
    if (lifted - need < 0.001f || room(lifted, probe, swung) < enough) lifted = need;
  }

  // The pull keeps in front of the scenery on the arm the camera settles on.
  const float aim = std::max(lifted, need);
  const float blocked = dist - room(aim, dist, swung);
  if (blocked >= pulled || cut) {
    pulled = blocked;
  } else {
    pulled += (blocked - pulled) * math::ease(outRate, dt);
    if (pulled < 0.001f) pulled = 0.0f;
  }
  // On the way there the arm may meet the scenery nearer still: the camera comes in as far for
  // the while and goes back out as fast as the arm rises.
  const float shorter = lifted < need ? std::max(dist - room(lifted, dist, swung) - pulled, 0.0f) : 0.0f;
  if (shorter >= covering || cut) {
    covering = shorter;
  } else {
    covering += (shorter - covering) * math::ease(upRate, dt);
    if (covering < 0.001f) covering = 0.0f;
  }
  if (pulled > 0.0f || lifted > 0.0f || covering > 0.0f || swung != 0.0f) {
    node->setPosition(focus + (dist - pulled - covering) * orbit(pitch + lifted, swung));
    node->lookAt(focus, glm::vec3(0.0f, 1.0f, 0.0f));
  }
}

void CameraRig::update(float dt, const Player& player, const InputFrame& input) {
  yaw -= dt * input.camRate.x + input.camDelta.x;
  pitch -= dt * input.camRate.y;
  pitch -= input.camDelta.y;
  dist -= input.zoom;
  pitch = std::min(std::max(pitch, 0.15f), 1.2f);
  dist = std::min(std::max(dist, 6.0f), 20.0f);

  const float py = player.pos.y;
  float rate = 3.0f;
  if (player.grounded) {
    groundY = py;
    rate = 5.0f;
  } else if (py < groundY) {
    groundY = py;  // follow a fall at once
  } else if (py > groundY + 3.5f) {
    groundY = py - 3.5f;
  }
  focusY += (groundY - focusY) * math::ease(rate, dt);
  const float k = math::ease(10.0f, dt);
  focus.x += (player.pos.x - focus.x) * k;
  focus.z += (player.pos.z - focus.z) * k;
  focus.y = focusY + 1.1f;
  place();
  keepClear(dt);

  if (shakeT > 0.0f) {
    shakeT = std::max(shakeT - dt, 0.0f);
    const float r1 = random->uniform(-1.0f, 1.0f);
    const float r2 = random->uniform(-1.0f, 1.0f);
    const float r3 = random->uniform(-1.0f, 1.0f);
    node->setPosition(node->position() + glm::vec3(r1, r2, r3) * shakeT * 0.5f);
  }
}
