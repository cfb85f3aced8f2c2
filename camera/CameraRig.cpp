#include "camera/CameraRig.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "collision/CollisionWorld.h"
#include "base/Input.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/Services.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Camera.h"
#include "engine/scene/PostEffects.h"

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

// Room kept between the eye and the scenery: more than its near plane's corners reach.
constexpr float eyeRadius = 0.3f;
// How fast the eye goes back out, and the arm down, once the way is clear.
constexpr float outRate = 3.0f;
// How fast the arm rises over what stands behind the doll (radians a second: a rate towards
// the rise needed, at least the slowest speed and at most the fastest), settling within about
// a quarter of a second.
constexpr float upRate = 20.0f;
constexpr float slowestRise = 0.5f;
constexpr float fastestRise = 6.0f;
// Where the scenery leaves the eye less room than this, the arm rises, in these steps up to
// nearly overhead, over what stands behind the doll: from here the doll fills at most a sixth of
// a 16:10 picture.
constexpr float nearest = 4.0f;
constexpr float liftStep = 0.05f;
constexpr float topPitch = 1.45f;
// Scenery that the arm is out of again within this length (from the free point before it to
// the free point after it), made of things no thicker across their thinnest than slim (a trunk,
// a crown, a mushroom's cap, an umbrella, an island's slab seen from below at the angle of
// play), is thin: the eye stays beyond it, as the renderer shows the doll through it. The edge
// of anything thicker (a tower, a cliff), and the ground, is not seen through.
constexpr float thin = 4.0f;
constexpr float slim = 3.0f;
// The arm comes down only after the way lower has been clear this long, and never turns back
// up sooner after turning down unless the eye would otherwise meet the scenery.
constexpr float settle = 0.5f;
// The rise has turned back once it has gone this far from its furthest the other way: the slow
// tail of a descent does not put off the turn it is taken for.
constexpr float turnBand = 0.02f;

// A stretch the eye was beyond on the last step stays thin up to this length, so a piece whose
// stretch on the arm grows and shrinks about the thin limit as the arm moves does not put the
// eye in front of it and back behind it by turns.
constexpr float thinKept = 6.0f;
// The fastest the arm rises, radians a second, where the eye would otherwise be in the scenery
// (the whole rise of a step, its steady rise included): the view turns by at most 9 degrees a
// frame at 60 frames a second.
constexpr float urgentRise = 9.0f;
// However it rises, the eye swings on its arm at most this fast (metres a second), so a long arm
// rises more slowly: the eye moves less than a metre a frame at 60 frames a second.
constexpr float fastestSwing = 54.0f;
// Thick scenery that the arm will meet where the focus is heading brings the eye in at this pace
// (metres a second: half a metre a frame at 60 frames a second) before it would be inside, as far
// as foreseen; the rest, and what comes unforeseen, comes in at once. The arm is looked at from
// where the focus will be at looks times within the time the eye takes to come in to closest (at
// most the longest, and the farthest away), and from where it is: the scenery a look meets was
// not met by the look before, so the eye may take until then. Thin scenery whose far side a look
// finds within edgeKept of the eye's place (or past it) is met too: the eye beyond it would be
// caught inside it as that side sweeps along the arm. Where the farthest look leaves the eye too
// little room, the arm starts rising over it.
constexpr float comeInPace = 30.0f;
constexpr float foreseen = 4.5f;
constexpr float edgeKept = 1.0f;
constexpr int looks = 3;
constexpr float longestLook = 0.5f;
constexpr float farthestLook = 4.0f;
// Nearer than this the arm ahead is the arm.
constexpr float leastLook = 0.05f;
// The focus is foreseen to go on speeding up as it has, up to this (metres a second squared): a
// fall gathers speed, a landing or a turn does not fling the look away.
constexpr float mostSpeedUp = 20.0f;
// On the ground, the focus climbs at least this fast while below the doll's middle (running up a
// steep slope the smoothing would sink it into the hill); it never rises faster than the most.
constexpr float focusClimb = 10.0f;
constexpr float focusRiseMost = 15.0f;
// Where the eased focus would put the doll's middle beyond boundFrom of the way from the
// picture's middle to its top, the focus follows the doll up the more the further out, never
// letting it past keptWithin (room left for the eye coming in after): a bouncer throws the doll
// faster than the easing follows. Below the picture it may fall; across, the follow keeps it well
// in.
constexpr float boundFrom = 0.75f;
constexpr float keptWithin = 0.9f;
// Over a short arm the doll high above the focus comes near the eye: from nearFrom + nearBand away
// the focus follows it up the more the nearer, never letting it within nearFrom, where a doll in
// mid-jump takes a quarter of the picture. It gives way by nearGive for each metre the arm is past
// nearArm.
constexpr float nearFrom = 4.2f;
constexpr float nearBand = 1.0f;
constexpr float nearArm = 4.5f;
constexpr float nearGive = 2.0f;

