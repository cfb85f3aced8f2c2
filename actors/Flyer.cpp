/*
 * Builds one of four flying foes from primitive parts and drives it through flying and falling. In
 * flight, update hands over to fly, which moves the flyer first, because the shadow, the bomb and
 * the contact test that follow all read the new pos. A stomp, a spin or a blow other than water
 * leads to defeat, which switches the state; update then throws the node along a falling arc until
 * it is marked dead. The shadow hangs outside the node, so it has to be detached separately.
 */
#include "actors/Flyer.h"

#include <cmath>

#include "actors/ModelParts.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "actors/BlobShadow.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "player/Player.h"
#include "actors/Projectile.h"
#include "base/RandomSource.h"
#include "base/Weapon.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"

namespace {

using MaterialPtr = std::shared_ptr<eng::Material>;

// Made once per flyer and shared by the body builder and the constructor's eyes and wings.
struct Materials {
  MaterialPtr body, white, ink, beeWing;
};

void bee(eng::Node& b, const Materials& m) {
  ModelParts parts{b};
  parts.one(eng::makeSphere(0.42f, 32), m.body, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.9f, 0.85f, 1.15f));
  parts.one(eng::makeTorus(0.3f, 0.07f, 48, 16), m.ink, glm::vec3(0.0f, 0.0f, -0.15f),
            glm::vec3(math::pi / 2.0f, 0.0f, 0.0f));
  // Slightly wider than the ring behind it, 0.312 against 0.3.
  parts.one(eng::makeTorus(0.312f, 0.07f, 48, 16), m.ink, glm::vec3(0.0f, 0.0f, 0.12f),
            glm::vec3(math::pi / 2.0f, 0.0f, 0.0f));
  parts.one(eng::makeCone(0.0f, 0.08f, 0.25f, 10), m.ink, glm::vec3(0.0f, 0.0f, -0.55f),
            glm::vec3(-math::pi / 2.0f, 0.0f, 0.0f));
  const auto antenna = eng::makeCapsule(0.02f, 0.25f, 24, 1, 10);
  parts.pair(antenna, m.ink, glm::vec3(-0.13f, 0.4f, 0.3f), glm::vec3(0.4f, 0.0f, 0.3f));
}

void bat(eng::Node& b, const Materials& m) {
  ModelParts parts{b};
  parts.one(eng::makeSphere(0.4f, 32), m.body, glm::vec3(0.0f));
  const auto ear = eng::makeCone(0.0f, 0.12f, 0.3f, 10);
  parts.pair(ear, m.body, glm::vec3(-0.18f, 0.38f, 0.0f), glm::vec3(0.0f, 0.0f, 0.3f));
  const auto fang = eng::makeCone(0.0f, 0.025f, 0.08f, 8);
  parts.pair(fang, m.white, glm::vec3(-0.072f, -0.16f, 0.36f), glm::vec3(math::pi, 0.0f, 0.0f));
}

void bird(eng::Node& b, const Materials& m) {
  ModelParts parts{b};
  parts.one(eng::makeSphere(0.42f, 32), m.body, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(1.0f, 0.95f, 1.05f));
  parts.one(eng::makeSphere(0.3f, 32), m.white, glm::vec3(0.0f, -0.08f, 0.17f), glm::vec3(0.0f),
            glm::vec3(1.0f, 0.9f, 0.7f));
  parts.one(eng::makeCone(0.0f, 0.09f, 0.25f, 12), Clay::mat(0xFFA62B, 0.62f, 1.0f, 0.0f),
            glm::vec3(0.0f, 0.05f, 0.47f), glm::vec3(math::pi / 2.0f, 0.0f, 0.0f));
  parts.one(eng::makeSphere(0.12f, 12), m.body, glm::vec3(0.0f, 0.42f, -0.05f), glm::vec3(0.0f),
            glm::vec3(0.5f, 1.0f, 1.3f));
}

void saucer(eng::Node& b, const Materials& m) {
  ModelParts parts{b};
  parts.one(eng::makeSphere(0.6f, 32), Clay::mat(0xB0B7C3, 0.25f, 0.3f, 0.0f), glm::vec3(0.0f), glm::vec3(0.0f),
            glm::vec3(1.0f, 0.3f, 1.0f));
  parts.one(eng::makeSphere(0.32f, 32), Clay::mat(0x8FD3FF, 0.1f, 0.1f, 0.3f), glm::vec3(0.0f, 0.15f, 0.0f));
  parts.one(eng::makeSphere(0.2f, 32), m.body, glm::vec3(0.0f, 0.12f, 0.0f));
  constexpr std::uint32_t lights[] = {0xFF3D5A, 0xFFD23F, 0x4CC9F0};
  // Six lights stand 60 degrees apart on a circle of radius 0.52. With three colours taken in
  // turn, lights 0 and 3, which face each other, match.
  for (int k = 0; k < 6; ++k) {
    const float a = static_cast<float>(k) * math::pi / 3.0f;
    parts.one(eng::makeSphere(0.06f, 8), Clay::mat(lights[k % 3], 0.3f, 1.0f, 1.2f),
              glm::vec3(0.52f * std::cos(a), -0.02f, 0.52f * std::sin(a)));
  }
}

}  // namespace

