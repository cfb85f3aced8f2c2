/*
 * Builds the fairy from small meshes and moves her each frame. The constructor hangs the pieces on
 * bob, some through face and the wing pivots, and bob on node. update gets a goal from target,
 * eases pos towards it under a speed cap, and lets the resulting speed drive the wing beat, the
 * heading and the sparkle trail, while talk drives the size, the halo and the light. pos is her
 * place without the sway, which is added on node alone and so does not feed back into the flight.
 */
#include "guide/Rozi.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "engine/draw/Canvas.h"
#include "engine/scene/Color.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "engine/scene/Primitives.h"
#include "guide/Smile.h"

namespace {

std::shared_ptr<eng::Node> part(std::shared_ptr<eng::Geometry> g, std::shared_ptr<eng::Material> m, glm::vec3 at) {
  g->setMaterial(std::move(m));
  auto n = eng::Node::make(std::move(g));
  n->setPosition(at);
  return n;
}

std::shared_ptr<eng::Geometry> smile() { return eng::makeShape(smilePath(0.11), 0.02f, 0.005f, &Geo::roundProfile()); }

std::shared_ptr<eng::Node> glow() {
  auto m = eng::Material::make();
  m->lightingModel = eng::LightingModel::constant;
  m->diffuseImage = Rozi::glowImage();
  m->blendMode = eng::BlendMode::additive;
  m->writesToDepthBuffer = false;
  auto n = part(eng::makePlane(1.5f, 1.5f), m, glm::vec3(0.0f));
  n->billboard = true;
  n->castsShadow = false;
  n->renderingOrder = 10;
  return n;
}

}  // namespace

const std::shared_ptr<const eng::Image>& Rozi::glowImage() {
  static const std::shared_ptr<const eng::Image> image = [] {
    eng::Canvas canvas(128, 128);
    // Alpha reaches 0 at radius 64, half the canvas, so the square edge of the plane does not
    // show.
    canvas.fillRadialGradient({64.0, 64.0}, 0.0, 64.0,
                              {{0.0, glm::dvec4(eng::srgb(0xFFE27A, 0.55f))},
                               {0.4, glm::dvec4(eng::srgb(0xFFC93C, 0.22f))},
                               {1.0, glm::dvec4(eng::srgb(0xFFC93C, 0.0f))}});
    return std::make_shared<const eng::Image>(canvas.image());
  }();
  return image;
}

Rozi::Rozi(bool lit) {
  node->addChild(bob);
  bob->setScale(1.3f);

  auto body = part(eng::makeSphere(0.24f, 28), Clay::mat(0xFFC93C, 0.35f, 0.4f, 0.75f), glm::vec3(0.0f));
  body->castsShadow = false;
  bob->addChild(body);

  halo = glow();
  bob->addChild(halo);

  // The features sit on a billboard of their own, so the face keeps to the camera whichever way
  // node turns.
  face->billboard = true;
  bob->addChild(face);

  const auto ink = Clay::mat(0x2B1A3D, 0.3f, 0.2f, 0.0f);
  for (float x : {-0.085f, 0.085f}) {
    auto eye = part(eng::makeSphere(0.045f, 12), ink, {x, 0.035f, 0.215f});
    eye->setScale({1.0f, 1.35f, 0.6f});
    face->addChild(eye);
    face->addChild(part(eng::makeSphere(0.015f, 8), Clay::mat(0xFFFFFF, 0.2f, 1.0f, 1.0f), {x + 0.015f, 0.06f, 0.24f}));
    auto cheek = part(eng::makeSphere(0.04f, 10), Clay::mat(0xFF8FAB, 0.5f, 1.0f, 0.3f), {x * 1.75f, -0.04f, 0.2f});
    cheek->setScale({1.0f, 0.6f, 0.4f});
    face->addChild(cheek);
  }
  face->addChild(part(smile(), ink, {0.0f, -0.02f, 0.232f}));

  auto wingLook = Clay::mat(0xA8DCFF, 0.2f, 0.2f, 0.2f)->copy();
  wingLook->transparency = 0.55f;
  for (float side : {-1.0f, 1.0f}) {
    auto pivot = eng::Node::make();
    pivot->setPosition({0.12f * side, 0.12f, -0.08f});
    auto wing = part(eng::makeSphere(0.2f, 16), wingLook, {0.18f * side, 0.08f, 0.0f});
    wing->setScale({1.0f, 0.55f, 0.12f});
    pivot->addChild(wing);
    bob->addChild(pivot);
    // update relies on this order: wings[0] is the one at negative x. Each wing sits off its
    // pivot, so turning the pivot swings it.
    wings.push_back(pivot);
  }

  auto antenna = part(eng::makeCylinder(0.012f, 0.16f, 8), ink, {0.0f, 0.29f, 0.0f});
  antenna->setEulerAngles({0.0f, 0.0f, 0.25f});
  bob->addChild(antenna);
  bob->addChild(part(eng::makeSphere(0.035f, 10), Clay::mat(0xFF8FAB, 0.4f, 1.0f, 0.8f), {-0.02f, 0.37f, 0.0f}));

  light->color = glm::vec3(eng::srgb(0xFFD98A));
  light->intensity = 120.0f;
  light->attenuationStartDistance = 0.0f;
  light->attenuationEndDistance = 4.0f;
  light->castsShadow = false;
  if (lit) bob->light = light;
}