// Coming in, the eye moves at most inPace (metres a second), and with the arm's rise at most
// fastestSwing in all; it holds standOff beyond thick scenery that comes between, drawn
// see-through meanwhile (nearer, the cut of that piece would fill the picture). Where the scenery
// sweeps over its place it passes to the nearer of that piece's sides (the far one only of thin
// scenery, at most rideMost past dist) if the step reaches it, else the arm keeps its height or
// rises to where its place is out; only where none of that keeps it out does it go to that side
// at once. So a fall past an edge or a turn round a tower brings it in at a pace rather than at
// once. The arm is looked along lookPast beyond the eye.
constexpr float inPace = 45.0f;
constexpr float standOff = 2.0f;
constexpr float rideMost = 4.0f;
constexpr float lookPast = 0.9f;
// Where no rise leaves the eye room before thick scenery, the arm rises only where its place
// stays out with the view turned this far either way (radians).
constexpr float sweepSeen = 0.4f;
// A doll in the air with nothing to land on within this far below is falling into the water: the
// focus goes no lower than keeps the arm off what it fell past, so the eye stays above the rim,
// and the doll may leave the picture by its bottom.
constexpr float freeFall = 60.0f;

// Whether a stretch is too thick to see through; seen are the stretches the eye was beyond,
// as thin, on the last step.
bool thick(const Touch& t, const std::vector<Touch>& seen) {
  const bool kept =
      std::any_of(seen.begin(), seen.end(), [&](const Touch& s) { return s.enter < t.leave && t.enter < s.leave; });
  return t.width > slim || t.leave - t.enter > (kept ? thinKept : thin);
}

// The farthest point of the arm up to limit where the eye is out of the scenery with nothing
// but thin scenery between it and the focus; below 0 when the focus itself is in thick scenery.
float reach(const std::vector<Touch>& touches, float limit, const std::vector<Touch>& seen) {
  for (const Touch& t : touches) {
    if (t.enter >= limit) break;
    if (limit < t.leave || thick(t, seen)) return t.enter;
  }
  return limit;
}

// The start of the first thick stretch that starts from least on and before limit, else limit.
float firstThick(const std::vector<Touch>& touches, float least, float limit, const std::vector<Touch>& seen) {
  for (const Touch& t : touches) {
    if (t.enter >= limit) break;
    if (t.enter >= least && thick(t, seen)) return t.enter;
  }
  return limit;
}

// The same, counting as thick too a stretch whose far side lies within edgeKept before limit.
float firstInTheWay(const std::vector<Touch>& touches, float least, float limit, const std::vector<Touch>& seen) {
  for (const Touch& t : touches) {
    if (t.enter >= limit) break;
    if (t.enter >= least && (thick(t, seen) || t.leave > limit - edgeKept)) return t.enter;
  }
  return limit;
}

// The nearest such point from `from` on, up to length.
std::optional<float> beyond(const std::vector<Touch>& touches, float from, float length,
                            const std::vector<Touch>& seen) {
  float s = from;
  for (const Touch& t : touches) {
    if (t.enter >= s) break;
    if (thick(t, seen)) return std::nullopt;
    s = std::max(s, t.leave);
  }
  if (s > length) return std::nullopt;
  return s;
}

