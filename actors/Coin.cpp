/*
 * Runs a coin from its spawn to its end. A popped coin falls until land finds ground; a resting
 * one bobs about base, which holds its position without the bob. A player who comes near draws
 * base in, and the step that finds the coin close enough hands it to the game through collectCoin.
 * After that update plays only the exit and then sets dead.
 */
#include "actors/Coin.h"

#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "actors/ActorServices.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/RandomSource.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"

Coin::Coin(glm::vec3 p, bool blue, std::optional<glm::vec3> pop, RandomSource& random)
    : base(p), t(random.uniform(0.0f, 6.0f)), blue(blue) {
  if (pop) {
    falling = true;
    vel = *pop;
  }
  node->setPosition(p);
  node->addChild(spin);
  const auto [disc, star] = geometry(blue);
  auto discNode = eng::Node::make(disc);
  discNode->setEulerAngles({math::pi / 2.0f, 0.0f, 0.0f});
  spin->addChild(discNode);
  spin->addChild(eng::Node::make(star));
}

// Builds the meshes of a colour on the first request and hands the same ones to later coins, so
// changing the material on one coin's mesh would recolour them all.
std::pair<std::shared_ptr<eng::Geometry>, std::shared_ptr<eng::Geometry>> Coin::geometry(bool blue) {
  // Built on the game's thread only; the cache lives for the process.
  static std::map<bool, std::pair<std::shared_ptr<eng::Geometry>, std::shared_ptr<eng::Geometry>>> parts;
  auto it = parts.find(blue);
  if (it != parts.end()) return it->second;
  auto disc = eng::makeCylinder(0.34f, 0.11f, 32);
  disc->setMaterial(Clay::mat(blue ? 0x4DA3FF : 0xFFC12E, 0.35f, 0.5f, 0.35f));
  eng::Path2D outline = Geo::starPath(5, 0.22, 0.1);
  outline.flatness = 0.01;
  auto star = eng::makeShape(outline, 0.17f, 0.04f, &Geo::roundProfile());
  star->setMaterial(Clay::mat(blue ? 0xCDE6FF : 0xFFF1A8, 0.35f, 0.3f, 0.45f));
  return parts[blue] = {disc, star};
}

void Coin::land(float dt, ActorServices& game) {
  const glm::vec3 o = base + glm::vec3(0.0f, 0.1f, 0.0f);
  // The probe starts 0.1 above base and so ends 0.5 below where this step's fall would take the
  // coin. Falling at 6 with a step of 1/60 gives a reach of 0.7.
  const float reach = std::abs(vel.y * dt) + 0.6f;
  if (auto below = game.collisions().nearestBelow(o, reach)) {
    // With base at 2.0 the probe starts at 2.1; a surface 0.65 below it lies at 1.45, and the coin
    // rests at 1.95.
    base.y = o.y - below->first + 0.5f;
    vel = glm::vec3(0.0f);
    falling = false;
  } else {
    base += vel * dt;
  }
}

void Coin::update(float dt, ActorServices& game) {
  t += dt;
  if (taken) {
    takenT += dt;
    node->setPosition(base + glm::vec3(0.0f, 4.0f * takenT, 0.0f));
    // The floor of 0.01 matters at the end: by 0.35 s the plain formula would give -0.05 and turn
    // the coin inside out.
    node->setScale(std::max(1.0f - 3.0f * takenT, 0.01f));
    spin->setEulerY(spin->eulerAngles().y + 25.0f * dt);
    if (takenT > 0.35f) dead = true;
    return;
  }
  spin->setEulerAngles({0.0f, 3.0f * t, 0.0f});
  if (falling) {
    vel.y -= 22.0f * dt;
    // No ground is looked for on the way up, so a coin popped close to a surface is not caught by
    // it at once.
    if (vel.y >= 0.0f)
      base += vel * dt;
    else
      land(dt, game);
    if (base.y < game.killHeight()) {
      dead = true;
      return;
    }
  }

  const float bob = falling ? 0.0f : 0.08f * std::sin(3.0f * t);
  glm::vec3 p = base + glm::vec3(0.0f, bob, 0.0f);
  const Player& player = game.hero();
  const glm::vec3 q = player.center();
  const float d = glm::distance(q, p);
  // A falling coin is not pulled, but the test below can still take it.
  if (d < 1.7f && !falling && !player.hidden) {
    // The pull moves the rest position; folding the bob into it would add it up once per step.
    base += (q - p) * math::ease(9.0f, dt);
    p = base + glm::vec3(0.0f, bob, 0.0f);
  }
  if (d < 0.8f && !player.hidden) {
    taken = true;
    // Keeps the bob in base, so the exit starts where the coin was last drawn.
    base = p;
    game.collectCoin(*this, p);
  }
  node->setPosition(p);
}
