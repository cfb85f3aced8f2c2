/*
 * Builds a doll from its look as a tree of nodes, then moves its extras frame by frame. Under
 * root, squash carries the legs and the torso, and the head, the arms and the back piece hang from
 * the torso and follow it. The constructor measures the body and head first, because the builders
 * place their pieces by those sizes. Pieces made through part are also filed by look part, with
 * their stretch. Later, hold changes what the right hand carries, and animateExtras turns the
 * extras this look has.
 */
#include "doll/Doll.h"

#include "doll/Arsenal.h"
#include "base/Clay.h"
#include "base/Math.h"
#include "doll/Piece.h"

#include <algorithm>
#include <cmath>

using Part = DollLook::Part;
using NodePtr = std::shared_ptr<eng::Node>;

namespace {

constexpr float partRough = 0.62f;
constexpr float partBump = 0.8f;

}  // namespace

// The arm joint, the half extents and the centre height, before scaling. The extents follow what
// buildTorso draws: redondo's 0.34 sphere stretched by 0.95 in y gives 0.323. Change both
// together, since the head, hips and back piece are placed by them.
Doll::BodyRow Doll::bodyRow(DollLook::BodyShape body) {
  switch (body) {
    case DollLook::BodyShape::redondo: return {{0.31f, 0.36f}, {0.34f, 0.323f, 0.306f}, 0.2f};
    case DollLook::BodyShape::alto: return {{0.245f, 0.52f}, {0.265f, 0.442f, 0.265f}, 0.3f};
    case DollLook::BodyShape::cuadrado: return {{0.33f, 0.36f}, {0.31f, 0.3f, 0.26f}, 0.22f};
    case DollLook::BodyShape::gordito: return {{0.42f, 0.32f}, {0.44f, 0.34f, 0.39f}, 0.2f};
    case DollLook::BodyShape::cono: return {{0.25f, 0.42f}, {0.3f, 0.31f, 0.3f}, 0.25f};
  }
  return {{0.31f, 0.36f}, {0.34f, 0.323f, 0.306f}, 0.2f};
}

glm::vec3 Doll::headHalf(DollLook::HeadShape head) {
  switch (head) {
    case DollLook::HeadShape::redonda: return {0.38f, 0.38f, 0.38f};
    case DollLook::HeadShape::cuadrada: return {0.36f, 0.34f, 0.33f};
    case DollLook::HeadShape::alargada: return {0.327f, 0.456f, 0.342f};
    case DollLook::HeadShape::ancha: return {0.475f, 0.323f, 0.38f};
    case DollLook::HeadShape::cabezona: return {0.46f, 0.46f, 0.46f};
  }
  return {0.38f, 0.38f, 0.38f};
}

// The depth of the head's front at a point of the face. A box head is flat, so the answer is just
// in front of it; the others solve the ellipsoid's equation for z. The 0.05 floor keeps the root
// real for points outside the outline, which get about 0.22 of the head's depth.
float Doll::faceZ(float x, float y) const {
  if (boxHead_) return hh_.z + 0.004f;
  float u = x / hh_.x;
  float v = y / hh_.y;
  return std::sqrt(std::max(1.0f - u * u - v * v, 0.05f)) * hh_.z;
}

NodePtr Doll::part(Part which, std::shared_ptr<eng::Geometry> geometry, glm::vec3 pos, std::optional<glm::vec3> scale,
                   std::optional<glm::vec3> euler, const NodePtr& parent) {
  // this->scale is the doll's size; the bare name is the parameter, this piece's own stretch.
  auto node = piece::add(parent, std::move(geometry), Clay::mat(look.color(which), partRough, partBump, 0.0f),
                         pos * this->scale, scale, euler);
  // A piece without a stretch is filed with ones, so each entry has a usable scale.
  parts[which].push_back({node, scale.value_or(glm::vec3(1.0f))});
  return node;
}