// The point of the arm between lo and hi out of the scenery nearest x, whatever lies between it
// and the focus.
std::optional<float> nearestOut(const std::vector<Touch>& touches, float x, float lo, float hi) {
  for (const Touch& t : touches) {
    if (t.enter >= x) break;
    if (x < t.leave) {
      const bool before = t.enter >= lo, after = t.leave <= hi;
      if (before && (!after || x - t.enter <= t.leave - x)) return t.enter;
      if (after) return t.leave;
      return std::nullopt;
    }
  }
  return x;
}

// The stretch that holds x, if any.
const Touch* holding(const std::vector<Touch>& touches, float x) {
  for (const Touch& t : touches) {
    if (t.enter >= x) break;
    if (x < t.leave) return &t;
  }
  return nullptr;
}

// From `from`, out of the scenery, in towards `to`: the point nearest `to`, no nearer, out of the
// scenery and standOff beyond thick stretches before it, but never further out than `from`.
float comeIn(const std::vector<Touch>& touches, float from, float to, const std::vector<Touch>& seen) {
  float x = to;
  for (const Touch& t : touches) {
    if (t.enter >= x) break;
    if (x < t.leave)
      x = t.leave;
    else if (thick(t, seen))
      x = std::max(x, t.leave + standOff);
  }
  return std::min(x, from);
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// An offset x eased towards most from knee on: unchanged up to knee, then bent ever nearer most,
// never reaching it, its slope going on smoothly from 1.
float bent(float x, float knee, float most) {
  if (x <= knee || most <= knee) return std::min(x, std::max(knee, most));
  const float w = most - knee;
  return knee + w * std::tanh((x - knee) / w);
}

// How far past knee the smoothing may leave an offset bent towards most: beyond it the bend
// leaves it all but at most, so the smoothing starts from there.
float bentReach(float knee, float most) { return knee + 3.0f * std::max(most - knee, 0.0f); }

}  // namespace

void CameraRig::snap(glm::vec3 p, float newYaw) {
  if (!finite(p) || !std::isfinite(newYaw)) return;
  yaw = newYaw;
  groundY = focusY = p.y;
  focus = p + glm::vec3(0.0f, 1.1f, 0.0f);
  arm = dist;
  lifted = 0.0f;
  focusSpeed = glm::vec3(0.0f);
  focusAccel = glm::vec3(0.0f);
  seen.clear();
  lowerWait = 0.0f;
  sinceReversal = settle;
  riseWay = 0;
  riseFurthest = 0.0f;
  place();
  if (scenery) keepClear(0.0f, true);
}

glm::vec3 CameraRig::orbit(float elevation, float around) {
  return {std::sin(around) * std::cos(elevation), std::sin(elevation), std::cos(around) * std::cos(elevation)};
}

glm::vec3 CameraRig::orbit(float elevation) const { return orbit(elevation, yaw); }

void CameraRig::place() {
  node->setPosition(focus + dist * orbit(pitch));
  node->lookAt(focus, glm::vec3(0.0f, 1.0f, 0.0f));
}

const std::vector<Touch>& CameraRig::measure(float lift, float length) {
  const glm::vec3 dir = orbit(pitch + lift);
  if (focus != measuredFrom || dir != measuredDir || length > measuredLength) {
    CollisionWorld::clearance(nearby, focus, dir, length, eyeRadius, touches);
    measuredFrom = focus;
    measuredDir = dir;
    measuredLength = length;
  }
  return touches;
}

float CameraRig::probeLength(float enough) const { return std::min(enough + thinKept, dist); }

bool CameraRig::roomy(float lift, float enough) {
  const float length = probeLength(enough);
  return beyond(measure(lift, length), enough, length, seen).has_value();
}

std::optional<float> CameraRig::eyeAt(float lift, float limit) {
  const std::vector<Touch>& t = measure(lift, dist);
  float r = reach(t, limit, seen);
  // Where thin scenery stands at the eye's place it goes on through to the far side if that is
  // the nearer; going out it waits before it.
  if (r < limit) {
    const std::optional<float> far = beyond(t, limit, dist, seen);
    if (far && *far - arm < arm - r) r = *far;
  }
  if (r >= closest) return r;
  return beyond(t, closest, dist, seen);
}

