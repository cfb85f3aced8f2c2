/*
 * Turns the weapon buttons into strikes, projectiles and light, once per movement step and before
 * the player moves. Some actions are only begun here: the spin is a request and the slam a flag,
 * which the player's own step carries out, calling landed when the fall ends. One cooldown serves
 * every weapon and outlives a switch, so changing weapons does not shorten the wait.
 */
#include "player/Gear.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Input.h"
#include "base/Math.h"
#include "player/Player.h"
#include "actors/Projectile.h"
#include "base/RandomSource.h"
#include "actors/Targets.h"
#include "base/Weapon.h"
#include "doll/Doll.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"

namespace {

constexpr float swingTime = 0.32f;
constexpr float hitAt = 0.144f;  // swing time left when the hammer lands, 0.176 s in

// Yaw 0 faces +z and a quarter turn faces +x; height is measured from the feet.
glm::vec3 ahead(const Player& player, float reach, float height) {
  return player.pos + glm::vec3(reach * std::sin(player.yaw), height, reach * std::cos(player.yaw));
}

// Every live target within margin of its aim radius around c gets the hammer.
void hammerAround(glm::vec3 c, float margin, Player& player, ActorServices& game) {
  forEachTarget(game.levelActors(), [&](Target& target) {
    const glm::vec3 d = target.aim() - c;
    const float r = target.aimRadius() + margin;
    // Comparing squares saves a root. The blow is reported as coming from the player, not from the
    // centre c.
    if (glm::dot(d, d) <= r * r) target.struck(Blow::hammer, player.pos, game);
  });
}

std::shared_ptr<eng::Node> beamCone() {
  auto cone = eng::makeCone(0.12f, 3.6f, 9.0f, 32);
  auto m = eng::Material::make();
  m->lightingModel = eng::LightingModel::constant;
  m->diffuse = eng::srgb(0xFFF1A8);
  m->blendMode = eng::BlendMode::additive;
  m->transparency = 0.1f;
  // A see-through cone that wrote depth would hide whatever is drawn behind it afterwards.
  m->writesToDepthBuffer = false;
  // Keeps the beam visible when the camera is inside the cone.
  m->doubleSided = true;
  cone->setMaterial(m);
  auto n = eng::Node::make(cone);
  // Narrow end at the origin, opening along -y.
  n->setPosition({0.0f, -4.5f, 0.0f});
  n->castsShadow = false;
  return n;
}

std::shared_ptr<eng::Node> beamSpot() {
  auto light = eng::Light::make(eng::LightType::spot);
  light->color = eng::srgb(0xFFF1C8);
  light->intensity = 1100.0f;
  light->spotInnerAngle = 18.0f;
  light->spotOuterAngle = 46.0f;
  light->attenuationEndDistance = 16.0f;
  auto n = eng::Node::make();
  n->light = light;
  // Spots shine along -z; this one along the beam's -y.
  n->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
  return n;
}

}  // namespace

// Cone and light hang under one node, so shine aims both with a single transform.
Gear::Gear() : owned{Weapon::giro}, current(Weapon::giro), beamNode(eng::Node::make()) {
  beamNode->addChild(beamCone());
  beamNode->addChild(beamSpot());
  beamNode->hidden = true;
}

void Gear::update(float dt, const InputFrame& frame, Player& player, ActorServices& game) {
  cooldown -= dt;
  aimT -= dt;
  // Switching comes before the trigger, so a switch and a press in the same step fire the new
  // weapon.
  if (!player.frozen) switching(frame, player, game);

  // A swing once begun runs to its end, even if the weapon changes or the player is frozen.
  if (swing > 0.0f) {
    swing -= dt;
    // The first step past the mark strikes, and hitDone keeps later ones from striking again. At
    // 60 steps a second that is the eleventh, 0.183 s in. Targets are sought where the player
    // stands by then, not where the button was pressed.
    if (!hitDone && swing < hitAt) {
      hitDone = true;
      hammerAround(ahead(player, 1.25f, 0.5f), 1.35f, player, game);
      game.bits().dust(ahead(player, 1.3f, 0.0f), 8);
      game.sound(Sfx::smash, 0.8f);
    }
  }

  const bool blocked = player.frozen || player.hidden;
  beamOn = current == Weapon::linterna && frame.weaponHeld && !blocked;

  // A fresh press goes through fire, while water also repeats as long as the button is held. The
  // cooldown is set anew, not added to, so the interval rounds up to whole steps: with steps of
  // 0.02 s, 0.15 becomes 0.16.
  if (frame.weaponPressed && cooldown <= 0.0f && !blocked)
    fire(player, game);
  else if (current == Weapon::agua && frame.weaponHeld && cooldown <= 0.0f && !blocked) {
    spray(player, game);
    cooldown = 0.15f;
  }

  shine(player, game);
}

