/*
 * Flies small balls of three kinds and decides when each is spent. A table holds the numbers that
 * differ by kind. update moves the ball first and then tests the new point: a bomb against the
 * player, the others against targets, and last lifetime, solids and kill height. All these endings
 * go through pop, which sets dead and adds the effect. Sphere geometry comes from a static cache
 * that instances share.
 */
#include "actors/Projectile.h"

#include <glm/geometric.hpp>

#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "player/Player.h"
#include "actors/Targets.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"

namespace {

struct KindRow {
  const char* name;
  float life;
  float gravity;
  float radius;
  int segments;
  float rough, bump, glow;
  float contact;  // radius of the solid-contact test
  float reach;    // margin added to a target's aim radius
};

const KindRow& row(Projectile::Kind kind) {
  // The enum value is the index, so the rows must stay in the order of Kind and a new kind needs
  // its row at the same place.
  static const KindRow rows[] = {
      {"clay", 1.3f, 6.0f, 0.17f, 16, 0.5f, 0.8f, 0.0f, 0.18f, 0.25f},
      {"water", 0.75f, 18.0f, 0.11f, 12, 0.1f, 0.2f, 0.35f, 0.1f, 0.4f},
      {"bomb", 4.0f, 14.0f, 0.24f, 16, 0.6f, 1.0f, 0.0f, 0.18f, 0.0f},
  };
  return rows[static_cast<int>(kind)];
}

constexpr std::uint32_t waterColor = 0x6EC6FF;

}  // namespace

std::map<std::string, std::shared_ptr<eng::Geometry>> Projectile::geos;

Projectile::Projectile(Kind k, glm::vec3 at, glm::vec3 vel, std::uint32_t color)
    : kind(k), p(at), v(vel), life(row(k).life), origin(at) {
  node->setPosition(p);
  auto ball = eng::Node::make(geo(kind, color));
  ball->castsShadow = kind != Kind::water;
  node->addChild(ball);
}

std::shared_ptr<eng::Geometry> Projectile::geo(Kind kind, std::uint32_t color) {
  // Done before the key is built, so water has one cache entry whatever colour is passed.
  if (kind == Kind::water) color = waterColor;
  const KindRow& r = row(kind);
  // The colour is written in decimal: clay in 0x5E3BB5 becomes "clay-6175669".
  const std::string key = std::string(r.name) + "-" + std::to_string(color);
  auto it = geos.find(key);
  if (it != geos.end()) return it->second;
  auto g = eng::makeSphere(r.radius, r.segments);
  g->setMaterial(Clay::mat(color, r.rough, r.bump, r.glow));
  geos.emplace(key, g);
  return g;
}

void Projectile::update(float dt, ActorServices& game) {
  life -= dt;
  // Velocity changes before position, so this step already moves with the new fall speed.
  v.y -= row(kind).gravity * dt;
  p += v * dt;
  node->setPosition(p);

  if (kind == Kind::bomb) {
    const Player& player = game.hero();
    if (!player.hidden && glm::length(p - player.center()) < 0.7f) {
      game.hurtPlayer(p);
      pop(game);
      // Leaving here keeps the tests at the end from calling pop a second time, which would double
      // splash and sound.
      return;
    }
  } else {
    // A drop shrinks with its remaining life, from about 1.45 times its size at launch to about
    // 0.7 at the end.
    if (kind == Kind::water) node->setScale(life + 0.7f);
    if (strikeTargets(game)) {
      pop(game);
      return;
    }
  }

  if (life <= 0.0f || touchesSolid(game) || p.y < game.killHeight()) pop(game);
}

bool Projectile::strikeTargets(ActorServices& game) {
  const float reach = row(kind).reach;
  const Blow blow = kind == Kind::water ? Blow::water : Blow::pellet;
  bool usedUp = false;
  forEachTarget(game.levelActors(), [&](Target& target) {
    // Returning from the lambda skips one target, not the whole walk; the flag keeps later targets
    // from being struck by the same ball.
    if (usedUp) return;
    const glm::vec3 d = target.aim() - p;
    const float r = target.aimRadius() + reach;
    // A target in range may refuse the blow by returning false, and then the ball stays free for
    // the next one.
    usedUp = glm::dot(d, d) <= r * r && target.struck(blow, origin, game);
  });
  return usedUp;
}

bool Projectile::touchesSolid(const ActorServices& game) const {
  const float r = row(kind).contact;
  for (const auto& c : game.collisions().colliders) {
    if (!c->enabled) continue;
    // A terrain's bound is infinite, so it always passes.
    const glm::vec3 d = p - c->position();
    // Cheap rejection by bounding sphere: with bound 2 and r 0.18, a collider whose centre is more
    // than 2.18 away skips the exact test.
    const float reach = r + c->bound;
    if (glm::dot(d, d) > reach * reach) continue;
    if (c->collide(p, r)) return true;
  }
  return false;
}

void Projectile::pop(ActorServices& game) {
  dead = true;
  switch (kind) {
    case Kind::clay: game.bits().burst(p, 0xFFC12E, false, 0.0f, 5, 2.0f, 2.0f, 0.07f, 0.4f, 12.0f, false); break;
    case Kind::water: game.bits().burst(p, 0x8FD3FF, false, 0.5f, 3, 1.5f, 1.5f, 0.06f, 0.3f, 10.0f, false); break;
    case Kind::bomb:
      game.bits().splat(p, 0x5E3BB5);
      game.sound(Sfx::squish, 0.6f);
      break;
  }
}
