/*
 * Builds a flag pole from clay parts and runs its one-way switch from waiting to active. The cloth
 * hangs on a flag node of its own, so update can raise and sway it while the pole stands still.
 * Each step tests the player's distance only while inactive, then moves the flag towards the
 * height that fits the state.
 */
#include "actors/Checkpoint.h"

#include <cmath>

#include "actors/Disc.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"
#include "base/VoicePrio.h"

Checkpoint::Checkpoint(glm::vec3 p, std::uint32_t c) : color(c), pos(p) {
  node->setPosition(p);

  auto base = eng::Node::make(roundDisc(0.45f, 0.2f, 0.08f));
  base->geometry->setMaterial(Clay::mat(0xCFC6B8, 0.62f, 1.0f, 0.0f));
  base->setPosition({0.0f, 0.1f, 0.0f});
  base->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
  node->addChild(base);

  auto pole = eng::Node::make(eng::makeCylinder(0.07f, 2.3f, 16));
  pole->geometry->setMaterial(Clay::mat(0xF2EEE6, 0.5f, 0.6f, 0.0f));
  pole->setPosition({0.0f, 1.15f, 0.0f});
  node->addChild(pole);

  auto knob = eng::Node::make(eng::makeSphere(0.13f, 16));
  knob->geometry->setMaterial(Clay::mat(0xFFC93C, 0.4f, 0.5f, 0.0f));
  knob->setPosition({0.0f, 2.35f, 0.0f});
  node->addChild(knob);

  flag->setPosition({0.0f, 0.95f, 0.0f});
  node->addChild(flag);
  cloth = Geo::box({0.9f, 0.55f, 0.08f}, 0.03f);
  cloth->setMaterial(Clay::mat(0xB9B9C3, 0.6f, 0.8f, 0.0f));
  auto clothNode = eng::Node::make(cloth);
  // The cloth is 0.9 wide, so a shift of 0.48 leaves its near edge 0.03 from the pole's axis and
  // the flag node turns it like a hinge.
  clothNode->setPosition({0.48f, 0.0f, 0.0f});
  flag->addChild(clothNode);
}

void Checkpoint::update(float dt, ActorServices& game) {
  t += dt;
  if (!active) {
    const glm::vec3 d = game.hero().pos - pos;
    // Sideways and vertical distance are tested apart, so a player jumping past 2 units up still
    // counts, but one 3 units up does not.
    if (math::horizontalLength(d) < 1.4f && std::abs(d.y) < 2.5f) {
      active = true;
      cloth->setMaterial(Clay::mat(color, 0.55f, 0.8f, 0.0f));
      game.setCheckpoint(pos);
      game.say("bandera", VoicePrio::normal, 600.0f);
      game.sound(Sfx::checkpoint, 1.0f);
      game.bits().sparkle(pos + glm::vec3(0.0f, 2.2f, 0.0f), color);
    }
  }
  const float target = active ? 1.0f : 0.0f;
  raise += (target - raise) * math::ease(4.0f, dt);
  // A raise of 0 puts the cloth at 0.95 and a raise of 1 at 2.0, with its top edge at 2.275.
  flag->setPosition({0.0f, 0.95f + 1.05f * raise, 0.0f});
  // The added 0.3 keeps a lowered flag stirring: it sways by 0.054 rad when down and by 0.234 when
  // fully up.
  flag->setEulerY(0.18f * std::sin(4.0f * t) * (raise + 0.3f));
}