glm::vec3 Rozi::target(const Player& player, const CameraRig& cam) const {
  const glm::vec3 feet = player.pos;
  switch (mode.kind) {
    case Mode::Kind::guide: return mode.p + glm::vec3(0.0f, 1.4f, 0.0f);
    case Mode::Kind::stay: return mode.p;
    case Mode::Kind::carry: return feet + glm::vec3(0.0f, 0.42f + 0.95f, 0.0f);
    case Mode::Kind::follow: break;
  }
  const float y = cam.yaw;
  // At yaw 0 this is 0.95 along x and 1.77 above the feet; the offset turns with the camera, so
  // she keeps to the same side of the view.
  glm::vec3 at = feet + glm::vec3(0.0f, 0.42f, 0.0f) + glm::vec3(0.95f * std::cos(y), 1.35f, -0.95f * std::sin(y));
  if (ahead) {
    const float dx = ahead->x - feet.x;
    const float dz = ahead->z - feet.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // Nearer than 0.5 she does not lean towards the point, which also keeps a d of 0 out of the
    // division.
    if (d > 0.5f) at += 1.3f * glm::vec3(dx / d, 0.0f, dz / d);
  }
  return at;
}

void Rozi::update(float dt, const Player& player, const CameraRig& cam, float talk, Bits& bits) {
  t += dt;
  const glm::vec3 goal = target(player, cam);
  float k = 4.0f, v = 30.0f;
  switch (mode.kind) {
    case Mode::Kind::guide:
      k = 2.5f;
      v = 9.0f;
      break;
    case Mode::Kind::stay: k = 3.0f; break;
    case Mode::Kind::carry: k = 30.0f; break;
    case Mode::Kind::follow: break;
  }
  if (!placed) {
    // The first update puts her straight at the goal instead of flying her in from the origin; the
    // step is then zero, so no trail is left.
    pos = goal;
    node->setPosition(pos);
    placed = true;
  }

  glm::vec3 step = (goal - pos) * math::ease(k, dt);
  const float length = glm::length(step);
  // Shortens the step but keeps its direction: guiding at 9 per second with a dt of 0.02, she
  // moves at most 0.18.
  if (length > v * dt) step *= v * dt / length;
  const float s = glm::length(step) / std::max(dt, 0.0001f);
  pos += step;

  node->setPosition(pos +
                    glm::vec3(0.06f * std::sin(1.7f * t), 0.12f * std::sin(2.6f * t), 0.06f * std::cos(1.3f * t)));

  const float f = std::sin(t * (s > 2.0f ? 34.0f : 22.0f));
  wings[0]->setEulerAngles({0.0f, 0.3f, 0.55f * f});
  wings[1]->setEulerAngles({0.0f, -0.3f, -0.55f * f});

  bob->setScale((1.0f + 0.18f * talk + 0.03f * std::sin(3.0f * t)) * 1.3f);
  // The halo is a child of bob, so its own swelling multiplies with the one set on bob just above.
  halo->setScale(0.85f + 0.5f * talk + 0.05f * std::sin(5.0f * t));
  light->intensity = 120.0f + 200.0f * talk;

  if (s > 0.5f && std::hypot(step.x, step.z) > 0.0001f) {
    const float yaw = node->eulerAngles().y;
    // Takes the shorter way round: from yaw 3.0 to a heading of -3.0, the raw -6.0 wraps to about
    // 0.28.
    const float turn = math::wrapPi(std::atan2(step.x, step.z) - yaw);
    node->setEulerY(yaw + turn * math::ease(6.0f, dt));
  }

  // Runs down even while she is slow, so once it has expired the next burst of speed leaves a
  // sparkle at once.
  trailT -= dt;
  if (s > 3.0f && trailT <= 0.0f) {
    trailT = 0.07f;
    bits.burst(pos, 0xFFE9A0, false, 2.0f, 1, 0.3f, 0.2f, 0.07f, 0.6f, -0.5f, false);
  }
}
