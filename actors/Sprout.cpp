/*
 * Runs a flower lift in two phases. Before blooming, update sways the bud and asks for the water
 * weapon when the player is near, while struck counts drops until the fifth sets bloomed and
 * enables the collider. After that update hands over to grow, which advances bloom and lift, two
 * progress values from 0 to 1, and derives the flower's size and the stem's length from them. The
 * collider is tied to top, so moving that node moves the platform.
 */
#include "actors/Sprout.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/ModelParts.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/Weapon.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"
#include "base/VoicePrio.h"
#include "base/Cue.h"

namespace {

// Eases in and out with no slope at either end: 0.25 gives about 0.16, 0.5 gives 0.5. Input
// outside 0 to 1 is clamped.
float smoothstep(float x) {
  const float c = std::clamp(x, 0.0f, 1.0f);
  return c * c * (3.0f - 2.0f * c);
}

void askToClimb(ActorServices& game) { game.say("brote.subir", VoicePrio::normal, 90.0f); }

}  // namespace

Sprout::Sprout(glm::vec3 pos, float height, std::uint32_t color) : pos(pos), height(height) {
  collider = std::make_shared<Collider>(Collider::Shape::cylinder(1.5f, 0.2f),
                                        glm::translate(glm::mat4(1.0f), pos + glm::vec3(0.0f, 0.75f, 0.0f)));
  collider->dynamic = true;
  collider->node = top;
  collider->enabled = false;
  node->setPosition(pos);

  ModelParts{*node}.one(eng::makeCone(0.75f, 0.55f, 0.8f, 28), Clay::mat(0xC4673A, 0.8f, 1.2f, 0.0f),
                        glm::vec3(0.0f, 0.4f, 0.0f));
  ModelParts{*node}.one(eng::makeTorus(0.75f, 0.1f, 48, 16), Clay::mat(0xA8552E, 0.8f, 1.0f, 0.0f),
                        glm::vec3(0.0f, 0.8f, 0.0f));
  ModelParts{*node}.one(eng::makeCylinder(0.68f, 0.06f, 40), Clay::mat(0x6B4226, 0.9f, 2.0f, 0.0f),
                        glm::vec3(0.0f, 0.76f, 0.0f));

  stem->setPosition({0.0f, 0.75f, 0.0f});
  stem->setScale({1.0f, 0.25f, 1.0f});
  node->addChild(stem);
  // The cylinder is one unit long with its foot at the stem's origin, so the stem's y scale is its
  // length and growth goes upward from the pot.
  ModelParts{*stem}.one(eng::makeCylinder(0.16f, 1.0f, 14), Clay::mat(0x3FA34D, 0.6f, 1.0f, 0.0f),
                        glm::vec3(0.0f, 0.5f, 0.0f));
  const auto leafMat = Clay::mat(0x4CAF50, 0.6f, 1.0f, 0.0f);
  const auto leaf = eng::makeSphere(0.35f, 14);
  for (int i = 0; i < 3; ++i) {
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    ModelParts{*stem}.one(leaf, leafMat, glm::vec3(0.3f * side, 0.3f + 0.25f * static_cast<float>(i), 0.0f),
                          glm::vec3(0.0f, static_cast<float>(i), -0.4f * side), glm::vec3(1.2f, 0.2f, 0.6f));
  }

  top->setPosition({0.0f, 0.95f, 0.0f});
  top->setScale(0.3f);
  node->addChild(top);
  ModelParts{*top}.one(eng::makeCylinder(1.5f, 0.4f, 36), Clay::mat(0x6CCB4E, 0.6f, 1.0f, 0.0f), glm::vec3(0.0f));
  const auto petalMat = Clay::mat(color, 0.5f, 0.6f, 0.0f);
  const auto petal = eng::makeSphere(0.55f, 16);
  for (int j = 0; j < 8; ++j) {
    // Petals stand 45 degrees apart, and the yaw of -a turns the long x axis of each one outward.
    const float a = static_cast<float>(j) * math::pi / 4.0f;
    ModelParts{*top}.one(petal, petalMat, glm::vec3(1.55f * std::cos(a), -0.05f, 1.55f * std::sin(a)),
                         glm::vec3(0.0f, -a, 0.0f), glm::vec3(1.0f, 0.3f, 0.7f));
  }
  ModelParts{*top}.one(eng::makeSphere(0.45f, 20), Clay::mat(0xFFD23F, 0.5f, 1.0f, 0.0f), glm::vec3(0.0f, 0.15f, 0.0f),
                       glm::vec3(0.0f), glm::vec3(1.0f, 0.4f, 1.0f));
}