float CameraRig::riseAhead(glm::vec3 from, float least, float enough) {
  const float length = probeLength(enough);
  for (int k = 0; pitch + liftStep * static_cast<float>(k) <= topPitch; ++k) {
    const float lift = liftStep * static_cast<float>(k);
    if (lift < least) continue;
    CollisionWorld::clearance(nearby, from, orbit(pitch + lift), length, eyeRadius, aheadTouches);
    if (beyond(aheadTouches, enough, length, seen)) return lift;
  }
  return least;
}

float CameraRig::riseNeeded(float enough, bool atOnce) {
  // The whole arm first: on open ground that is the one query of the step.
  measure(0.0f, dist);
  const float length = probeLength(enough);
  float need = 0.0f, most = -1.0f;
  for (int k = 0; pitch + liftStep * static_cast<float>(k) <= topPitch; ++k) {
    const float lift = liftStep * static_cast<float>(k);
    const std::vector<Touch>& t = measure(lift, length);
    if (beyond(t, enough, length, seen)) return lift;
    const float r = reach(t, length, seen);
    if (r > most) {
      most = r;
      need = lift;
    }
  }
  // In play, where no rise leaves the eye a place before thick scenery (a tower the doll stands
  // against), the arm rises no further: the eye stays beyond what stands there, drawn through,
  // rather than sweep up into what stands over it. A snap rises to the most room at once.
  if (!atOnce && most < closest) {
    // It rises only as far as its place stays out, a step short of where it would meet the
    // scenery and standOff beyond what stands between, and so with the view turned either way by
    // sweepSeen: a turn would sweep the scenery it rose beside over its place.
    const auto clear = [&](float lift) {
      for (const float y : {yaw, yaw - sweepSeen, yaw + sweepSeen}) {
        CollisionWorld::clearance(nearby, focus, orbit(pitch + lift, y), dist, eyeRadius, aheadTouches);
        for (const Touch& t : aheadTouches) {
          if (t.enter >= arm) break;
          if (arm < t.leave || (thick(t, seen) && arm < t.leave + standOff)) return false;
        }
      }
      return true;
    };
    float lift = lifted;
    for (float next = lifted + liftStep; next <= need + 1e-4f && clear(next) && clear(next + liftStep);
         next += liftStep)
      lift = next;
    return std::max(std::min(lift, need), std::min(lifted, need));
  }
  return need;
}

