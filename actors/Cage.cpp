/*
 * Builds a barred cage around a friend and opens it when its list of guards runs empty. While
 * shut, a step drops dead guards, then either calls unlock() or hints at the player nearby.
 * unlock() flips the open flag, the collider and the friend's lock together, and later steps lift
 * and fade the bars, with openT as progress from 0 to 1.
 */
#include "actors/Cage.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/Friend.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"
#include "base/VoicePrio.h"
#include "base/Cue.h"

Cage::Cage(glm::vec3 p, std::shared_ptr<Friend> f, std::vector<std::shared_ptr<Actor>> g, bool alreadyOpen)
    : collider(std::make_shared<Collider>(Collider::Shape::cylinder(1.25f, 1.3f),
                                          glm::translate(glm::mat4(1.0f), p + glm::vec3(0.0f, 1.3f, 0.0f)))),
      friend_(std::move(f)),
      guards(std::move(g)),
      pos(p) {
  node->setPosition(p);
  auto base = eng::Node::make(eng::makeCylinder(1.35f, 0.3f, 36));
  base->geometry->setMaterial(Clay::mat(0x4A3B33, 0.8f, 1.0f, 0.0f));
  base->setPosition({0.0f, 0.15f, 0.0f});
  node->addChild(base);
  node->addChild(bars);

  const auto barMat = Clay::mat(0x6B5B95, 0.35f, 0.5f, 0.0f);
  auto bar = eng::makeCylinder(0.06f, 2.6f, 8);
  bar->setMaterial(barMat);
  for (int k = 0; k < 12; ++k) {
    const float a = 2.0f * math::pi * static_cast<float>(k) / 12.0f;
    auto n = eng::Node::make(bar);
    // Twelve bars stand 30 degrees apart; their lower ends sink into the base and their tops meet
    // the ring at 2.75. k = 3 lands at z = 1.2, right behind the padlock.
    n->setPosition({1.2f * std::cos(a), 1.45f, 1.2f * std::sin(a)});
    bars->addChild(n);
  }
  auto ring = eng::Node::make(eng::makeTorus(1.2f, 0.09f, 48, 16));
  ring->geometry->setMaterial(barMat);
  ring->setPosition({0.0f, 2.75f, 0.0f});
  bars->addChild(ring);
  auto dome = eng::Node::make(eng::makeSphere(1.25f, 28));
  dome->geometry->setMaterial(barMat);
  dome->setPosition({0.0f, 2.75f, 0.0f});
  dome->setScale({1.0f, 0.35f, 1.0f});
  bars->addChild(dome);
  auto padlock = eng::Node::make(Geo::box({0.4f, 0.45f, 0.2f}, 0.08f));
  padlock->geometry->setMaterial(Clay::mat(0xFFC12E, 0.4f, 1.0f, 0.0f));
  padlock->setPosition({0.0f, 1.3f, 1.25f});
  bars->addChild(padlock);

  // The friend's lock mirrors the cage, so the friend must not be null.
  friend_->locked = !alreadyOpen;
  if (alreadyOpen) {
    open = true;
    // Starting at 1 skips both the guard check and the bar animation in update().
    openT = 1.0f;
    bars->hidden = true;
    collider->enabled = false;
  }
}

void Cage::unlock(ActorServices& game) {
  open = true;
  // The way is clear at once, before the bars have visibly moved.
  collider->enabled = false;
  friend_->locked = false;
  game.sound(Sfx::checkpoint, 1.0f);
  game.popMessage("¡Se abrió la jaula!", 0xFFC12E);
  game.say("jaula.abierta", VoicePrio::high, 0.0f);
  game.bits().sparkle(pos + glm::vec3(0.0f, 2.0f, 0.0f), 0xFFC12E);
}

void Cage::update(float dt, ActorServices& game) {
  if (!open) {
    // The shared pointers keep a guard's dead flag readable here even if the level has let go of
    // it; erasing ends that hold.
    std::erase_if(guards, [](const std::shared_ptr<Actor>& g) { return g->dead; });
    // A cage given no guards opens on its first step.
    if (guards.empty()) {
      unlock(game);
      return;
    }
    const glm::vec3 d = game.hero().pos - pos;
    if (math::horizontalLength(d) < 6.0f && std::abs(d.y) < 3.0f) {
      // The count is taken after the pruning above, so it names the guards still alive.
      game.requestHint("Vencé a los " + std::to_string(guards.size()) + " bichos que cuidan la jaula para abrirla",
                       Cue{"🌀", Cue::Button::spin, false});
      game.say("jaula", VoicePrio::normal, 60.0f);
    }
    return;
  }
  if (openT < 1.0f) {
    // Opening takes two thirds of a second; halfway, the bars are 2 up and half transparent.
    openT = std::min(openT + 1.5f * dt, 1.0f);
    glm::vec3 b = bars->position();
    b.y = 4.0f * openT;
    bars->setPosition(b);
    bars->opacity = 1.0f - openT;
    if (openT >= 1.0f) bars->hidden = true;
  }
}