std::uint32_t Flyer::styleColor(Style style) {
  switch (style) {
    case Style::bee: return 0xFFC12E;
    case Style::bat: return 0x6A4C93;
    case Style::bird: return 0x3A86FF;
    case Style::ufo: return 0x80ED99;
  }
  // Reached only by a value outside the four styles; without it the function would end with no
  // return value.
  return 0xFFC12E;
}

Flyer::Flyer(glm::vec3 a, glm::vec3 b, Style style, float height, float speed, RandomSource& random)
    : patrol{a, b, speed, random.uniform(0.0f, 1.0f), 1.0f},
      height(height),
      shadow(makeBlobShadow(1.2f, 0.35f)),
      t(random.uniform(0.0f, 6.0f)),
      color(styleColor(style)),
      pos(a + glm::vec3(0.0f, height, 0.0f)) {
  // color is a member already set by the initializer list; defeat uses it again for the splat.
  const Materials m{Clay::mat(color, 0.5f, 0.7f, 0.0f), Clay::mat(0xFFFFFF, 0.3f, 0.2f, 0.0f),
                    Clay::mat(0x1B1B2F, 0.3f, 0.2f, 0.0f), Clay::mat(0xFFFFFF, 0.2f, 0.2f, 0.2f)};
  switch (style) {
    case Style::bee: bee(*body, m); break;
    case Style::bat: bat(*body, m); break;
    case Style::bird: bird(*body, m); break;
    case Style::ufo: saucer(*body, m); break;
  }

  // Holds the height and the forward offset of the eyes, not x and y. The saucer's eyes sit on the
  // small ball inside its dome, the others' on the body itself.
  const glm::vec2 eye = style == Style::ufo ? glm::vec2(0.2f, 0.25f) : glm::vec2(0.1f, 0.36f);
  const auto white = eng::makeSphere(0.1f, 14);
  const auto pupil = eng::makeSphere(0.05f, 10);
  ModelParts parts{*body};
  parts.pair(white, m.white, glm::vec3(-0.13f, eye.x, eye.y), glm::vec3(0.0f), glm::vec3(1.0f, 1.15f, 0.6f));
  // Set 0.05 ahead of the white, whose flattened half depth is 0.06, so the pupil's front reaches
  // 0.10 and shows.
  parts.pair(pupil, m.ink, glm::vec3(-0.13f, eye.x - 0.01f, eye.y + 0.05f));

  if (style != Style::ufo) {
    const auto wing = eng::makeSphere(0.3f, 16);
    const MaterialPtr& skin = style == Style::bee ? m.beeWing : m.body;
    // Each wing hangs off a pivot at the body's side, so turning the pivot swings the wing from
    // its root instead of about its own middle. The left side goes first because fly picks the
    // flap direction by index.
    for (float side : {-1.0f, 1.0f}) {
      auto pivot = eng::Node::make();
      pivot->setPosition({side * 0.3f, 0.15f, -0.05f});
      body->addChild(pivot);
      ModelParts{*pivot}.one(wing, skin, glm::vec3(side * 0.32f, 0.05f, 0.0f), glm::vec3(0.0f),
                             glm::vec3(1.3f, 0.12f, 0.8f));
      wings.push_back(pivot);
    }
  }
  node->addChild(body);
  node->setPosition(pos);
}

void Flyer::update(float dt, ActorServices& game) {
  t += dt;
  if (state == State::flying) {
    fly(dt, game);
    return;
  }
  timer += dt;
  // The fall starts at 5 up, so the flyer climbs for about 0.23 s, a little over half a unit,
  // before it drops. It moves the node and leaves pos where the flyer was beaten.
  kv.y -= 22.0f * dt;
  node->setPosition(node->position() + kv * dt);
  body->setEulerAngles(body->eulerAngles() + glm::vec3(9.0f * dt, 12.0f * dt, 0.0f));
  if (timer > 1.4f) {
    dead = true;
    shadow->removeFromParent();
  }
}