void Sprout::update(float dt, ActorServices& game) {
  t += dt;
  if (bloomed) {
    grow(dt, game);
    return;
  }
  top->setEulerY(0.2f * std::sin(1.5f * t));
  const glm::vec3 e = game.hero().pos - pos;
  if (math::horizontalLength(e) < 6.0f && std::abs(e.y) < 3.0f)
    game.needs(Weapon::agua, "hacer crecer el brote", "brote");
}

void Sprout::grow(float dt, ActorServices& game) {
  const Player& player = game.hero();
  // Blooming takes 0.8 s and runs whether or not the player is on the flower.
  bloom = std::min(bloom + dt / 0.8f, 1.0f);
  // Comparing the collider pointer makes sure that the player stands on this flower and not on
  // other ground.
  const bool riding = player.grounded && player.groundCollider == collider;
  if (riding) {
    waitTop = 0.0f;
    // A full ride takes 2.6 s, and stepping back on resumes from the current lift.
    lift = std::min(lift + dt / 2.6f, 1.0f);
  } else {
    if (lift > 0.0f) {
      waitTop += dt;
      // An abandoned flower holds its height for 2.5 s, then sinks by a quarter of the range per
      // second: 4 s from the very top. waitTop restarts when somebody rides again.
      if (waitTop > 2.5f) lift = std::max(lift - 0.25f * dt, 0.0f);
    }
    const glm::vec3 e = player.pos - pos;
    // The exact comparison works because the clamp above ends on 0.0f itself, so the invitation
    // appears only with the flower fully down.
    if (lift == 0.0f && math::horizontalLength(e) < 5.0f && std::abs(e.y) < 3.0f) {
      game.requestHint("¡Subite a la flor! Te lleva para arriba", Cue{"⬆️", Cue::Button::jump, false});
      askToClimb(game);
    }
  }

  // h goes from 0.05 at lift 0 to height - 0.9 at lift 1. The flower sits 0.6 higher: with height
  // 5 it climbs from 0.65 to 4.7 above pos.
  const float h = (height - 0.95f) * smoothstep(lift) + 0.05f;
  // The lower limit matters for a height under 0.95, where h would drop below 0.05 as the lift
  // rises.
  stem->setScale({1.0f, std::max(h, 0.05f), 1.0f});
  top->setPosition({0.0f, h + 0.6f, 0.0f});
  top->setScale(0.3f + 0.7f * smoothstep(bloom));
  top->setEulerY(0.05f * std::sin(0.8f * t));

  // Tenths of a second are counted and the odd ones skipped, so the sparks come in 0.1 s spells
  // with equal pauses, ending when the top is reached.
  if (riding && lift < 1.0f && static_cast<long long>(std::floor(10.0f * t)) % 2 == 0)
    game.bits().burst(pos + glm::vec3(0.0f, h + 0.6f, 0.0f), 0x80ED99, false, 0.0f, 1, 2.0f, 1.0f, 0.08f, 0.4f, 6.0f,
                      false);
}

bool Sprout::struck(Blow blow, glm::vec3, ActorServices& game) {
  // A bloomed flower returns false, so further drops are not used up by it and fly on.
  if (blow != Blow::water || bloomed) return false;
  water += 1;
  game.bits().burst(pos + glm::vec3(0.0f, 1.0f, 0.0f), 0x80ED99, false, 0.0f, 2, 1.0f, 2.0f, 0.06f, 0.4f, 6.0f, false);
  // bloomed makes the test above refuse later drops, so the growth, its sound and its message
  // happen once.
  if (water >= 5) {
    bloomed = true;
    collider->enabled = true;
    game.sound(Sfx::rescue, 1.0f);
    game.popMessage("¡Creció una flor gigante!", 0x80ED99);
    askToClimb(game);
  }
  return true;
}
