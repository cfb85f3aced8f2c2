/*
 * Carries the character through one movement step and lets outside events throw, hurt or
 * reposition it. The gear runs first, because the spin request and the slam flag it leaves are
 * acted on later in the same step. The helpers then shape yaw and velocity, and only after them is
 * the sphere moved and its contact found. Until that contact is stored near the end, the ground
 * fields describe the previous step. Whatever sends the player upward clears grounded and
 * groundCollider together, so the next step starts in the air.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "actors/Bouncer.h"
#include "base/Input.h"
#include "base/Math.h"
#include "base/Sfx.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "actors/BlobShadow.h"
#include "camera/CameraRig.h"
#include "collision/CollisionWorld.h"
#include "doll/Doll.h"

namespace {

constexpr float stepLength = 0.15f;
constexpr int maxSubSteps = 10;
// Measured from the sphere's centre, so it reaches 0.87 - 0.42 = 0.45 below the feet.
constexpr float snapReach = 0.87f;

// Horizontal unit direction away from a source; straight above or below pushes along +z.
glm::vec3 awayFrom(glm::vec3 pos, glm::vec3 from) {
  glm::vec3 d = pos - from;
  d.y = 0.0f;
  // Normalizing a vector of no length would give NaN, which would spread into the velocity.
  if (glm::length(d) < 0.01f) return glm::vec3(0.0f, 0.0f, 1.0f);
  return glm::normalize(d);
}

}  // namespace

// node carries the position and yawNode the turning. The shadow is not attached to either, as
// animate places it on the ground by itself.
Player::Player()
    : node(eng::Node::make()),
      yawNode(eng::Node::make()),
      doll(std::make_shared<Doll>(DollLook::dovidu, 1.0f)),
      shadow(makeBlobShadow(1.15f, 0.45f)) {
  shadow->renderingOrder = 5;
  node->addChild(yawNode);
  yawNode->addChild(doll->root);
}

void Player::place(glm::vec3 p, float newYaw) {
  pos = p;
  vel = glm::vec3(0.0f);
  yaw = newYaw;
  grounded = false;
  groundCollider.reset();
  hovering = false;
  spinTime = 0.0f;
  squash = squashVel = 0.0f;
  // Cleared along with vel, so that animate sees no sudden acceleration and the antenna stays
  // still.
  lastVel = glm::vec3(0.0f);
  antennaOff = antennaVel = glm::vec2(0.0f);
  visualSpin = 0.0f;
  node->setPosition(p);
}

void Player::push(glm::vec3 from, float power) {
  const glm::vec3 d = awayFrom(pos, from);
  vel = d * power + glm::vec3(0.0f, 4.0f, 0.0f);
  grounded = false;
  groundCollider.reset();
  // Otherwise fall would treat the throw as a jump with the button released and cut it short with
  // the stronger gravity.
  jumping = false;
}

void Player::launch(float v) {
  vel.y = v;
  grounded = false;
  groundCollider.reset();
  jumping = false;
  // Leftover grace time would let a buffered jump replace the launch speed with its own 11.6.
  coyote = 0.0f;
  hoverTime = 0.0f;
  airSpinUsed = false;
  squashVel = 4.0f;
}

bool Player::hurt(glm::vec3 from, ActorServices& game) {
  // The 1.6 seconds set below make a lasting touch cost one heart at a time.
  if (invuln > 0.0f || frozen || hidden) return false;
  hearts -= 1;
  invuln = 1.6f;
  const glm::vec3 d = awayFrom(pos, from);
  vel = glm::vec3(8.0f * d.x, 8.0f, 8.0f * d.z);
  grounded = false;
  groundCollider.reset();
  jumping = false;
  squashVel = -3.0f;
  game.sound(Sfx::hurt, 1.0f);
  return true;
}

void Player::setLook(const DollLook& look) {
  // Read before the doll is replaced, since the new one has to be given the weapon again.
  const Weapon held = doll->heldWeapon;
  doll->root->removeFromParent();
  doll = std::make_shared<Doll>(look, 1.0f);
  yawNode->addChild(doll->root);
  doll->hold(held);
}

// Needs a groundCollider. Applies the collider's motion since its previous pose to the sphere's
// centre, then reads the turn from where +z ends up: a quarter turn takes it to +x, and atan2(1,
// 0) adds 90 degrees to yaw.
void Player::carry() {
  const Collider& c = *groundCollider;
  const glm::mat4 d = c.transform * math::rigidInverse(c.prev);
  const glm::vec3 q = glm::vec3(d * glm::vec4(center(), 1.0f));
  pos = q - glm::vec3(0.0f, radius, 0.0f);
  const glm::vec4 f = d * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
  yaw += std::atan2(f.x, f.z);
}

float Player::steer(glm::vec2 stick, const CameraRig& cam) {
  // cos 45 degrees: a held stick turned further than that takes the view's mapping.
  constexpr float steerTurn = 0.7071f;
  const float asked = math::wrapPi(cam.turned - steerTurned);
  steerTurned = cam.turned;
  // A stick at rest gives up any kept mapping and takes the view's.
  if (glm::length(stick) <= 0.1f) {
    steerStick = glm::vec2(0.0f);
    steerYaw = cam.yaw;
    return steerYaw;
  }
  steerYaw += asked;
  // Within rounding of the view's (no other turn since), the mapping is the view's.
  const bool viewed = std::abs(math::wrapPi(steerYaw - cam.yaw)) < 1e-4f;
  // The zero test comes before normalize, which cannot take a zero vector. While a mapping is
  // kept, the angle is measured from the stick stored when it was taken, so slow turns add up.
  if (viewed || steerStick == glm::vec2(0.0f) ||
      glm::dot(glm::normalize(stick), glm::normalize(steerStick)) < steerTurn) {
    steerYaw = cam.yaw;
    steerStick = stick;
  }
  return steerYaw;
}

void Player::moveHorizontally(float dt, const InputFrame& frame, const CameraRig& cam, bool wasGrounded) {
  glm::vec3 w(0.0f);
  if (frozen) {
    steerStick = glm::vec2(0.0f);
  } else {
    const float psi = steer(frame.move, cam);
    const float mx = frame.move.x, my = frame.move.y;
    // With psi = 0, stick up (0, 1) gives -z and stick right gives +x.
    w = glm::vec3(mx * std::cos(psi) - my * std::sin(psi), 0.0f, -my * std::cos(psi) - mx * std::sin(psi));
  }
  const float m = glm::length(w);
  // Only shortens: diagonals are no faster than straight runs, while a half-tilted stick still
  // walks slowly.
  if (m > 1.0f) w /= m;

  const float speed = hovering ? 6.5f : 7.5f;
  const glm::vec2 target(w.x * speed, w.z * speed);
  glm::vec2 h(vel.x, vel.z);
  // Ice steers weakly, and more weakly still on a slope, where the normal's horizontal part pulls
  // downhill: 0.2 gives 6.8 units per second squared. The cap of 14 keeps long slides bounded.
  if (wasGrounded && onIce) {
    const float slope = math::horizontalLength(groundNormal);
    const float k = slope <= 0.05f ? 1.8f : 0.5f;
    h = h + (target - h) * math::ease(k, dt);
    h += glm::vec2(groundNormal.x, groundNormal.z) * 34.0f * dt;
    const float len = glm::length(h);
    if (len > 14.0f) h *= 14.0f / len;
  } else {
    const float k = wasGrounded ? 14.0f : 5.5f;
    h = h + (target - h) * math::ease(k, dt);
  }
  vel.x = h.x;
  vel.z = h.y;

  if (!frozen && m > 0.1f) {
    // Wrapping picks the shorter way round: from 170 to -170 degrees is +20, not -340.
    const float diff = math::wrapPi(std::atan2(w.x, w.z) - yaw);
    yaw += math::ease(14.0f, dt) * diff;
  }
}

void Player::jumpAndSpin(float dt, const InputFrame& frame, ActorServices& game, bool wasGrounded) {
  // A press is remembered for 0.13 s, so one made just before touching down still jumps.
  if (frame.jumpPressed && !frozen)
    jumpBuffer = 0.13f;
  else
    jumpBuffer = std::max(jumpBuffer - dt, 0.0f);
  if (wasGrounded) {
    coyote = 0.11f;
    airSpinUsed = false;
    hoverTime = 0.0f;
  } else {
    coyote = std::max(coyote - dt, 0.0f);
  }
  if (jumpBuffer > 0.0f && (wasGrounded || coyote > 0.0f)) {
    vel.y = 11.6f;
    jumping = true;
    grounded = false;
    groundCollider.reset();
    // Both timers are emptied so that one press gives one jump.
    coyote = 0.0f;
    jumpBuffer = 0.0f;
    squashVel = 3.2f;
    game.sound(Sfx::jump, 1.0f);
    game.bits().dust(pos, 5);
  }

  if ((frame.attackPressed || requestSpin) && spinCooldown <= 0.0f && !frozen && !gear.slamming) {
    spinTime = 0.4f;
    spinCooldown = 0.5f;
    // A jump in this same step has already cleared grounded, so a spin pressed with it uses up the
    // air spin.
    if (!grounded && !airSpinUsed) {
      // Lifts a fall to 7 but never slows a faster rise.
      vel.y = std::max(vel.y, 7.0f);
      airSpinUsed = true;
      jumping = false;
    }
    game.sound(Sfx::spin, 0.8f);
  }
  // Dropped even when refused, so a request does not wait for the cooldown to end.
  requestSpin = false;
}

void Player::fall(float dt, const InputFrame& frame, ActorServices& game) {
  if (vel.y <= 0.0f) jumping = false;
  const bool g0 = grounded;
  // Hovering begins near the top of the arc, once the grace time is over, and its 1.15 s are
  // shared by all hovers until a landing or a launch.
  if (!g0 && !frozen && vel.y < 0.5f && frame.jumpHeld && hoverTime < 1.15f && coyote <= 0.0f && !gear.slamming) {
    hovering = true;
    hoverTime += dt;
    vel.y += (-0.35f - vel.y) * math::ease(16.0f, dt);
    if (!wasHovering) game.sound(Sfx::hover, 0.7f);
    wasHovering = true;
  } else {
    hovering = false;
    wasHovering = false;
    // Releasing jump while rising pulls harder: the short hop.
    const float g = jumping && !frame.jumpHeld ? 80.0f : 32.0f;
    vel.y -= dt * g * gravityScale;
  }
  vel.y = std::max(vel.y, -26.0f);
  // Comes last because it overrides steering, hover and gravity alike: a slam drops straight down.
  if (gear.slamming) vel = glm::vec3(0.0f, -24.0f, 0.0f);
}

void Player::update(float dt, const InputFrame& frame, const CameraRig& cam, ActorServices& game) {
  time += dt;
  justLanded = false;
  invuln = std::max(invuln - dt, 0.0f);
  spinTime = std::max(spinTime - dt, 0.0f);
  spinCooldown = std::max(spinCooldown - dt, 0.0f);
  jumpHeld = frame.jumpHeld;

  gear.update(dt, frame, *this, game);

  const bool wasGrounded = grounded;
  // Carried before steering, so the player's own motion adds to the platform's.
  if (wasGrounded && groundCollider && groundCollider->dynamic) carry();

  moveHorizontally(dt, frame, cam, wasGrounded);
  const float runSpeed = math::horizontalLength(vel);
  jumpAndSpin(dt, frame, game, wasGrounded);

  // Unlike wasGrounded, this is false when a jump began in this step, which keeps the ground snap
  // from undoing it.
  const bool g0 = grounded;
  fall(dt, frame, game);
  // Kept from before the collisions, so that the landing is judged by the speed of the fall.
  const float vy0 = vel.y;

  // Move the sphere in steps short enough not to pass through thin colliders.
  const CollisionWorld& world = game.collisions();
  glm::vec3 q = center();
  const glm::vec3 delta = vel * dt;
  // Falling at 26 with a step of 1/60 s covers 0.433, which gives 3 sub-steps of 0.144. At least
  // one runs even at rest, to renew the contact; past 1.5 units the sub-steps grow longer than
  // 0.15.
  const int n = std::clamp(static_cast<int>(std::ceil(glm::length(delta) / stepLength)), 1, maxSubSteps);
  const glm::vec3 step = delta / static_cast<float>(n);
  bool contact = false;
  glm::vec3 contactNormal(0.0f, 1.0f, 0.0f);
  std::shared_ptr<Collider> contactCollider;
  for (int i = 0; i < n; ++i) {
    q += step;
    GroundInfo g = world.resolve(q, radius, vel);
    if (g.onGround) {
      // Ground touched in any sub-step counts, and the last one touched supplies the normal.
      contact = true;
      contactNormal = g.normal;
      contactCollider = std::move(g.collider);
    }
  }

  // Walking down steps and slopes: keep the feet on ground a little below.
  if (!contact && g0 && vel.y <= 0.0f && !jumping) {
    // The distance runs from the centre: 0.60 lowers the sphere by 0.18. Under 0.40 the surface
    // would already be inside the sphere, so no snap is made.
    if (auto below = world.nearestBelow(q, snapReach); below && below->first >= 0.42f - 0.02f) {
      q.y -= below->first - radius;
      vel.y = 0.0f;
      // A copy pushed 0.04 into the ground, used only to read its normal; q and vel stay as they
      // are.
      glm::vec3 probe = q - glm::vec3(0.0f, 0.04f, 0.0f);
      glm::vec3 probeVel(vel.x, 0.0f, vel.z);
      const GroundInfo g = world.resolve(probe, radius, probeVel);
      contact = true;
      contactNormal = g.onGround ? g.normal : glm::vec3(0.0f, 1.0f, 0.0f);
      contactCollider = below->second;
    }
  }

  pos = q - glm::vec3(0.0f, radius, 0.0f);

  if (contact && !g0) {
    justLanded = true;
    landingSpeed = -vy0;
    // Landing at 10 adds -3 to the squash speed; from 24 up it stays at -7.2.
    if (vy0 < 0.0f) squashVel -= 0.3f * std::min(-vy0, 24.0f);
    if (vy0 < -6.0f) {
      game.sound(Sfx::land, std::min(landingSpeed / 20.0f, 1.0f));
      game.bits().dust(pos, 6);
    }
    // Runs after pos is updated, because the slam strikes around the feet.
    gear.landed(*this, game);
  }

  grounded = contact;
  groundCollider = contactCollider;
  groundNormal = contactNormal;

  if (!grounded) {
    onIce = false;
    return;
  }
  onIce = groundCollider && groundCollider->surface == SurfaceKind::ice;
  if (groundCollider && groundCollider->surface == SurfaceKind::bouncy) {
    // The owner may be gone or be something else; the player is launched all the same.
    if (auto bouncer = std::dynamic_pointer_cast<Bouncer>(groundCollider->owner.lock())) bouncer->sqv = -7.0f;
    launch(19.5f);
    game.sound(Sfx::bounce, 1.0f);
    return;
  }
  if (runSpeed > 5.0f) {
    dustTimer -= dt;
    if (dustTimer <= 0.0f) {
      dustTimer = 0.13f;
      const float h = math::horizontalLength(vel);
      // The collision may have stopped the player since runSpeed was taken, and dividing by zero
      // speed has to be avoided.
      const glm::vec3 dir = h > 0.0f ? glm::vec3(vel.x / h, 0.0f, vel.z / h) : glm::vec3(0.0f);
      game.bits().dust(pos - 0.3f * dir, 1);
    }
  }
}
