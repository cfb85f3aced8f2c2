/*
 * Bobs and turns a heart about home, and hands it over when a player short of hearts comes within
 * one unit.
 */
#include "actors/HeartPickup.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "player/Player.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Geometry.h"
#include "base/Sfx.h"
#include "base/VoicePrio.h"

HeartPickup::HeartPickup(glm::vec3 p) : home(p) {
  eng::Path2D outline = Geo::heartPath(0.75);
  outline.flatness = 0.01;
  auto g = eng::makeShape(outline, 0.25f, 0.08f, &Geo::roundProfile());
  g->materials = {Clay::mat(0xFF3D5A, 0.35f, 0.5f, 0.3f)};
  node->addChild(eng::Node::make(g));
  node->setPosition(p);
}

void HeartPickup::update(float dt, ActorServices& game) {
  t += dt;
  // Set from home each step, so the bob never builds up.
  node->setPosition(home + glm::vec3(0.0f, 0.12f * std::sin(2.5f * t), 0.0f));
  node->setEulerY(2.0f * t);
  Player& player = game.hero();
  // Measured from home, not from the bobbing heart.
  if (player.hearts < 3 && glm::distance(player.pos + glm::vec3(0.0f, 0.42f, 0.0f), home) < 1.0f) {
    // Marks the pickup as spent; the check above lets hearts rise from 2 to 3 but no further.
    dead = true;
    player.hearts += 1;
    game.sound(Sfx::heart, 1.0f);
    game.say("corazon.bien", VoicePrio::chatter, 20.0f);
    game.bits().sparkle(home, 0xFF3D5A);
  }
}
