/*
 * Builds a ribboned box and breaks it by several routes that all end in smash. update watches the
 * player for a spin or a hard landing, while struck takes the weapon blows. smash sets dead before
 * paying out, so the routes cannot pay twice.
 */
#include "actors/Crate.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "player/Player.h"
#include "base/RandomSource.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"

Crate::Crate(glm::vec3 p, std::uint32_t color, std::uint32_t ribbon, RandomSource& random)
    : center(p + glm::vec3(0.0f, 0.55f, 0.0f)), color(color) {
  // Half extents of 0.55 match the 1.1 box, and the centre lies 0.55 up, so the crate stands
  // exactly on its ground point.
  collider =
      std::make_shared<Collider>(Collider::Shape::box(glm::vec3(0.55f)), glm::translate(glm::mat4(1.0f), center));
  node->setPosition(center);
  node->setEulerY(random.uniform(-0.3f, 0.3f));

  auto box = eng::Node::make(Geo::box(glm::vec3(1.1f), 0.12f));
  box->geometry->setMaterial(Clay::mat(color, 0.6f, 1.0f, 0.0f));
  node->addChild(box);

  const auto ribbonMat = Clay::mat(ribbon, 0.45f, 0.5f, 0.0f);
  // Each band is 1.15 against the box's 1.1, so it stands 0.025 proud of the faces it crosses.
  for (glm::vec3 size : {glm::vec3(1.15f, 1.15f, 0.24f), glm::vec3(0.24f, 1.15f, 1.15f)}) {
    auto band = eng::Node::make(Geo::box(size, 0.05f));
    band->geometry->setMaterial(ribbonMat);
    node->addChild(band);
  }
  auto loop = eng::makeSphere(0.17f, 16);
  loop->setMaterial(ribbonMat);
  for (float side : {-1.0f, 1.0f}) {
    auto n = eng::Node::make(loop);
    n->setPosition({side * 0.17f, 0.62f, 0.0f});
    n->setScale({1.2f, 0.8f, 0.7f});
    n->setEulerZ(-side * 0.5f);
    node->addChild(n);
  }
}

void Crate::update(float, ActorServices& game) {
  Player& player = game.hero();
  // Measured from centre to centre, so the crate's own size is part of the 1.7.
  if (player.spinTime > 0.0f && glm::distance(player.center(), center) < 1.7f) {
    smash(game);
    return;
  }
  // Standing on the crate or stepping onto it softly leaves it whole: the landing must be new, on
  // this very collider and faster than 7. The bounce follows the smash, which has just taken the
  // ground away.
  if (player.justLanded && player.groundCollider == collider && player.landingSpeed > 7.0f) {
    smash(game);
    game.bouncePlayer();
  }
}

bool Crate::struck(Blow blow, glm::vec3, ActorServices& game) {
  // Water gets false and does no harm; the other blows break the crate.
  if (dead || blow == Blow::water) return false;
  smash(game);
  return true;
}

void Crate::smash(ActorServices& game) {
  if (dead) return;
  dead = true;
  collider->enabled = false;
  game.sound(Sfx::crack, 1.0f);
  game.bits().burst(center, color, true, 0.0f, 12, 4.0f, 6.0f, 0.16f, 0.9f, 20.0f, true);
  game.spawnCoins(center, 3);
}