Doll::Doll(const DollLook& look_, float scale_)
    : root(eng::Node::make()),
      squash(eng::Node::make()),
      torso(eng::Node::make()),
      head(eng::Node::make()),
      eyes(eng::Node::make()),
      armL(eng::Node::make()),
      armR(eng::Node::make()),
      legL(eng::Node::make()),
      legR(eng::Node::make()),
      antenna(eng::Node::make()),
      gripR(eng::Node::make()),
      look(look_),
      scale(scale_),
      held(eng::Node::make()) {
  const float s = scale;
  root->addChild(squash);

  const BodyRow body = bodyRow(look.body);
  hh_ = headHalf(look.head);
  boxHead_ = look.head == DollLook::HeadShape::cuadrada;
  const float k = featureSize(hh_);
  // Wider bodies set the legs further apart, within limits: alto's 0.125 is raised to 0.13, while
  // gordito's 0.207 stays.
  const float hip = std::clamp(0.47f * body.half.x, 0.13f, 0.21f);

  buildLeg(legR, -hip, Part::piernaD, Part::pieD);
  buildLeg(legL, hip, Part::piernaI, Part::pieI);

  torso->setPosition(glm::vec3(0.0f, 0.34f, 0.0f) * s);
  squash->addChild(torso);
  buildTorso(body);

  // Raising the centre by only 0.52 of the head's half height sinks the rest into the body, so no
  // gap shows at the neck.
  head->setPosition(glm::vec3(0.0f, body.cy + body.half.y + 0.52f * hh_.y, 0.0f) * s);
  torso->addChild(head);
  buildHead();

  buildEyes(look, s, hh_, k);
  buildMouth(look, s, hh_, k);
  if (look.eyes != DollLook::Eyes::lentes && look.eyes != DollLook::Eyes::visor) buildCheeks(hh_, k);
  buildTop(look, s, hh_, k);

  buildArm(body, -1.0f);
  buildArm(body, 1.0f);

  buildBack(look, s, body);
}

// The node sits at the hip and its pieces hang below it, so turning the node swings the leg from
// the hip.
void Doll::buildLeg(const NodePtr& leg, float x, Part legPart, Part footPart) {
  const float s = scale;
  leg->setPosition(glm::vec3(x, 0.34f, 0.0f) * s);
  squash->addChild(leg);
  part(legPart, piece::capsule(0.11f * s, 0.34f * s), {0.0f, -0.13f, 0.0f}, std::nullopt, std::nullopt, leg);
  part(footPart, piece::sphere(0.14f * s, 24), {0.0f, -0.27f, 0.05f}, glm::vec3(1.0f, 0.62f, 1.35f), std::nullopt, leg);
}

void Doll::buildTorso(const BodyRow& row) {
  const float s = scale;
  const glm::vec3 at(0.0f, row.cy, 0.0f);
  switch (look.body) {
    case DollLook::BodyShape::redondo:
      part(Part::cuerpo, piece::sphere(0.34f * s, 40), at, glm::vec3(1.0f, 0.95f, 0.9f), std::nullopt, torso);
      break;
    case DollLook::BodyShape::alto:
      part(Part::cuerpo, piece::sphere(0.34f * s, 40), at, glm::vec3(0.78f, 1.3f, 0.78f), std::nullopt, torso);
      break;
    case DollLook::BodyShape::cuadrado:
      part(Part::cuerpo, piece::box(glm::vec3(0.62f, 0.6f, 0.52f) * s, 0.14f * s), at, std::nullopt, std::nullopt,
           torso);
      break;
    case DollLook::BodyShape::gordito:
      part(Part::cuerpo, piece::sphere(0.34f * s, 40), at, glm::vec3(1.3f, 1.0f, 1.15f), std::nullopt, torso);
      break;
    case DollLook::BodyShape::cono:
      part(Part::cuerpo, piece::cone(0.15f * s, 0.4f * s, 0.62f * s, 40), at, std::nullopt, std::nullopt, torso);
      // Rounds off the cone's flat top, which has the same 0.15 radius and lies 0.31 above the
      // centre. It is filed as cuerpo too, like the cone.
      part(Part::cuerpo, piece::sphere(0.15f * s, 24), {0.0f, row.cy + 0.3f, 0.0f}, glm::vec3(1.0f, 0.5f, 1.0f),
           std::nullopt, torso);
      break;
  }
}

void Doll::buildHead() {
  const float s = scale;
  const glm::vec3 at(0.0f);
  switch (look.head) {
    case DollLook::HeadShape::redonda:
      part(Part::cabeza, piece::sphere(0.38f * s, 48), at, std::nullopt, std::nullopt, head);
      break;
    case DollLook::HeadShape::cuadrada:
      part(Part::cabeza, piece::box(glm::vec3(0.72f, 0.68f, 0.66f) * s, 0.18f * s), at, std::nullopt, std::nullopt,
           head);
      break;
    case DollLook::HeadShape::alargada:
      part(Part::cabeza, piece::sphere(0.38f * s, 48), at, glm::vec3(0.86f, 1.2f, 0.9f), std::nullopt, head);
      break;
    case DollLook::HeadShape::ancha:
      part(Part::cabeza, piece::sphere(0.38f * s, 48), at, glm::vec3(1.25f, 0.85f, 1.0f), std::nullopt, head);
      break;
    case DollLook::HeadShape::cabezona:
      part(Part::cabeza, piece::sphere(0.46f * s, 48), at, std::nullopt, std::nullopt, head);
      break;
  }
}

