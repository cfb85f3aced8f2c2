// The look of the player's doll from its movement state: squash and stretch, limbs, spin turn,
// blinks, antenna, invulnerability blink, jet sparks and the blob shadow.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "base/Math.h"
#include "base/RandomSource.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "collision/CollisionWorld.h"
#include "player/Player.h"
#include "doll/Doll.h"

// Reads the movement state that update left and turns it into target angles, which the limbs
// approach by easing, so a change of state never makes them jump. Squash and antenna are springs
// instead, set off by impulses and acceleration.
void Player::animate(float dt, ActorServices& game) {
  const float t = time;
  RandomSource& random = game.random();

  // A damped spring around 0: jumps and landings only change squashVel, and the wobble follows
  // from here. The speed is updated before the position, which keeps the spring steadier.
  squashVel += dt * (-240.0f * squash - 12.0f * squashVel);
  squash = std::clamp(squash + dt * squashVel, -0.45f, 0.45f);
  pancake += ((hovering ? 1.0f : 0.0f) - pancake) * math::ease(14.0f, dt);
  // pancake blends from the squash to a flat shape 0.45 high and 1.45 wide. At pancake 0, a squash
  // of 0.2 gives height 1.2 and width 0.9.
  const float sy = (1.0f + squash) + pancake * (0.45f - (1.0f + squash));
  const float sxz = (1.0f - 0.5f * squash) + pancake * (1.45f - (1.0f - 0.5f * squash));
  doll->squash->setScale(glm::vec3(sxz, sy, sxz));

  const float s = math::horizontalLength(vel);
  float r = 0.0f;
  if (grounded) {
    r = std::min(s / 7.5f, 1.0f);
    // The phase advances even at rest, but r is 0 then and cancels the stride.
    runPhase += dt * (1.8f * s + 4.0f);
  }
  const float w = std::sin(runPhase);

  glm::vec2 targetL, targetR, targetLegs;
  // The first match wins, so dancing hides a spin and a spin hides running.
  if (dancing) {
    const float q = 0.5f * std::sin(10.0f * t);
    targetL = {0.0f, q - 2.6f};
    targetR = {0.0f, q + 2.6f};
    targetLegs = {0.8f * q, -0.8f * q};
  } else if (spinTime > 0.0f || hovering) {
    targetL = {0.0f, -1.5f};
    targetR = {0.0f, 1.5f};
    targetLegs = {0.2f, -0.2f};
  } else if (grounded) {
    const float b = 0.05f * (1.0f - r) * std::sin(2.2f * t);  // idle breathing
    targetL = {-0.85f * r * w, -0.3f - 0.15f * r - b};
    targetR = {0.85f * r * w, 0.3f + 0.15f * r + b};
    targetLegs = {0.9f * r * w, -0.9f * r * w};
  } else if (vel.y > 0.0f) {
    targetL = {-0.2f, -2.5f};
    targetR = {-0.2f, 2.5f};
    targetLegs = {-0.6f, 0.3f};
  } else {
    const float f = 0.25f * std::sin(28.0f * t);  // flailing
    targetL = {0.0f, -1.7f + f};
    targetR = {0.0f, 1.7f - f};
    targetLegs = {-0.3f, 0.2f};
  }
  const std::optional<float> armPitch = gear.armPitch();
  // Replaces only one arm's target; the other arm and the legs go on with their movement.
  if (armPitch) targetL = {*armPitch, -0.12f};

  // Running needs the quicker easing, or the limbs would lag behind the stride and swing less.
  const float k = grounded && r > 0.05f ? 40.0f : 16.0f;
  aL += (targetL - aL) * math::ease(armPitch ? 30.0f : k, dt);
  aR += (targetR - aR) * math::ease(k, dt);
  const float legEase = math::ease(k, dt);
  lL += (targetLegs.x - lL) * legEase;
  lR += (targetLegs.y - lR) * legEase;
  // The L values drive the doll's right limbs and the R values its left, so the weapon arm is
  // armR.
  doll->armR->setEulerAngles({aL.x, 0.0f, aL.y});
  doll->armL->setEulerAngles({aR.x, 0.0f, aR.y});
  doll->legR->setEulerAngles({lL, 0.0f, 0.0f});
  doll->legL->setEulerAngles({lR, 0.0f, 0.0f});

  doll->animateExtras(dt, s, !grounded, hovering);

  if (!doll->jets.empty() && !hidden && (hovering || (!grounded && vel.y > 2.0f))) {
    for (const auto& jet : doll->jets) {
      // Each jet sparks in about half of the steps.
      if (random.uniform(0.0f, 1.0f) >= 0.5f) continue;
      const std::uint32_t color = random.uniform(0.0f, 1.0f) < 0.5f ? 0xFFC12E : 0xFF7A2F;
      game.bits().burst(jet->worldPosition(), color, false, 1.2f, 1, 0.6f, -3.0f, 0.07f, 0.3f, 2.0f, false);
    }
  }

  // The body is highest when the limbs pass the middle of their swing, twice per cycle of
  // runPhase.
  doll->squash->setPosition({0.0f, 0.07f * r * std::abs(std::cos(runPhase)), 0.0f});
  doll->torso->setEulerAngles({0.16f * r, 0.0f, 0.0f});

  if (spinTime > 0.0f) {
    visualSpin = 4.0f * math::pi * (1.0f - spinTime / 0.4f);  // two full turns over a spin
  } else if (hovering) {
    visualSpin += 16.0f * dt;
  } else if (dancing) {
    visualSpin += 5.0f * dt;
  } else {
    // Wrapped first, so what is left of a turn unwinds by half a turn at most; a finished spin of
    // two turns comes out near 0.
    visualSpin = math::wrapPi(visualSpin);
    visualSpin += (0.0f - visualSpin) * math::ease(10.0f, dt);
  }
  yawNode->setEulerAngles({0.0f, yaw + visualSpin, 0.0f});

  blinkTimer -= dt;
  if (blinkTimer <= 0.0f) {
    blinkLeft = 0.13f;
    const float u = random.uniform(0.0f, 1.0f);
    // The next blink starts 1.8 to 4.3 s later.
    blinkTimer = 1.8f + 2.5f * u;
  }
  blinkLeft -= dt;
  doll->eyes->setScale(blinkLeft > 0.0f ? glm::vec3(1.0f, 0.12f, 1.0f) : glm::vec3(1.0f));

  glm::vec3 a = (vel - lastVel) / std::max(dt, 0.0001f);
  lastVel = vel;
  const float aLen = glm::length(a);
  // A landing can stop a fall of 10 within 1/60 s, an acceleration of 600; the cap keeps the
  // antenna from being flung to its limit.
  if (aLen > 80.0f) a *= 80.0f / aLen;
  // Turned into the character's own axes: x is sideways and y is forward.
  const glm::vec2 A(a.x * std::cos(yaw) - a.z * std::sin(yaw), a.x * std::sin(yaw) + a.z * std::cos(yaw));
  antennaVel += dt * (-90.0f * antennaOff - 5.0f * antennaVel - 0.02f * A);
  antennaOff = glm::clamp(antennaOff + dt * antennaVel, glm::vec2(-0.7f), glm::vec2(0.7f));
  doll->antenna->setEulerAngles({antennaOff.y, 0.0f, -antennaOff.x});

  node->opacity = 1.0f;
  // The parity flips 16 times a second, giving 8 blinks.
  if (invuln > 0.0f) node->opacity = static_cast<int>(16.0f * t) % 2 == 0 ? 0.35f : 1.0f;
  node->setPosition(pos);

  if (hidden) return;
  const glm::vec3 q = center();
  if (auto below = game.collisions().nearestBelow(q, 40.0f)) {
    const float g = q.y - below->first;
    // Feet 5 above the ground give 1 - 0.3 = 0.7; from about 10.8 up it stays at 0.35.
    const float size = std::clamp(1.0f - 0.06f * (pos.y - g), 0.35f, 1.0f);
    shadow->hidden = false;
    // Raised by 0.03 so that it does not flicker against the ground's own surface.
    shadow->setPosition({pos.x, g + 0.03f, pos.z});
    shadow->setScale(size);
    shadow->opacity = size;
  } else {
    shadow->hidden = true;
  }
}
