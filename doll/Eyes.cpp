/*
 * Fills a doll's eye node with one of eleven eye styles and hangs that node on the head. Most
 * pieces pass through a local helper that looks up the depth of the face under them, so one set of
 * offsets fits heads of different shapes. Spacing follows the head's half-size hh, feature sizes
 * follow k, and s is multiplied in last, as lengths enter a geometry or a position. The eye and
 * head nodes must already exist when this runs.
 */
#include "base/Clay.h"
#include "base/Geo.h"
#include "doll/Doll.h"
#include "doll/Piece.h"

#include <algorithm>
#include <numbers>

using Eyes = DollLook::Eyes;

void Doll::buildEyes(const DollLook& look, float s, glm::vec3 hh, float k) {
  const float ex = 0.37f * hh.x;
  // Stalked eyes start near the crown, others just above mid-height: with hh.y = 0.4 the line lies
  // at 0.328 or 0.032.
  const float ey = (look.eyes == Eyes::saltones ? 0.82f : 0.08f) * hh.y;
  // The node keeps z = 0, the head's middle plane, so a depth from faceZ can be used as a local z
  // unchanged.
  eyes->setPosition({0.0f, s * ey, 0.0f});
  head->addChild(eyes);

  auto white = Clay::mat(0xFFFFFF, 0.3f, 0.25f, 0.0f);
  auto ink = Clay::mat(0x1B1B2F, 0.25f, 0.2f, 0.0f);
  auto glint = Clay::mat(0xFFFFFF, 0.2f, 0.0f, 1.2f);
  const float pi = std::numbers::pi_v<float>;

  // A piece on the face: (x, y) relative to the eye line, dz off the face surface under it.
  auto put = [&](std::shared_ptr<eng::Geometry> geometry, std::shared_ptr<eng::Material> material, float x, float y,
                 float dz, std::optional<glm::vec3> scale = std::nullopt,
                 std::optional<glm::vec3> euler = std::nullopt) {
    // faceZ measures from the head's centre, hence ey + y, while the position itself stays
    // relative to the eye node, which already carries ey.
    return piece::add(eyes, std::move(geometry), std::move(material), glm::vec3(x, y, faceZ(x, ey + y) + dz) * s, scale,
                      euler);
  };
  // White, pupil and glint get rising depth offsets (-0.035k, 0.015k, 0.04k) so that each shows in
  // front of the last. The glint's sideways shift is not multiplied by side, so both eyes catch
  // the light on the same side.
  auto standardEye = [&](float side) {
    put(piece::sphere(0.105f * k * s, 24), white, side * ex, 0.0f, -0.035f * k, glm::vec3(1.0f, 1.25f, 0.55f));
    put(piece::sphere(0.06f * k * s, 20), ink, side * 0.95f * ex, -0.015f * k, 0.015f * k, glm::vec3(1.0f, 1.2f, 0.5f));
    put(piece::sphere(0.02f * k * s, 10), glint, side * 0.95f * ex + 0.022f * k, 0.02f * k, 0.04f * k);
  };
  const float sides[] = {-1.0f, 1.0f};

  switch (look.eyes) {
    case Eyes::grandes:
      for (float side : sides) standardEye(side);
      break;
    case Eyes::chiquitos:
      for (float side : sides) {
        put(piece::sphere(0.055f * k * s, 16), ink, side * 0.9f * ex, 0.0f, -0.01f * k, glm::vec3(1.0f, 1.25f, 0.6f));
        put(piece::sphere(0.016f * k * s, 8), glint, side * 0.9f * ex + 0.015f * k, 0.02f * k, 0.02f * k);
      }
      break;
    case Eyes::dormilones: {
      // The lid takes the head's colour once, here. It is not made through part(), so it has no
      // entry in `parts`.
      auto lid = Clay::mat(look.color(DollLook::Part::cabeza), 0.62f, 0.8f, 0.0f);
      for (float side : sides) {
        put(piece::sphere(0.105f * k * s, 24), white, side * ex, 0.0f, -0.035f * k, glm::vec3(1.0f, 1.25f, 0.55f));
        put(piece::sphere(0.06f * k * s, 20), ink, side * 0.95f * ex, -0.035f * k, 0.0f, glm::vec3(1.0f, 1.2f, 0.5f));
        put(piece::sphere(0.02f * k * s, 10), glint, side * 0.95f * ex + 0.022f * k, 0.0f, 0.025f * k);
        // Slightly larger than the white (0.112 against 0.105) and raised, the lid covers the
        // upper eye; the pupil above is set lower than in a standard eye to stay in view.
        put(piece::sphere(0.112f * k * s, 24), lid, side * ex, 0.045f * k, -0.005f * k, glm::vec3(1.08f, 0.75f, 0.62f));
      }
      break;
    }
    case Eyes::enojados:
      for (float side : sides) {
        standardEye(side);
        // The turn is mirrored by side: at +x a positive angle lifts the outer end and drops the
        // inner one, which makes the frown.
        put(piece::box(glm::vec3(0.17f, 0.045f, 0.05f) * k * s, 0.02f * k * s), ink, side * ex, 0.16f * k, -0.005f,
            std::nullopt, glm::vec3(0.0f, 0.0f, side * 0.4f));
      }
      break;
    case Eyes::ciclope:
      put(piece::sphere(0.16f * k * s, 28), white, 0.0f, 0.0f, -0.05f * k, glm::vec3(1.0f, 1.2f, 0.55f));
      put(piece::sphere(0.09f * k * s, 20), ink, 0.0f, -0.02f * k, 0.02f * k, glm::vec3(1.0f, 1.15f, 0.5f));
      put(piece::sphere(0.03f * k * s, 10), glint, 0.035f * k, 0.03f * k, 0.06f * k);
      break;
    case Eyes::estrellas: {
      auto gold = Clay::mat(0xFFC12E, 0.35f, 0.3f, 0.4f);
      auto star = piece::extruded(Geo::starPath(5, 0.07f * k * s, 0.032f * k * s), 0.02f * s, 0.006f * s);
      for (float side : sides) {
        put(piece::sphere(0.105f * k * s, 24), white, side * ex, 0.0f, -0.035f * k, glm::vec3(1.0f, 1.25f, 0.55f));
        put(star, gold, side * 0.95f * ex, -0.01f * k, 0.03f * k);
      }
      break;
    }
    case Eyes::corazones: {
      auto red = Clay::mat(0xFF3D5A, 0.35f, 0.3f, 0.2f);
      auto heart = piece::extruded(Geo::heartPath(0.22f * k * s), 0.05f * s, 0.015f * s);
      for (float side : sides) {
        put(heart, red, side * ex, 0.0f, -0.005f);
        put(piece::sphere(0.018f * k * s, 8), glint, side * ex + 0.04f * k, 0.04f * k, 0.03f * k);
      }
      break;
    }
    case Eyes::anteojos: {
      auto frame = Clay::mat(0x3D405B, 0.35f, 0.3f, 0.0f);
      for (float side : sides) {
        standardEye(side);
        put(piece::torus(0.125f * k * s, 0.02f * k * s), frame, side * ex, 0.0f, 0.03f * k, std::nullopt,
            glm::vec3(pi / 2.0f, 0.0f, 0.0f));
      }
      // The bridge spans the gap between the rings: eye distance 2 * ex less two radii of 0.125k.
      // With k = 1, ex = 0.14 gives 0.03, while ex = 0.12 would give -0.01 and is held at 0.02.
      put(piece::cylinder(0.016f * k * s, std::max(2.0f * ex - 0.25f * k, 0.02f) * s, 10), frame, 0.0f, 0.015f * k,
          0.03f * k, std::nullopt, glm::vec3(0.0f, 0.0f, pi / 2.0f));
      break;
    }
    case Eyes::lentes: {
      auto lens = Clay::mat(0x1B1B2F, 0.12f, 0.1f, 0.0f);
      for (float side : sides) {
        put(piece::box(glm::vec3(0.21f, 0.15f, 0.045f) * k * s, 0.05f * k * s), lens, side * ex, 0.0f, 0.0f);
        put(piece::box(glm::vec3(0.06f, 0.02f, 0.01f) * k * s, 0.008f * k * s), glint, side * ex - 0.04f * k, 0.04f * k,
            0.025f * k, std::nullopt, glm::vec3(0.0f, 0.0f, 0.5f));
      }
      // Each lens is 0.21k wide but only 0.18k is taken off the eye distance, so the bar runs
      // 0.015k into both lenses and leaves no gap.
      put(piece::box(glm::vec3(2.0f * ex - 0.18f * k, 0.025f * k, 0.03f * k) * s, 0.01f * s), lens, 0.0f, 0.035f * k,
          0.0f);
      break;
    }
    case Eyes::visor:
      put(piece::capsule(0.07f * k * s, (2.0f * ex + 0.22f * k) * s), Clay::mat(0x4CC9F0, 0.15f, 0.1f, 0.9f), 0.0f,
          0.0f, -0.025f * k, std::nullopt, glm::vec3(0.0f, 0.0f, pi / 2.0f));
      break;
    case Eyes::saltones: {
      auto stalkClay = Clay::mat(look.color(DollLook::Part::cabeza), 0.62f, 0.8f, 0.0f);
      for (float side : sides) {
        const float x0 = side * 0.13f * k;
        // These pieces skip the helper because they stand above the face; their z is counted from
        // the head's middle plane. The stalk leans forward and outward, and the ball sits at 1.25
        // * x0 to meet its tip.
        piece::add(eyes, piece::capsule(0.032f * k * s, 0.3f * k * s), stalkClay,
                   glm::vec3(x0, 0.12f * k, 0.1f * k) * s, std::nullopt, glm::vec3(0.25f, 0.0f, -side * 0.25f));
        piece::add(eyes, piece::sphere(0.1f * k * s, 20), white, glm::vec3(1.25f * x0, 0.28f * k, 0.15f * k) * s);
        piece::add(eyes, piece::sphere(0.05f * k * s, 14), ink, glm::vec3(1.25f * x0, 0.28f * k, 0.24f * k) * s,
                   glm::vec3(1.0f, 1.0f, 0.5f));
        piece::add(eyes, piece::sphere(0.017f * k * s, 8), glint,
                   glm::vec3(1.25f * x0 + 0.02f * k, 0.3f * k, 0.265f * k) * s);
      }
      break;
    }
  }
}
