/*
 * Builds the pedestal with its spinning model and halo, then animates them and watches the
 * player's distance. Positions and angles are computed from the running time t instead of being
 * added up per frame, so they do not drift. The hint has a wider reach than the pickup itself.
 */
#include "actors/WeaponPickup.h"

#include <cmath>
#include <string>

#include "actors/ActorServices.h"
#include "doll/Arsenal.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "base/Math.h"
#include "player/Player.h"
#include "doll/Piece.h"
#include "base/VoicePrio.h"
#include "base/Cue.h"

namespace {

constexpr float modelHeight = 1.7f;

}  // namespace

WeaponPickup::WeaponPickup(glm::vec3 at, Weapon w) : weapon(w), pos(at) {
  node->setPosition(pos);
  piece::add(node, piece::cylinder(0.9f, 0.5f, 36), Clay::mat(0xF2EEE6, 0.6f, 0.8f, 0.0f), {0.0f, 0.25f, 0.0f});
  piece::add(node, piece::torus(0.9f, 0.1f), Clay::mat(color(w), 0.4f, 1.0f, 0.5f), {0.0f, 0.5f, 0.0f});

  auto model = Arsenal::model(w, 2.6f);
  // The offset sits inside spin, so the model turns about a point 0.55 along z from its own
  // origin.
  model->setPosition({0.0f, 0.0f, -0.55f});
  spin->addChild(model);
  spin->setPosition({0.0f, modelHeight, 0.0f});
  node->addChild(spin);

  halo->setPosition({0.0f, modelHeight, 0.0f});
  node->addChild(halo);
  piece::add(halo, piece::torus(1.0f, 0.06f), Clay::mat(color(w), 0.3f, 0.2f, 1.0f), glm::vec3(0.0f), std::nullopt,
             glm::vec3(math::pi / 2.0f, 0.0f, 0.0f));
  // Beads 60 degrees apart on the ring's radius of 1: i = 1 lands at (0.5, 0.866).
  for (int i = 0; i < 6; ++i) {
    const float a = 2.0f * math::pi * static_cast<float>(i) / 6.0f;
    piece::add(halo, piece::sphere(0.09f, 10), Clay::mat(0xFFF1A8, 0.3f, 1.0f, 1.6f), {std::cos(a), std::sin(a), 0.0f});
  }
}

void WeaponPickup::update(float dt, ActorServices& game) {
  t += dt;
  spin->setEulerAngles({0.3f, 1.8f * t, 0.0f});
  const glm::vec3 s = spin->position();
  // Swings between 1.58 and 1.82 above the base.
  spin->setPosition({s.x, modelHeight + 0.12f * std::sin(2.4f * t), s.z});
  halo->setEulerAngles({0.0f, -0.8f * t, 0.2f * std::sin(t)});

  const Player& player = game.hero();
  const glm::vec3 d = player.pos - pos;
  const float h = math::horizontalLength(d);
  // Distance is measured flat, with height limited separately. The hint is requested again on each
  // update while the player is near.
  if (h < 6.0f && std::abs(d.y) < 3.0f) {
    game.requestHint("¡Un arma nueva: " + std::string(label(weapon)) + "!\nTocala para agarrarla",
                     Cue{std::string(icon(weapon)), std::nullopt, false});
    game.say("arma.ver", VoicePrio::normal, 30.0f);
  }
  // A hidden player still gets the hint but cannot take the weapon. Setting dead marks the pickup
  // as spent in the same step that gives it.
  if (h < 1.6f && std::abs(d.y) < 2.5f && !player.hidden) {
    dead = true;
    game.giveWeapon(weapon);
    game.bits().confetti(pos + glm::vec3(0.0f, modelHeight, 0.0f));
  }
}