void Gear::switching(const InputFrame& frame, Player& player, ActorServices& game) {
  const int count = static_cast<int>(owned.size());
  // With three weapons, stepping by -1 from index 0 gives -1 % 3 = -1, then 2, the last one.
  if (frame.switchWeapon != 0 && count >= 2) {
    const auto at = std::find(owned.begin(), owned.end(), current);
    // If the current weapon is not among those owned, the step counts from the first.
    const int i = at == owned.end() ? 0 : static_cast<int>(at - owned.begin());
    // The modulo of a negative sum stays negative in C++: wrap it up.
    const int j = ((i + frame.switchWeapon) % count + count) % count;
    select(owned[static_cast<std::size_t>(j)], player, game);
  }
  if (frame.pickWeapon) {
    const int k = *frame.pickWeapon;
    // The pick is a position in owned, not a Weapon value. Positions outside the list are ignored,
    // and so is the weapon already held, which would otherwise blip again.
    if (k >= 0 && k < count && owned[static_cast<std::size_t>(k)] != current)
      select(owned[static_cast<std::size_t>(k)], player, game);
  }
}

void Gear::select(Weapon w, Player& player, ActorServices& game) {
  current = w;
  player.doll->hold(w);
  game.chooseWeapon(w);
  game.sound(Sfx::blip, 1.0f);
}

// The caller has already checked the cooldown and that the player is neither frozen nor hidden.
void Gear::fire(Player& player, ActorServices& game) {
  switch (current) {
    // No cooldown is set here; the spin has its own in Player.
    case Weapon::giro: player.requestSpin = true; break;
    case Weapon::martillo:
      // The movement of this step is still to come, so this is the footing the last step left.
      if (player.grounded) {
        hitDone = false;
        // Longer than the swing's 0.32 s, so one swing is over before the next can begin.
        cooldown = 0.45f;
        swing = swingTime;
        game.sound(Sfx::spin, 0.5f);
      } else if (!slamming) {
        slamming = true;
        cooldown = 0.5f;
        game.sound(Sfx::spin, 0.7f);
      }
      break;
    case Weapon::honda:
      shoot(player, game);
      cooldown = 0.26f;
      break;
    case Weapon::agua:
      spray(player, game);
      cooldown = 0.15f;
      break;
    // The beam follows the held button through beamOn, so a press has nothing to do.
    case Weapon::linterna: break;
  }
}

void Gear::shine(Player& player, ActorServices& game) {
  if (beamOn) {
    const glm::vec3 o = ahead(player, 0.55f, 0.87f);
    const glm::vec3 d = glm::normalize(glm::vec3(std::sin(player.yaw), -0.05f, std::cos(player.yaw)));
    beam = Beam{o, d};
    beamNode->setPosition(o);
    // The shortest rotation that takes the beam's own -y axis onto d.
    beamNode->setOrientation(glm::quat(glm::vec3(0.0f, -1.0f, 0.0f), d));
    // The node still shows the last step's state here, so the blip sounds only on switching on.
    // Updating hidden first would silence it.
    if (beamNode->hidden) game.sound(Sfx::blip, 0.6f);
  } else {
    beam.reset();
  }
  beamNode->hidden = !beamOn;
}

