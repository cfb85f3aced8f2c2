/*
 * Builds a single hand, in one of nine styles, under a fresh node centred on the origin, and
 * returns it for the caller to place and attach. It is static and reads no doll state: style,
 * side, colour and scale all come in as arguments. Positions are written in unscaled units and
 * multiplied by s in the helper, but geometry sizes must be multiplied where they are made.
 */
#include "base/Clay.h"
#include "doll/Doll.h"
#include "doll/Piece.h"

#include <numbers>

using Hands = DollLook::Hands;

namespace {

// A hand piece: the part Doll entered under the hand's colour; a weapon never hides it.
void named(const std::shared_ptr<eng::Node>& node) { node->name = "hand"; }

}  // namespace

std::shared_ptr<eng::Node> Doll::buildHand(Hands style, bool right, uint32_t color, float s) {
  const float pi = std::numbers::pi_v<float>;
  auto hand = eng::Node::make();
  auto clay = Clay::mat(color, 0.62f, 0.8f, 0.0f);
  auto metal = Clay::mat(0xB0B7C3, 0.35f, 0.4f, 0.0f);
  auto wood = Clay::mat(0x9C6B3A, 0.7f, 1.0f, 0.0f);
  auto put = [&](std::shared_ptr<eng::Geometry> geometry, std::shared_ptr<eng::Material> material, glm::vec3 pos,
                 std::optional<glm::vec3> euler = std::nullopt, std::optional<glm::vec3> scale = std::nullopt) {
    return piece::add(hand, std::move(geometry), std::move(material), pos * s, scale, euler);
  };
  auto plain = [&] { named(put(piece::sphere(0.11f * s, 20), clay, {0.0f, 0.0f, 0.0f})); };

  // These four styles put a tool in the right hand only; the left returns early as a plain ball,
  // so their cases below run for the right hand alone. A new tool style missing from this list
  // would appear in both hands.
  const bool toolHand =
      style == Hands::martillo || style == Hands::gancho || style == Hands::pincel || style == Hands::llave;
  if (toolHand && !right) {
    plain();
    return hand;
  }

  switch (style) {
    case Hands::manos: plain(); break;
    case Hands::guantes:
      named(put(piece::sphere(0.16f * s, 20), clay, {0.0f, 0.0f, 0.0f}, std::nullopt, glm::vec3(1.0f, 1.0f, 1.12f)));
      put(piece::torus(0.1f * s, 0.035f * s), Clay::mat(0xFFFFFF, 0.6f, 1.0f, 0.0f), {0.0f, 0.1f, 0.0f});
      break;
    case Hands::garras: {
      plain();
      auto claw = Clay::mat(0xF5E6CC, 0.5f, 1.0f, 0.0f);
      auto cone = piece::cone(0.0f, 0.025f * s, 0.11f * s, 10);
      // The cones are built tip up; 2.513274 radians, about 144 degrees around x, turns the tips
      // down and forward.
      for (float x : {-0.05f, 0.0f, 0.05f}) put(cone, claw, {x, -0.1f, 0.06f}, glm::vec3(2.513274f, 0.0f, 0.0f));
      break;
    }
    case Hands::pinzas: {
      auto half = piece::sphere(0.12f * s, 20);
      // The opposite tilts spread the lower ends of the two halves while their tops stay close,
      // like an open claw.
      for (float side : {-1.0f, 1.0f})
        named(put(half, clay, {side * 0.045f, -0.04f, 0.02f}, glm::vec3(0.0f, 0.0f, side * 0.4f),
                  glm::vec3(0.5f, 1.25f, 0.9f)));
      break;
    }
    case Hands::martillo:
      plain();
      // The quarter turn lays the handle along z, from -0.07 to 0.35. The head starts at 0.29, so
      // the handle's end is buried in it.
      put(piece::cylinder(0.03f * s, 0.42f * s, 12), wood, {0.0f, 0.0f, 0.14f}, glm::vec3(pi / 2.0f, 0.0f, 0.0f));
      put(piece::box(glm::vec3(0.14f, 0.3f, 0.14f) * s, 0.04f * s), Clay::mat(0xE63946, 0.5f, 1.0f, 0.0f),
          {0.0f, 0.0f, 0.36f});
      break;
    case Hands::gancho:
      // The one style without a piece named "hand": the cup and hook replace the ball altogether
      // and ignore the hand's colour.
      put(piece::cylinder(0.1f * s, 0.08f * s, 40), Clay::mat(0x5A3A22, 0.7f, 1.0f, 0.0f), {0.0f, 0.0f, 0.0f});
      put(piece::cylinder(0.022f * s, 0.14f * s, 10), metal, {0.0f, -0.1f, 0.0f});
      put(piece::torus(0.07f * s, 0.022f * s), metal, {0.0f, -0.2f, 0.06f}, glm::vec3(0.0f, pi / 2.0f, 0.0f));
      break;
    case Hands::pincel: {
      plain();
      put(piece::cylinder(0.025f * s, 0.36f * s, 10), wood, {0.0f, 0.0f, 0.12f}, glm::vec3(pi / 2.0f, 0.0f, 0.0f));
      // The paint colour is derived from the hand's, so it is the same on every build. The index
      // is a multiple of 3 from 0 to 18, inside the 24 entries: 0xFFD23F % 7 is 6, giving entry
      // 18.
      const uint32_t tip = DollLook::palette[3 * (color % 7)];
      put(piece::cone(0.0f, 0.05f * s, 0.14f * s, 14), Clay::mat(tip, 0.5f, 1.0f, 0.0f), {0.0f, 0.0f, 0.36f},
          glm::vec3(pi / 2.0f, 0.0f, 0.0f));
      break;
    }
    case Hands::llave:
      plain();
      put(piece::box(glm::vec3(0.06f, 0.03f, 0.36f) * s, 0.012f * s), metal, {0.0f, 0.0f, 0.16f});
      put(piece::torus(0.06f * s, 0.025f * s), metal, {0.0f, 0.0f, 0.36f});
      break;
    case Hands::robot: {
      // The palm is metal whatever colour was passed in, yet it is still named as the hand.
      named(put(piece::box(glm::vec3(0.17f, 0.13f, 0.17f) * s, 0.03f * s), metal, {0.0f, 0.0f, 0.0f}));
      auto finger = Clay::mat(0x3D405B, 0.4f, 1.0f, 0.0f);
      auto box = piece::box(glm::vec3(0.035f, 0.1f, 0.05f) * s, 0.012f * s);
      for (float x : {-0.045f, 0.045f}) put(box, finger, {x, -0.1f, 0.03f});
      break;
    }
  }
  return hand;
}