void CameraRig::keepClear(float dt, bool atOnce) {
  // Where the focus will be by the time the eye could come in from where it is.
  const float lookTime = std::clamp((arm - closest) / comeInPace, 0.0f, longestLook);
  glm::vec3 ahead = (focusSpeed + 0.5f * lookTime * focusAccel) * lookTime;
  if (glm::length(ahead) > farthestLook) ahead *= farthestLook / glm::length(ahead);
  // Every query of the step meets only what lies within the arm's reach of the focus and of
  // where it is heading.
  scenery->within(focus, std::max(dist, arm + lookPast), eyeRadius + glm::length(ahead), nearby);
  measuredLength = -1.0f;  // the colliders may have moved since the last step
  const float enough = std::min(nearest, dist);
  const bool looking = !atOnce && glm::length(ahead) > leastLook;
  float need = riseNeeded(enough, atOnce);
  if (looking) need = riseAhead(focus + ahead, need, enough);
  const float liftedBefore = lifted;
  const float swing = fastestSwing / std::max(arm, closest);
  sinceReversal += dt;
  // The rise turns back up only a while after it last turned down.
  const bool mayTurnUp = riseWay >= 0 || sinceReversal >= settle;
  if (atOnce) {
    lifted = need;
  } else if (need > lifted) {
    lowerWait = 0.0f;
    if (mayTurnUp) {
      const float step =
          std::clamp((need - lifted) * math::ease(upRate, dt), slowestRise * dt, std::min(fastestRise, swing) * dt);
      lifted = std::min(lifted + step, need);
    }
  } else if (need < lifted) {
    lowerWait += dt;
    // Coming down it keeps the room it had: where the arm lower meets the scenery on the way,
    // it waits up there.
    if (lowerWait >= settle) {
      float lower = lifted + (need - lifted) * math::ease(outRate, dt);
      if (lower - need < 0.001f) lower = need;
      if (roomy(lower, enough)) lifted = lower;
    }
  } else {
    lowerWait = 0.0f;
  }

  float limit = atOnce ? dist : std::min(arm + (dist - arm) * math::ease(outRate, dt), dist);
  if (dist - limit < 0.001f) limit = dist;
  // Thick scenery met ahead nearer than the eye brings it in at its pace, unless thick scenery
  // already stands before it (there it keeps its place, or rises); what the arm meets within
  // closest of the focus it rises over.
  if (looking && firstThick(measure(lifted, dist), 0.0f, arm, seen) >= arm) {
    float bound = limit;
    for (int k = 1; k <= looks; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(looks);
      CollisionWorld::clearance(nearby, focus + f * ahead, orbit(pitch + lifted), limit, eyeRadius, aheadTouches);
      const float r = firstInTheWay(aheadTouches, closest, limit, seen);
      const float before = lookTime * (f - 1.0f / static_cast<float>(looks));
      if (r < limit) bound = std::min(bound, std::max(r, foreseen) + comeInPace * before);
    }
    limit = std::min(limit, std::max(bound, arm - comeInPace * dt));
  }
  std::optional<float> eye = eyeAt(lifted, limit);
  // Where the rise so far leaves the eye no point out of the scenery at its distance, the arm
  // goes up at once to the first height that has one, by at most the step's share of the
  // fastest rise (a snap all the way), unless it turned down just now; where that is not
  // enough the eye keeps about its place, out of the scenery beyond what stands there (shown
  // through), while the arm rises at its pace; only where that finds no room either does the
  // arm go on up at the fastest, the eye meanwhile coming in to what the scenery leaves.
  const float topLift = topPitch - pitch;
  const float end = std::min(atOnce ? topLift : liftedBefore + std::min(urgentRise, swing) * dt, topLift);
  // Up to end, at the heights of the rise's steps and at end; kept only where it finds a point.
  auto goUp = [&](bool keep) {
    float lift = lifted;
    while (!eye && lift < end) {
      lift = std::min(liftStep * std::floor(lift / liftStep + 1.0f), end);
      eye = eyeAt(lift, limit);
    }
    if (eye || keep) lifted = std::max(lifted, lift);
  };
  if (!eye && mayTurnUp) goUp(false);
  if (!eye) eye = nearestOut(measure(lifted, dist), std::max(limit, closest), closest, dist);
  if (!eye) goUp(true);
  if (!eye) eye = std::max(reach(measure(lifted, dist), dist, seen), 0.0f);
  if (!atOnce && *eye < arm - inMost(lifted, liftedBefore, dt))
    eye = comeInFrom(*eye, dt, limit, liftedBefore, end, mayTurnUp);
  arm = *eye;
  full = arm == dist;
  nextSeen.clear();
  for (const Touch& t : measure(lifted, dist))
    if (t.leave <= arm && !thick(t, seen)) nextSeen.push_back(t);
  std::swap(seen, nextSeen);

  const int way = lifted > riseFurthest + turnBand ? 1 : lifted < riseFurthest - turnBand ? -1 : 0;
  if (way != 0 && way != riseWay) {
    if (riseWay != 0) sinceReversal = 0.0f;
    riseWay = way;
    riseFurthest = lifted;
  } else if (riseWay != 0) {
    riseFurthest = riseWay > 0 ? std::max(riseFurthest, lifted) : std::min(riseFurthest, lifted);
  }
  if (arm != dist || lifted != 0.0f) {
    node->setPosition(focus + arm * orbit(pitch + lifted));
    node->lookAt(focus, glm::vec3(0.0f, 1.0f, 0.0f));
  }
}