void Doll::buildCheeks(glm::vec3 hh, float k) {
  const float s = scale;
  auto blush = Clay::mat(0xFF8FA3, 0.6f, 0.5f, 0.0f);
  for (float side : {-1.0f, 1.0f}) {
    // On a rounded head these fractions always land at 0.76 of its depth: the root of 1 - 0.397 -
    // 0.026.
    const float x = side * 0.63f * hh.x;
    const float y = -0.16f * hh.y;
    piece::add(head, piece::sphere(0.065f * k * s, 16), blush, glm::vec3(x, y, faceZ(x, y) - 0.005f) * s,
               glm::vec3(1.0f, 0.7f, 0.45f));
  }
}

void Doll::buildArm(const BodyRow& row, float sign) {
  const float s = scale;
  // The R side is at -x, as with the legs.
  const bool right = sign < 0.0f;
  const NodePtr& arm = right ? armR : armL;
  const Part armPart = right ? Part::brazoD : Part::brazoI;
  const Part handPart = right ? Part::manoD : Part::manoI;

  arm->setPosition(glm::vec3(sign * row.arm.x, row.arm.y, 0.0f) * s);
  // The sign turns each arm's lower end outward, away from the body.
  arm->setEulerAngles({0.0f, 0.0f, sign * 0.3f});
  torso->addChild(arm);
  part(armPart, piece::capsule(0.085f * s, 0.3f * s), {0.0f, -0.12f, 0.0f}, std::nullopt, std::nullopt, arm);

  // The hand and the grip share this anchor at the arm's end, so a held weapon follows the arm.
  auto anchor = piece::bare(arm, glm::vec3(0.0f, -0.28f, 0.0f) * s);
  auto hand = buildHand(look.hands, right, look.color(handPart), s);
  anchor->addChild(hand);
  // Only children named "hand" count as the hand's part. The others are what hold hides, so the
  // names set in buildHand matter here.
  for (const auto& child : hand->children())
    if (child->name == "hand") parts[handPart].push_back({child, child->scale()});

  if (right) {
    toolR = hand;
    anchor->addChild(gripR);
    gripR->addChild(held);
  }
}

void Doll::hold(Weapon weapon) {
  // Asking again for the same weapon rebuilds nothing.
  if (weapon == heldWeapon) return;
  heldWeapon = weapon;
  held->removeAllChildren();
  const bool armed = weapon != Weapon::giro;
  if (armed) held->addChild(Arsenal::model(weapon, scale));
  // Whatever else the right hand was built with gives way to a weapon, and shows again once giro
  // is back.
  if (toolR)
    for (const auto& child : toolR->children())
      if (child->name != "hand") child->hidden = armed;
}

void Doll::animateExtras(float dt, float speed, bool air, bool hover) {
  t += dt;
  // Adds to the current angle, so a change between the two speeds never makes it jump.
  if (spinner) spinner->setEulerY(spinner->eulerAngles().y + dt * (air ? 34.0f : 9.0f));
  if (cape) {
    // The lean grows with speed up to 7.5: full speed in the air gives 0.9 + 0.35 = 1.25. The sway
    // grows with it, from 0.018 at rest on the ground to 0.093 there.
    float lean = 0.9f * std::clamp(speed / 7.5f, 0.0f, 1.0f) + (air ? 0.35f : 0.0f);
    float target = lean + 0.12f + 0.06f * (lean + 0.3f) * std::sin(9.0f * t);
    float x = cape->eulerAngles().x;
    // Easing towards the target keeps the cape from snapping when the doll lands or stops.
    cape->setEulerX(x + (target - x) * math::ease(8.0f, dt));
  }
  if (!wings.empty()) {
    // Hovering is tested first, so it wins when air is set as well.
    const float f = hover ? 26.0f : air ? 14.0f : 2.0f;
    const float a = hover ? 0.6f : air ? 0.35f : 0.06f;
    const float swing = a * std::sin(f * t);
    // Opposite turns about z make the two mirrored wings rise and fall together.
    for (std::size_t i = 0; i < wings.size(); ++i) wings[i]->setEulerAngles({0.0f, 0.0f, i == 0 ? -swing : swing});
  }
  if (tail) tail->setEulerY(0.45f * std::sin(t * (speed > 1.0f ? 12.0f : 4.0f)));
}
