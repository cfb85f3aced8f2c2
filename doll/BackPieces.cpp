/*
 * Builds the one back piece the look asks for and hangs it on the torso, placed by the body's half
 * extents so that it suits each shape. The cape, the wings and the tail get a pivot node that the
 * doll keeps, and animateExtras turns those pivots later. The shell and the backpack hang straight
 * from the torso and do not move by themselves. Nothing built here is filed in parts, not even the
 * tail in the body's colour.
 */
#include "base/Clay.h"
#include "doll/Doll.h"
#include "doll/Piece.h"

#include <cmath>

using Back = DollLook::Back;

void Doll::buildBack(const DollLook& look, float s, const BodyRow& bm) {
  const float cy = bm.cy;
  const glm::vec3 half = bm.half;
  auto detail = Clay::mat(look.color(DollLook::Part::detalle), 0.55f, 0.7f, 0.0f);
  // Only pos is multiplied by s here: the geometry must come already sized, and scale is a plain
  // stretch. The turn comes before the stretch in this list, the reverse of piece::add.
  auto put = [&](const std::shared_ptr<eng::Node>& parent, std::shared_ptr<eng::Geometry> geometry,
                 std::shared_ptr<eng::Material> material, glm::vec3 pos, std::optional<glm::vec3> euler = std::nullopt,
                 std::optional<glm::vec3> scale = std::nullopt) {
    return piece::add(parent, std::move(geometry), std::move(material), pos * s, scale, euler);
  };

  switch (look.back) {
    case Back::nada: break;
    case Back::capa:
      // The pivot sits at the cape's upper edge: the cloth is 0.66 tall and centred 0.33 below it.
      // A turn about x therefore swings the cape from the shoulders, not about its middle.
      cape = piece::bare(torso, glm::vec3(0.0f, cy + 0.72f * half.y, -0.8f * half.z) * s);
      put(cape, piece::box(glm::vec3(1.7f * half.x, 0.66f, 0.035f) * s, 0.015f * s), detail, {0.0f, -0.33f, -0.03f});
      put(cape, piece::box(glm::vec3(1.5f * half.x, 0.06f, 0.08f) * s, 0.02f * s),
          Clay::mat(0xFFC12E, 0.4f, 1.0f, 0.0f), {0.0f, 0.0f, 0.02f});
      break;
    case Back::alas: {
      auto feather = Clay::mat(0xFFFFFF, 0.6f, 0.6f, 0.0f);
      // Both wings share these spheres; the mirroring is all in the signs of the positions and
      // turns.
      auto big = piece::sphere(0.2f * s, 20);
      auto small = piece::sphere(0.13f * s, 16);
      // The -x wing must go in first: animateExtras gives index 0 the opposite swing to the other.
      for (float side : {-1.0f, 1.0f}) {
        auto pivot = piece::bare(torso, glm::vec3(0.1f * side, cy + 0.12f, -0.85f * half.z) * s);
        put(pivot, big, feather, {0.26f * side, 0.05f, -0.06f}, glm::vec3(0.0f, 0.5f * side, 0.35f * side),
            glm::vec3(1.6f, 0.9f, 0.22f));
        put(pivot, small, feather, {0.36f * side, -0.1f, -0.08f}, glm::vec3(0.0f, 0.5f * side, 0.6f * side),
            glm::vec3(1.5f, 0.8f, 0.2f));
        wings.push_back(pivot);
      }
      break;
    }
    case Back::cohete: {
      auto pack = piece::bare(torso, glm::vec3(0.0f, cy + 0.05f, -0.07f - half.z) * s);
      auto tank = piece::capsule(0.085f * s, 0.36f * s);
      auto nose = piece::cone(0.0f, 0.08f * s, 0.14f * s, 16);
      auto nozzle = piece::cylinder(0.06f * s, 0.06f * s, 14);
      auto tankMetal = Clay::mat(0xB0B7C3, 0.35f, 0.5f, 0.0f);
      auto nozzleDark = Clay::mat(0x3D405B, 0.62f, 1.0f, 0.0f);
      for (float x : {-0.1f, 0.1f}) {
        put(pack, tank, tankMetal, {x, 0.0f, 0.0f});
        put(pack, nose, detail, {x, 0.24f, 0.0f});
        put(pack, nozzle, nozzleDark, {x, -0.2f, 0.0f});
        // An empty node 0.02 below the nozzle's lower end, which is at -0.23.
        jets.push_back(piece::bare(pack, glm::vec3(x, -0.25f, 0.0f) * s));
      }
      break;
    }
    case Back::caparazon: {
      const float back = -0.6f * half.z;
      // The stretch flattens the sphere to 0.6 of its depth, so the shell reaches 0.63 of half.x
      // behind its centre.
      put(torso, piece::sphere(1.05f * half.x * s, 32), Clay::mat(0x4CAF50, 0.6f, 1.0f, 0.0f), {0.0f, cy, back},
          std::nullopt, glm::vec3(1.0f, 1.1f, 0.6f));
      auto spotClay = Clay::mat(0x2D6A4F, 0.6f, 1.0f, 0.0f);
      auto spot = piece::sphere(0.075f * s, 12);
      const glm::vec2 spots[] = {{0.0f, 0.08f}, {-0.15f, -0.06f}, {0.15f, -0.06f},
                                 {0.0f, -0.2f}, {-0.13f, 0.17f},  {0.13f, 0.17f}};
      for (glm::vec2 p : spots)
        put(torso, spot, spotClay,
            {p.x, cy + p.y, back - 0.6f * half.x + 0.35f * std::abs(p.x) + 0.25f * std::abs(p.y)}, std::nullopt,
            glm::vec3(1.0f, 1.0f, 0.35f));
      break;
    }
    case Back::cola: {
      tail = piece::bare(torso, glm::vec3(0.0f, cy - 0.14f, -0.9f * half.z) * s);
      auto body = Clay::mat(look.color(DollLook::Part::cuerpo), 0.62f, 0.8f, 0.0f);
      // The beads shrink from 0.075 to 0.048 while the squared term curls them upward: the last
      // one sits at y 0.228, z -0.255. The tip after the loop lies a little further back, at z
      // -0.32.
      for (int i = 0; i < 4; ++i) {
        const float fi = static_cast<float>(i);
        put(tail, piece::sphere((0.075f - 0.009f * fi) * s, 14), body,
            {0.0f, 0.04f * fi + 0.012f * fi * fi, -0.085f * fi});
      }
      put(tail, piece::sphere(0.07f * s, 14), detail, {0.0f, 0.22f, -0.32f});
      break;
    }
    case Back::mochila:
      // The bag is 0.18 deep and centred 0.07 behind the back, so 0.02 of it sinks into the body's
      // extent and leaves no gap.
      put(torso, piece::box(glm::vec3(0.36f, 0.42f, 0.18f) * s, 0.06f * s), detail,
          {0.0f, cy + 0.04f, -0.07f - half.z});
      // The flap is 0.2 deep and set 0.01 further back, so it stands out 0.02 behind the bag, and
      // its top is 0.01 higher.
      put(torso, piece::box(glm::vec3(0.34f, 0.16f, 0.2f) * s, 0.05f * s), Clay::mat(0xFFFFFF, 0.6f, 1.0f, 0.0f),
          {0.0f, cy + 0.18f, -0.08f - half.z});
      break;
  }
}
