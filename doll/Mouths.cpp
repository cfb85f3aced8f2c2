/*
 * Builds the mouth chosen in the look out of small meshes hung on the head node. buildMouth first
 * takes the mouth's height from hh.y and asks faceZ for the depth there, and the switch then adds
 * the pieces of one mouth. The local put multiplies positions by s but leaves mesh sizes alone, so
 * sizes must already carry s when they reach it. The trunk's beads go through part instead, with a
 * body part in place of a material.
 */
#include "base/Clay.h"
#include "doll/Doll.h"
#include "doll/Piece.h"

#include <numbers>

using Mouth = DollLook::Mouth;

namespace {

constexpr double degrees = std::numbers::pi / 180.0;

// A crescent of width w (u = w·k·s): lower edge down to -0.1u, upper edge -0.05u at the middle.
std::shared_ptr<eng::Geometry> smileShape(float w, float k, float s) {
  const double u = static_cast<double>(w * k * s);
  eng::Path2D outline;
  outline.addArc({0.0, 0.0}, 0.1 * u, 200.0 * degrees, 340.0 * degrees, false);
  // Runs back from 340 to 200 degrees, so that the two edges form one loop that does not cross
  // itself.
  outline.addArc({0.0, 0.035 * u}, 0.085 * u, 340.0 * degrees, 200.0 * degrees, true);
  outline.close();
  // Depth and chamfer follow s alone: a larger w or k widens the smile without thickening it.
  return piece::extruded(outline, 0.04f * s, 0.012f * s);
}

}  // namespace