// Does nothing after an ordinary landing. The flag is cleared first, so each slam strikes once.
void Gear::landed(Player& player, ActorServices& game) {
  if (!slamming) return;
  slamming = false;
  hammerAround(player.pos + glm::vec3(0.0f, 0.4f, 0.0f), 2.6f, player, game);
  for (int i = 0; i < 10; ++i) {
    // Ten puffs, 36 degrees apart, on a ring of radius 1.2.
    const float a = 2.0f * math::pi * static_cast<float>(i) / 10.0f;
    game.bits().dust(player.pos + glm::vec3(1.2f * std::cos(a), 0.0f, 1.2f * std::sin(a)), 2);
  }
  game.sound(Sfx::smash, 1.0f);
  game.shakeCamera(0.35f);
}

std::optional<float> Gear::armPitch() const {
  if (swing > 0.0f) {
    // p reaches 1 after 55% of the swing, 0.55 * 0.32 = 0.176 s, just when the hammer lands. The
    // curve eases in and out from -2.9 to -0.4: at p = 0.5 it gives -2.9 + 2.5 * 0.25 * 2 = -1.65.
    const float p = std::clamp((1.0f - swing / swingTime) / 0.55f, 0.0f, 1.0f);
    return -2.9f + 2.5f * p * p * (3.0f - 2.0f * p);
  }
  if (slamming) return -2.9f;
  if (beamOn || aimT > 0.0f) return -1.45f;
  return std::nullopt;
}

void Gear::shoot(Player& player, ActorServices& game) {
  const glm::vec3 o = ahead(player, 0.6f, 0.82f);
  const float sy = std::sin(player.yaw), cy = std::cos(player.yaw);
  glm::vec3 d;
  if (const auto t = game.aimTarget(o, {sy, 0.0f, cy}, 20.0f)) {
    glm::vec3 delta = *t - o;
    // Raised by what the pellet's gravity of 6 takes away in its flight of f seconds.
    const float f = glm::length(delta) / 24.0f;
    // Half of 6 times f squared. A target 12 away takes f = 0.5 s, so the aim goes up by 0.75.
    delta.y += 3.0f * f * f;
    d = glm::normalize(delta);
  } else {
    d = glm::normalize(glm::vec3(sy, 0.05f, cy));
  }
  static constexpr std::array<std::uint32_t, 5> colors{0xFF7A2F, 0xFFD23F, 0xF72585, 0x80ED99, 0x4CC9F0};
  const float pick = game.random().uniform(0.0f, static_cast<float>(colors.size()));
  // The minimum covers a draw equal to the upper bound, where 5.0 would index past the last
  // colour.
  const std::size_t c = std::min(static_cast<std::size_t>(pick), colors.size() - 1);
  game.spawn(std::make_shared<Projectile>(Projectile::Kind::clay, o, 24.0f * d, colors[c]));
  aimT = 0.35f;
  game.sound(Sfx::shoot, 1.0f);
}

void Gear::spray(Player& player, ActorServices& game) {
  const glm::vec3 o = ahead(player, 0.6f, 0.77f);
  const float sy = std::sin(player.yaw), cy = std::cos(player.yaw);
  RandomSource& random = game.random();
  for (int i = 0; i < 4; ++i) {
    // Drawn in separate statements, because C++ leaves the order of evaluating arguments open and
    // the random sequence would depend on the compiler.
    const float r1 = random.uniform(-0.13f, 0.13f);
    const float r2 = random.uniform(-0.03f, 0.10f);
    const float r3 = random.uniform(-0.13f, 0.13f);
    const float s = random.uniform(11.0f, 14.0f);
    // Normalized after the scatter, so s alone sets the drop's speed before the player's motion is
    // added.
    const glm::vec3 d = glm::normalize(glm::vec3(sy + r1, 0.18f + r2, cy + r3));
    // The drops inherit half of the player's horizontal motion.
    const glm::vec3 vel = s * d + glm::vec3(0.5f * player.vel.x, 0.0f, 0.5f * player.vel.z);
    game.spawn(std::make_shared<Projectile>(Projectile::Kind::water, o, vel));
  }
  aimT = 0.3f;
  game.sound(Sfx::spray, 0.45f);
}