void CameraRig::keepInPicture(const eng::Bounds& doll) {
  const float e = pitch + lifted;
  const float c = std::cos(e), s = std::sin(e);
  const glm::vec3 back = orbit(e);
  const glm::vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
  const glm::vec3 up = glm::cross(back, right);
  const float t = std::tan(0.5f * glm::radians(camera->fieldOfView));
  const glm::vec3 d = doll.center() - focus;
  const glm::vec3 flat(d.x, 0.0f, d.z);
  const float length = std::max(arm, closest);
  // The doll's depth in the view were its middle at the focus's height, and the middle's height
  // in the view then.
  const float along = std::max(length - glm::dot(flat, back), 1.0f);
  const float rise = glm::dot(flat, up);
  // The most the middle may stand above the focus with the top of the box m of the way to the
  // picture's top (the box's whole height kept in, not only its middle).
  const float tall = doll.max.y - doll.center().y;
  const auto above = [&](float m) { return (t * m * along - rise) / (c + t * m * s) - tall; };
  // The most it may stand above the focus with it at least r from the eye: nearer, a doll high
  // above a short arm would take over a quarter of the picture.
  const glm::vec3 eye = length * back;
  const glm::vec3 across = flat - glm::vec3(eye.x, 0.0f, eye.z);
  const auto away = [&](float r) {
    const float h = r * r - glm::dot(across, across);
    return h > 0.0f ? eye.y - std::sqrt(h) : INFINITY;
  };
  // It holds the focus no higher than standing where the doll is would.
  const float standing = doll.center().y - doll.min.y - 1.1f;
  // Over a longer arm the doll is far enough off as a rule, and a focus raised there lifts the eye
  // into what hangs over it: the bound gives way over arms past nearArm.
  const float slack = nearGive * std::max(length - nearArm, 0.0f);
  const float most = std::min(above(keptWithin), std::max(away(nearFrom), standing) + slack);
  const float knee =
      std::min({above(boundFrom), std::max(away(nearFrom + nearBand), standing) + slack, most});
  const float kept = std::min(d.y, bentReach(knee, most));
  focusY += d.y - kept;
  focus.y = doll.center().y - bent(kept, knee, most);
}

float CameraRig::inMost(float lift, float before, float dt) const {
  const float swung = arm * std::abs(lift - before), most = fastestSwing * dt;
  return std::min(inPace * dt, std::sqrt(std::max(most * most - swung * swung, 0.0f)));
}

float CameraRig::comeInFrom(float to, float dt, float limit, float before, float end, bool mayRise) {
  // Riding out the eye may pass dist: the way is looked along beyond it.
  const float length = std::max(arm, dist) + lookPast;
  auto along = [&](float lift) -> const std::vector<Touch>& {
    CollisionWorld::clearance(nearby, focus, orbit(pitch + lift), length, eyeRadius, aheadTouches);
    return aheadTouches;
  };
  // The eye out of the scenery on the arm raised by lift: where the scenery would bring it in to,
  // if that is within reach, else as near that as it comes in from its place.
  auto at = [&](float lift) {
    lifted = lift;
    const float most = inMost(lift, before, dt);
    const std::optional<float> e = eyeAt(lift, limit);
    if (e && *e >= arm - most) return *e;
    return comeIn(along(lift), arm, arm - most, seen);
  };
  const std::vector<Touch>& t = along(lifted);
  auto caught = std::find_if(t.begin(), t.end(), [&](const Touch& s) { return s.enter < arm && arm < s.leave; });
  if (caught == t.end()) return comeIn(t, arm, arm - inMost(lifted, before, dt), seen);
  // Its sides: the free points either side of it, at least closest from the focus, and past it
  // along thin scenery at most rideMost beyond dist.
  float leave = caught->leave;
  bool thin = !thick(*caught, seen);
  for (auto n = caught + 1; n != t.end() && n->enter <= leave; ++n) {
    leave = std::max(leave, n->leave);
    thin = thin && !thick(*n, seen);
  }
  const float in = caught->enter >= closest ? arm - caught->enter : INFINITY;
  const float out = thin && leave <= std::min(length, dist + rideMost) ? leave - arm : INFINITY;
  const float side = in <= out ? caught->enter : leave;
  if (std::min(in, out) <= inMost(lifted, before, dt)) return side;
  // Else the arm holds or rises to where its place is out.
  if (before < lifted && !holding(along(before), arm)) return at(before);
  for (float lift = lifted; mayRise && lift < end;) {
    lift = std::min(liftStep * std::floor(lift / liftStep + 1.0f), end);
    if (!holding(along(lift), arm)) return at(lift);
  }
  return std::isfinite(std::min(in, out)) ? side : to;
}