void Doll::buildMouth(const DollLook& look, float s, glm::vec3 hh, float k) {
  const float my = -0.26f * hh.y;
  const float fz = faceZ(0.0f, my);
  const float pi = std::numbers::pi_v<float>;

  auto mouthInk = Clay::mat(0x7A1F2B, 0.5f, 0.3f, 0.0f);
  auto put = [&](std::shared_ptr<eng::Geometry> geometry, std::shared_ptr<eng::Material> material, glm::vec3 pos,
                 std::optional<glm::vec3> scale = std::nullopt, std::optional<glm::vec3> euler = std::nullopt) {
    return piece::add(head, std::move(geometry), std::move(material), pos * s, scale, euler);
  };
  auto smile = [&](float w) {
    put(smileShape(w, k, s), mouthInk, {0.0f, my, fz - 0.006f}, std::nullopt, glm::vec3(0.3f, 0.0f, 0.0f));
  };

  // There is no default: a value without a case adds nothing to the head.
  switch (look.mouth) {
    case Mouth::sonrisa: smile(1.0f); break;
    case Mouth::dientes:
      smile(1.45f);
      // At width 1.45 the smile's middle spans 0.0725k to 0.145k below my; the teeth, before their
      // tilt, span 0.065k to 0.105k and so cover its upper edge.
      put(piece::box(glm::vec3(0.16f, 0.04f, 0.03f) * k * s, 0.012f * k * s), Clay::mat(0xFFFFFF, 0.35f, 0.2f, 0.0f),
          {0.0f, my - 0.085f * k, fz + 0.01f}, std::nullopt, glm::vec3(0.3f, 0.0f, 0.0f));
      break;
    case Mouth::lengua:
      smile(1.0f);
      put(piece::sphere(0.055f * k * s, 16), Clay::mat(0xFF6B8A, 0.5f, 0.4f, 0.0f), {0.01f, my - 0.115f * k, fz},
          glm::vec3(1.0f, 0.7f, 1.1f), glm::vec3(0.4f, 0.0f, 0.0f));
      break;
    case Mouth::pico: {
      const float y = my + 0.04f * k;
      // The top radius is 0, and the quarter turn about x points that tip forward.
      put(piece::cone(0.0f, 0.085f * k * s, 0.22f * k * s, 20), Clay::mat(0xFFA62B, 0.5f, 0.5f, 0.0f),
          {0.0f, y, faceZ(0.0f, y) + 0.07f * k}, std::nullopt, glm::vec3(pi / 2.0f, 0.0f, 0.0f));
      break;
    }
    case Mouth::pato:
      put(piece::sphere(0.12f * k * s, 20), Clay::mat(0xFFA62B, 0.5f, 0.5f, 0.0f),
          {0.0f, my + 0.02f * k, fz + 0.02f * k}, glm::vec3(1.3f, 0.34f, 1.15f));
      put(piece::sphere(0.1f * k * s, 20), Clay::mat(0xF08A1C, 0.5f, 0.5f, 0.0f), {0.0f, my - 0.035f * k, fz},
          glm::vec3(1.25f, 0.3f, 1.05f));
      break;
    case Mouth::bigote: {
      smile(0.8f);
      auto brown = Clay::mat(0x5A3A22, 0.7f, 1.0f, 0.0f);
      for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.075f * k;
        // The sign of side flips both offset and tilt, which makes the halves mirror images.
        put(piece::capsule(0.032f * k * s, 0.17f * k * s), brown, {x, my + 0.045f * k, faceZ(x, my) + 0.01f},
            std::nullopt, glm::vec3(0.0f, 0.0f, -side * 1.2f));
      }
      break;
    }
    case Mouth::sorpresa:
      put(piece::cylinder(0.05f * k * s, 0.02f * s, 40), mouthInk, {0.0f, my - 0.03f * k, fz - 0.004f}, std::nullopt,
          glm::vec3(pi / 2.0f + 0.3f, 0.0f, 0.0f));
      // The ring's pipe reaches from 0.032k to 0.072k, so it hides the disc's rim at 0.05k.
      put(piece::torus(0.052f * k * s, 0.02f * k * s), Clay::mat(0xFF8FA3, 0.5f, 0.4f, 0.0f),
          {0.0f, my - 0.03f * k, fz + 0.004f}, std::nullopt, glm::vec3(pi / 2.0f + 0.3f, 0.0f, 0.0f));
      break;
    case Mouth::colmillos: {
      smile(1.2f);
      auto tooth = Clay::mat(0xFFFFFF, 0.35f, 0.2f, 0.0f);
      // Both fangs use this one geometry, and put sets its material each time, so they must share
      // the material too.
      auto fang = piece::cone(0.0f, 0.024f * k * s, 0.08f * k * s, 10);
      for (float side : {-1.0f, 1.0f})
        put(fang, tooth, {side * 0.05f * k, my - 0.075f * k, fz + 0.008f}, std::nullopt, glm::vec3(pi, 0.0f, 0.0f));
      break;
    }
    case Mouth::payaso: {
      smile(1.0f);
      const float y = -0.05f * hh.y;
      put(piece::sphere(0.075f * k * s, 20), Clay::mat(0xFF2D3D, 0.35f, 0.3f, 0.15f),
          {0.0f, y, faceZ(0.0f, y) + 0.035f});
      break;
    }
    case Mouth::trompa: {
      smile(0.7f);
      const float ty = -0.06f * hh.y;
      const float tz = faceZ(0.0f, ty);
      struct Bead {
        float r;
        glm::vec3 at;
      };
      // Neighbouring beads must overlap to read as one trunk: the first two centres lie about
      // 0.099k apart, less than their radii together, 0.155k.
      const Bead trunk[] = {{0.085f, {0.0f, ty, tz + 0.03f * k}},
                            {0.07f, {0.0f, ty - 0.07f * k, tz + 0.1f * k}},
                            {0.058f, {0.0f, ty - 0.15f * k, tz + 0.14f * k}},
                            {0.048f, {0.0f, ty - 0.22f * k, tz + 0.13f * k}}};
      for (const Bead& bead : trunk)
        part(DollLook::Part::cabeza, piece::sphere(bead.r * k * s, 18), bead.at, std::nullopt, std::nullopt, head);
      break;
    }
  }
}