void Flyer::fly(float dt, ActorServices& game) {
  Player& player = game.hero();
  // The patrol gives a point on the ground; height and a bob of up to 0.25 either way are added
  // afresh each step, so neither builds up.
  pos = patrol.step(dt) + glm::vec3(0.0f, height + 0.25f * std::sin(2.2f * t), 0.0f);
  node->setPosition(pos);

  const glm::vec3 d = player.pos - pos;
  // The second component holds z, which is why atan2 below reads facing.y.
  glm::vec2 facing(d.x, d.z);
  if (math::horizontalLength(d) >= 7.0f) {
    const glm::vec3 way = (patrol.b - patrol.a) * patrol.dir;
    facing = {way.x, way.z + 0.0001f};
  }
  const float yaw = node->eulerAngles().y;
  // The difference is wrapped before easing, so a turn from 3.0 to -3.0 goes about 0.28 forward
  // rather than 6.0 back.
  node->setEulerY(yaw + math::wrapPi(std::atan2(facing.x, facing.y) - yaw) * math::ease(6.0f, dt));

  const float flap = 0.6f * std::sin(30.0f * t);
  // The wings get opposite angles because they mirror each other, so both rise together. The
  // wingless saucer spins its body instead, which leaves the node's heading alone.
  for (std::size_t i = 0; i < wings.size(); ++i) wings[i]->setEulerZ(i == 0 ? flap : -flap);
  body->setEulerY(wings.empty() ? 2.0f * t : 0.0f);

  placeShadow(game);
  bomb(dt, game);

  switch (game.touchEnemy(pos + glm::vec3(0.0f, -0.4f, 0.0f), 0.55f, 0.8f, true)) {
    case EnemyContact::none: break;
    case EnemyContact::stomp:
      game.bouncePlayer();
      defeat(game);
      break;
    case EnemyContact::spin: defeat(game); break;
    case EnemyContact::hurt: game.hurtPlayer(pos); break;
  }

  const glm::vec3 e = player.pos - pos;
  if (math::horizontalLength(e) < 8.0f && std::abs(e.y) < 4.0f)
    game.needs(Weapon::honda, "bajar a los bichos que vuelan", "volador");
}

void Flyer::placeShadow(ActorServices& game) {
  const glm::vec3 o(pos.x, pos.y - 0.5f, pos.z);
  // The search starts half a unit below pos, and first is the distance down from there. With pos.y
  // at 5 and first at 4.5, the ground is at 0 and the shadow lies at 0.04, just clear of the
  // surface. No ground at all, or ground 12 or more below pos, hides it.
  const auto below = game.collisions().nearestBelow(o, 400.0f);
  if (!below || pos.y - (o.y - below->first) >= 12.0f) {
    shadow->hidden = true;
    return;
  }
  const float ground = o.y - below->first;
  shadow->hidden = false;
  // Attached on first use, since the constructor has no services to reach the level with; the
  // parent check keeps it from being added again each step.
  if (!shadow->parent()) game.addToLevel(shadow);
  shadow->setPosition({pos.x, ground + 0.04f, pos.z});
}

void Flyer::bomb(float dt, ActorServices& game) {
  const Player& player = game.hero();
  const glm::vec3 d = player.pos - pos;
  // Out of range, level with the flyer or hidden, the player stops the countdown. The clamp cuts a
  // long wait to 1 s but keeps a shorter one: a timer left at 0.3 resumes at 0.3, while a fresh
  // 1.7 becomes 1.0.
  if (math::horizontalLength(d) >= 6.0f || player.pos.y >= pos.y - 1.0f || player.hidden) {
    dropT = std::min(dropT, 1.0f);
    return;
  }
  dropT -= dt;
  if (dropT > 0.0f) return;
  // The throw's sideways speed is 0.45 of the distance to the aim point. A player 4 units away in
  // x, moving at 2, gives 0.45 * (4 + 0.5), about 2.0.
  dropT = 1.7f;
  // Aimed a quarter second ahead along the player's way.
  const glm::vec3 v(0.45f * (d.x + 0.25f * player.vel.x), -1.0f, 0.45f * (d.z + 0.25f * player.vel.z));
  game.spawn(std::make_shared<Projectile>(Projectile::Kind::bomb, glm::vec3(pos.x, pos.y - 0.5f, pos.z), v, 0x5E3BB5));
  game.sound(Sfx::pop, 0.6f);
}

bool Flyer::struck(Blow blow, glm::vec3, ActorServices& game) {
  // Water does nothing to a flyer, and one already falling ignores every blow.
  if (state != State::flying || blow == Blow::water) return false;
  defeat(game);
  return true;
}

void Flyer::defeat(ActorServices& game) {
  // Stomp, spin and blows all end here, so this check is what keeps the splat and the coins to one
  // payment.
  if (state != State::flying) return;
  state = State::falling;
  timer = 0.0f;
  kv = {0.0f, 5.0f, 0.0f};
  shadow->removeFromParent();
  game.sound(Sfx::pop, 1.0f);
  game.bits().splat(pos, color);
  game.spawnCoins(pos, 2);
}