bool CameraRig::fallingFree(const Player& player) const {
  return !player.grounded && player.vel.y < 0.0f && !scenery->nearestBelow(player.pos, freeFall);
}

bool CameraRig::sinks(float drop) {
  // Looked at on the way down too: a drop the whole way may pass under what a part of it meets.
  for (int k = 1; k <= looks; ++k) {
    const float part = static_cast<float>(k) / static_cast<float>(looks);
    const glm::vec3 below = focus - glm::vec3(0.0f, drop * part, 0.0f);
    scenery->clearance(below, orbit(pitch + lifted), arm, eyeRadius, aheadTouches);
    if (!aheadTouches.empty()) return true;
  }
  return false;
}

void CameraRig::update(float dt, const Player& player, const InputFrame& input) {
  // A step back in time or of no number, or a doll nowhere, leaves the camera where it is.
  if (!(dt >= 0.0f) || !std::isfinite(dt) || !finite(player.pos)) return;
  const float turn = dt * input.camRate.x + input.camDelta.x;
  yaw -= turn;
  turned = math::wrapPi(turned - turn);
  pitch -= dt * input.camRate.y;
  pitch -= input.camDelta.y;
  dist -= input.zoom;
  pitch = std::min(std::max(pitch, 0.15f), 1.2f);
  dist = std::min(std::max(dist, 6.0f), 20.0f);
  // A zoom out (or a distance set) from the full arm takes the eye out at once, as a zoom in does.
  if (full) arm = dist;

  // Gone from play (fallen into the water, waiting to come back), the doll leaves the focus where
  // it was: followed on down, the eye would sink into the island the doll fell past.
  if (player.hidden) {
    focusSpeed = focusAccel = glm::vec3(0.0f);
    place();
    if (scenery) keepClear(dt, false);
    return;
  }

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
  float next = focusY + (groundY - focusY) * math::ease(rate, dt);
  const float middle = py + player.radius - 1.1f;
  if (player.grounded && next < middle) next = std::max(next, std::min(middle, focusY + focusClimb * dt));
  focusY = std::min(next, focusY + focusRiseMost * dt);
  const float k = math::ease(10.0f, dt);
  const glm::vec3 focusBefore = focus;
  focus.x += (player.pos.x - focus.x) * k;
  focus.z += (player.pos.z - focus.z) * k;
  focus.y = focusY + 1.1f;
  // The doll in its pose as last drawn, where it stands now; a doll not drawn, its body.
  eng::Bounds doll = player.node ? player.node->worldBoundingBox() : eng::Bounds{};
  if (doll.empty()) {
    doll = {player.center() - glm::vec3(player.radius), player.center() + glm::vec3(player.radius)};
  } else {
    const glm::vec3 moved = player.pos - player.node->worldPosition();
    doll = {doll.min + moved, doll.max + moved};
  }
  keepInPicture(doll);
  if (scenery && focus.y < focusBefore.y && fallingFree(player) &&
      sinks(std::min(-player.vel.y * longestLook, farthestLook))) {
    focus.y = focusBefore.y;
    focusY = focus.y - 1.1f;
  }
  if (dt > 0.0f) {
    const glm::vec3 speed = (focus - focusBefore) / dt;
    focusAccel = (speed - focusSpeed) / dt;
    const float a = glm::length(focusAccel);
    if (a > mostSpeedUp) focusAccel *= mostSpeedUp / a;
    focusSpeed = speed;
  }
  place();
  if (scenery) keepClear(dt, false);

  if (shakeT > 0.0f) {
    shakeT = std::max(shakeT - dt, 0.0f);
    const float r1 = random->uniform(-1.0f, 1.0f);
    const float r2 = random->uniform(-1.0f, 1.0f);
    const float r3 = random->uniform(-1.0f, 1.0f);
    node->setPosition(node->position() + glm::vec3(r1, r2, r3) * shakeT * 0.5f);
  }
}
