/*
 * Builds the headgear, one of eleven kinds or none. Pieces hang either from the antenna node, and
 * so move with it, or straight from the head. Those made through part() are entered in `parts`
 * under the part that colours them, while those made through the local helper keep the material
 * given here. Both take positions in unscaled units and apply s themselves, but piece::bare and
 * the geometry makers need lengths already multiplied.
 */
#include "base/Clay.h"
#include "doll/Doll.h"
#include "doll/Piece.h"
#include "engine/scene/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Top = DollLook::Top;
using Part = DollLook::Part;

void Doll::buildTop(const DollLook& look, float s, glm::vec3 hh, float k) {
  const float hx = hh.x, hy = hh.y, hz = hh.z;
  const float pi = std::numbers::pi_v<float>;
  const std::optional<glm::vec3> none;
  // Placed and attached before the switch, so the antenna node is on the head even when the style
  // hangs nothing from it.
  antenna->setPosition(glm::vec3(0.0f, 0.92f * hy, 0.0f) * s);
  head->addChild(antenna);

  // Mind the argument order: here the rotation comes before the scale, while part() and piece::add
  // take the scale first.
  auto put = [&](const std::shared_ptr<eng::Node>& parent, std::shared_ptr<eng::Geometry> geometry,
                 std::shared_ptr<eng::Material> material, glm::vec3 pos, std::optional<glm::vec3> euler = std::nullopt,
                 std::optional<glm::vec3> scale = std::nullopt) {
    return piece::add(parent, std::move(geometry), std::move(material), pos * s, scale, euler);
  };
  const float sides[] = {-1.0f, 1.0f};

  switch (look.top) {
    case Top::antena:
      put(antenna, piece::capsule(0.028f * s, 0.26f * s), Clay::mat(look.color(Part::cabeza), 0.62f, 0.8f, 0.0f),
          {0.0f, 0.11f, 0.0f});
      part(Part::detalle, piece::sphere(0.075f * s, 20), {0.0f, 0.25f, 0.0f}, none, none, antenna);
      break;
    case Top::nada: break;
    case Top::gorro: {
      // The hat has its own tilted node, so cone, dots and pompom are placed as if upright and
      // lean together.
      auto hat = piece::bare(head, glm::vec3(0.04f, hy + 0.14f * k, 0.0f) * s, glm::vec3(0.0f, 0.0f, -0.18f));
      part(Part::detalle, piece::cone(0.01f * s, 0.2f * k * s, 0.42f * k * s, 32), {0.0f, 0.0f, 0.0f}, none, none, hat);
      auto dot = Clay::mat(0xFFFFFF, 0.5f, 0.3f, 0.0f);
      for (int i = 0; i < 5; ++i) {
        const float a = 1.25f * static_cast<float>(i);
        const float y = 0.1f * static_cast<float>(i % 3) - 0.12f;
        // Radius of the cone at height y, which puts the dots on its surface: 0.2 at the base (y =
        // -0.21), shrinking by 0.45 per unit of height. For i = 2, y is 0.08 and r is 0.0695. The
        // three constants follow from the cone's size above and must change with it.
        const float r = 0.2f - 0.45f * (y + 0.21f);
        put(hat, piece::sphere(0.028f * k * s, 10), dot, glm::vec3(r * std::cos(a), y, r * std::sin(a)) * k, none,
            glm::vec3(1.0f, 1.0f, 0.5f));
      }
      put(hat, piece::sphere(0.07f * k * s, 16), Clay::mat(0xFFFFFF, 0.7f, 1.2f, 0.0f), {0.0f, 0.23f * k, 0.0f});
      break;
    }
    case Top::corona: {
      auto gold = Clay::mat(0xFFC12E, 0.3f, 0.4f, 0.25f);
      auto gloss = Clay::mat(look.color(Part::detalle), 0.45f, 0.6f, 0.0f);
      auto ice = Clay::mat(0x4CC9F0, 0.3f, 0.2f, 0.0f);
      put(head, piece::tube(0.19f * k * s, 0.22f * k * s, 0.12f * k * s, 36), gold, {0.0f, hy - 0.02f, 0.0f});
      auto spike = piece::cone(0.0f, 0.05f * k * s, 0.13f * k * s, 12);
      auto gemGloss = piece::sphere(0.022f * k * s, 8);
      // The second gem colour gets its own copy, so neither geometry is used with two materials;
      // the loop pairs them by even and odd i.
      auto gemIce = gemGloss->copy();
      for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * pi / 3.0f;
        // 0.205 is the middle of the band's wall (0.19 to 0.22), so the spikes stand on the rim.
        // The gems at 0.222 sit on its outer face.
        put(head, spike, gold, {0.205f * k * std::cos(a), hy + 0.1f * k - 0.02f, 0.205f * k * std::sin(a)});
        put(head, i % 2 == 0 ? gemGloss : gemIce, i % 2 == 0 ? gloss : ice,
            {0.222f * k * std::cos(a), hy - 0.02f, 0.222f * k * std::sin(a)});
      }
      break;
    }
    case Top::cuernos: {
      auto horn = Clay::mat(0xF5E6CC, 0.5f, 0.8f, 0.0f);
      auto cone = piece::cone(0.0f, 0.075f * k * s, 0.28f * k * s, 16);
      // The sign of side makes both horns lean outward, by about 29 degrees.
      for (float side : sides)
        put(head, cone, horn, {side * 0.55f * hx, 0.85f * hy, 0.02f}, glm::vec3(0.0f, 0.0f, -side * 0.5f));
      break;
    }
    case Top::gato: {
      auto pink = Clay::mat(0xFF8FA3, 0.6f, 0.5f, 0.0f);
      for (float side : sides) {
        const glm::vec3 tilt(0.0f, 0.0f, -side * 0.35f);
        // The outer ear is entered as head clay, so it belongs to the head's colour. The pink cone
        // is smaller, shares the tilt and is moved forward to show only in front.
        part(Part::cabeza, piece::cone(0.0f, 0.11f * k * s, 0.24f * k * s, 16), {side * 0.6f * hx, 0.78f * hy, 0.0f},
             none, tilt, head);
        put(head, piece::cone(0.0f, 0.065f * k * s, 0.15f * k * s, 12), pink,
            {side * (0.6f * hx + 0.01f), 0.78f * hy - 0.02f, 0.05f * k}, tilt);
      }
      break;
    }
    case Top::conejo: {
      auto pink = Clay::mat(0xFF8FA3, 0.6f, 0.5f, 0.0f);
      for (float side : sides) {
        const glm::vec3 tilt(0.0f, 0.0f, -side * 0.18f);
        // Centred 0.24k up and 0.52k long, the ear reaches just below the antenna's origin, so it
        // stays rooted in the head when that node swings.
        part(Part::cabeza, piece::capsule(0.065f * k * s, 0.52f * k * s), {side * 0.12f * k, 0.24f * k, 0.0f},
             glm::vec3(1.0f, 1.0f, 0.6f), tilt, antenna);
        put(antenna, piece::capsule(0.035f * k * s, 0.38f * k * s), pink, {side * 0.12f * k, 0.24f * k, 0.03f * k},
            tilt, glm::vec3(1.0f, 1.0f, 0.5f));
      }
      break;
    }
    case Top::helice: {
      put(head, piece::sphere(0.17f * k * s, 24), Clay::mat(look.color(Part::detalle), 0.45f, 0.6f, 0.0f),
          {0.0f, hy - 0.03f, 0.0f}, none, glm::vec3(1.0f, 0.5f, 1.0f));
      put(head, piece::cylinder(0.016f * s, 0.14f * s, 8), Clay::mat(0xFFFFFF, 0.62f, 1.0f, 0.0f),
          {0.0f, hy + 0.09f, 0.0f});
      // The hub is the node that turns, placed at the mast's top: centre hy + 0.09 plus half of
      // 0.14. Mast and cap hang from the head and stay still.
      spinner = piece::bare(head, glm::vec3(0.0f, hy + 0.16f, 0.0f) * s);
      auto blade = piece::box(glm::vec3(0.36f * k, 0.016f, 0.075f) * s, 0.007f * s);
      put(spinner, blade, Clay::mat(0xFFD23F, 0.45f, 1.0f, 0.0f), {0.0f, 0.0f, 0.0f}, glm::vec3(0.18f, 0.0f, 0.0f));
      put(spinner, blade->copy(), Clay::mat(0x3A86FF, 0.45f, 1.0f, 0.0f), {0.0f, 0.0f, 0.0f},
          glm::vec3(0.18f, pi / 2.0f, 0.0f));
      put(spinner, piece::sphere(0.03f * s, 10), Clay::mat(0xFF3D5A, 0.62f, 1.0f, 0.0f), {0.0f, 0.0f, 0.0f});
      break;
    }
    case Top::cresta: {
      const float heights[] = {0.16f, 0.19f, 0.22f, 0.19f, 0.16f};
      for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        const float z = (fi - 2.0f) * 0.1f * k;
        // Follows the head's elliptical outline from back to front: with hz = 0.4 and z = 0.2 the
        // height is 0.866 * hy before the offsets. The floor of 0.1 keeps the root real if a spike
        // lies beyond hz.
        const float y = hy * std::sqrt(std::max(1.0f - (z / hz) * (z / hz), 0.1f)) + 0.07f * k - 0.04f;
        // Spikes lean backward, most at the rear (-0.25) and least at the front (-0.05).
        part(Part::detalle, piece::cone(0.0f, 0.06f * k * s, heights[i] * k * s, 12), {0.0f, y, z}, none,
             glm::vec3(-0.25f + 0.05f * fi, 0.0f, 0.0f), head);
      }
      break;
    }
    case Top::galera: {
      auto black = Clay::mat(0x1B1B2F, 0.4f, 0.3f, 0.0f);
      put(head, piece::cylinder(0.27f * k * s, 0.03f * s, 40), black, {0.0f, hy - 0.03f, 0.0f});
      put(head, piece::cylinder(0.175f * k * s, 0.32f * k * s, 40), black, {0.0f, hy + 0.15f * k, 0.0f});
      // The ribbon is a little wider than the crown, 0.18k against 0.175k; at an equal or smaller
      // radius it would not show clearly.
      part(Part::detalle, piece::cylinder(0.18f * k * s, 0.06f * k * s, 40), {0.0f, hy + 0.04f * k, 0.0f}, none, none,
           head);
      break;
    }
    case Top::mono: {
      auto loop = piece::cone(0.012f * s, 0.09f * k * s, 0.17f * k * s, 16);
      for (float side : sides)
        part(Part::detalle, loop, {side * 0.09f * k, 0.08f * k, 0.0f}, none, glm::vec3(0.0f, 0.0f, -side * pi / 2.0f),
             antenna);
      // The knot hides the join: each loop, 0.17k long and centred 0.09k out, ends 0.005k from the
      // middle.
      part(Part::detalle, piece::sphere(0.045f * k * s, 12), {0.0f, 0.08f * k, 0.01f}, none, none, antenna);
      break;
    }
    case Top::flor: {
      put(antenna, piece::capsule(0.02f * s, 0.22f * s), Clay::mat(0x3FA34D, 0.62f, 1.0f, 0.0f), {0.0f, 0.1f, 0.0f});
      auto petal = piece::sphere(0.055f * s, 12);
      for (int i = 0; i < 5; ++i) {
        const float b = static_cast<float>(i) * 2.0f * pi / 5.0f;
        // Five petals stand 72 degrees apart in an upright ring facing forward, around the same
        // height 0.24 as the flower's heart. Sizes here leave out k, so the flower does not grow
        // with the head.
        part(Part::detalle, petal, {0.075f * std::cos(b), 0.24f + 0.075f * std::sin(b), 0.0f},
             glm::vec3(1.0f, 1.0f, 0.45f), none, antenna);
      }
      put(antenna, piece::sphere(0.042f * s, 12), Clay::mat(0xFFD23F, 0.5f, 1.0f, 0.0f), {0.0f, 0.24f, 0.02f});
      break;
    }
  }
}
