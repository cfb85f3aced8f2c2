// The eight walker looks, made of primitives under the walker's body node.

#include <cmath>
#include <memory>

#include <glm/vec2.hpp>

#include "actors/ModelParts.h"
#include "actors/Walker.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "engine/scene/Primitives.h"

namespace {

using Mat = std::shared_ptr<eng::Material>;
using Geom = std::shared_ptr<eng::Geometry>;

Geom sphere(float r, int segments) { return eng::makeSphere(r, segments); }
Geom capsule(float capR, float height) { return eng::makeCapsule(capR, height, 24, 1, 10); }
// The top radius is 0, so the tip points along +y until the part is rotated.
Geom cone(float bottomR, float height, int segments) { return eng::makeCone(0.0f, bottomR, height, segments); }
// The defaults give plain matt clay without glow. Clay::mat hands out one shared object for equal
// values, so changing a returned material would recolour other models too.
Mat mat(std::uint32_t color, float rough = 0.62f, float bump = 1.0f, float glow = 0.0f) {
  return Clay::mat(color, rough, bump, glow);
}

}  // namespace

// Parts passed to pair are written with the x of the negative side. Walker's contact test uses one
// radius and height for all styles, so reshaping a look here does not change what the player can
// touch.
void Walker::buildModel(eng::Node& node, Style style) {
  const Mat white = mat(0xFFFFFF, 0.3f, 0.2f), ink = mat(0x1B1B2F, 0.3f, 0.2f);
  // Taken from styleColor, the same source as the splat colour, so the creature and its splat
  // match.
  const Mat body = mat(styleColor(style), 0.55f, 0.9f);
  ModelParts p{node};
  switch (style) {
    case Style::blob:
      // The scale squashes the ball to a half height of 0.5 * 0.82 = 0.41; centred at 0.42 it
      // spans 0.01 to 0.83 and so rests just above the ground.
      p.one(sphere(0.5f, 32), body, {0.0f, 0.42f, 0.0f}, {}, {1.0f, 0.82f, 1.0f});
      p.pair(sphere(0.12f, 16), white, {-0.17f, 0.56f, 0.38f}, {}, {1.0f, 1.2f, 0.6f});
      p.pair(sphere(0.06f, 12), ink, {-0.17f, 0.55f, 0.45f});
      // The negative z turn lowers the end of the brow nearer the middle, which gives the scowl.
      p.pair(Geo::box({0.2f, 0.06f, 0.06f}, 0.02f), ink, {-0.17f, 0.71f, 0.4f}, {0.0f, 0.0f, -0.45f});
      p.pair(sphere(0.15f, 14), mat(0x5E3BB5), {-0.238f, 0.08f, 0.06f}, {}, {1.0f, 0.6f, 1.3f});
      break;
    case Style::crab:
      // The shell's half height is 0.45 * 0.62 = 0.279, so its underside hangs at about 0.08 and
      // leaves room for the legs.
      p.one(sphere(0.45f, 32), body, {0.0f, 0.36f, 0.0f}, {}, {1.3f, 0.62f, 1.0f});
      p.pair(capsule(0.04f, 0.3f), body, {-0.15f, 0.66f, 0.15f});
      p.pair(sphere(0.1f, 14), white, {-0.15f, 0.82f, 0.17f});
      p.pair(sphere(0.05f, 10), ink, {-0.15f, 0.83f, 0.25f});
      p.pair(sphere(0.2f, 16), body, {-0.68f, 0.42f, 0.28f}, {}, {1.0f, 0.8f, 1.2f});
      p.pair(sphere(0.1f, 10), body, {-0.7616f, 0.52f, 0.42f});
      // One pair of legs for each z, spread from back to front along the shell.
      for (float z : {-0.15f, 0.05f, 0.22f})
        p.pair(capsule(0.04f, 0.32f), body, {-0.476f, 0.16f, z}, {0.0f, 0.0f, 0.8f});
      break;
    case Style::penguin: {
      const Mat orange = mat(0xFFA62B);
      p.one(sphere(0.42f, 32), body, {0.0f, 0.55f, 0.0f}, {}, {1.0f, 1.25f, 0.95f});
      p.one(sphere(0.34f, 32), white, {0.0f, 0.5f, 0.17f}, {}, {1.0f, 1.2f, 0.6f});
      p.pair(sphere(0.09f, 14), white, {-0.13f, 0.86f, 0.3f}, {}, {1.0f, 1.1f, 0.6f});
      p.pair(sphere(0.045f, 10), ink, {-0.13f, 0.86f, 0.36f});
      p.pair(sphere(0.13f, 12), orange, {-0.195f, 0.05f, 0.12f}, {}, {1.0f, 0.4f, 1.4f});
      p.pair(capsule(0.08f, 0.4f), body, {-0.429f, 0.55f, 0.0f}, {0.0f, 0.0f, -0.3f});
      // A quarter turn about x swings the cone's tip from +y to +z, so the beak points forwards.
      p.one(cone(0.08f, 0.2f, 40), orange, {0.0f, 0.76f, 0.42f}, {math::pi / 2.0f, 0.0f, 0.0f});
      break;
    }
    case Style::frog:
      p.one(sphere(0.5f, 32), body, {0.0f, 0.36f, 0.0f}, {}, {1.1f, 0.72f, 1.0f});
      p.one(sphere(0.36f, 32), mat(0xD8F5A2, 0.5f), {0.0f, 0.3f, 0.2f}, {}, {1.0f, 0.6f, 0.8f});
      // The three eye layers must each reach further forward to stay visible: lid to z 0.34, white
      // to 0.38, pupil to 0.42.
      p.pair(sphere(0.16f, 16), body, {-0.22f, 0.68f, 0.18f});
      p.pair(sphere(0.12f, 14), white, {-0.22f, 0.74f, 0.26f});
      p.pair(sphere(0.06f, 10), ink, {-0.22f, 0.75f, 0.36f});
      p.pair(sphere(0.16f, 12), body, {-0.44f, 0.08f, 0.15f}, {}, {1.2f, 0.4f, 1.4f});
      p.one(Geo::box({0.4f, 0.035f, 0.05f}, 0.015f), mat(0x2D6A4F), {0.0f, 0.42f, 0.52f});
      break;
    case Style::ladybug:
      p.one(sphere(0.52f, 32), body, {0.0f, 0.38f, -0.05f}, {}, {1.0f, 0.62f, 1.15f});
      // The shell peaks at about 0.70 and this bar's top is at 0.79, so the bar stands out as the
      // line between the wings.
      p.one(Geo::box({0.03f, 0.34f, 1.1f}, 0.01f), ink, {0.0f, 0.62f, -0.05f});
      for (glm::vec2 xz : {glm::vec2(-0.25f, -0.25f), glm::vec2(0.25f, -0.25f), glm::vec2(-0.3f, 0.12f),
                           glm::vec2(0.3f, 0.12f), glm::vec2(0.0f, -0.45f)}) {
        // Lowers a spot the further it lies from z = 0, following the curve of the shell: 0.642 at
        // z 0.12, but about 0.593 at z -0.45.
        p.one(sphere(0.09f, 10), ink, {xz.x, 0.66f - 0.15f * std::abs(xz.y), xz.y}, {}, {1.0f, 0.4f, 1.0f});
      }
      p.one(sphere(0.25f, 16), ink, {0.0f, 0.36f, 0.5f});
      p.pair(sphere(0.07f, 10), white, {-0.1f, 0.42f, 0.7f});
      p.pair(capsule(0.02f, 0.28f), ink, {-0.16f, 0.62f, 0.55f}, {0.5f, 0.0f, 0.4f});
      break;
    case Style::pig: {
      const Mat snout = mat(0xFF7FB0);
      p.one(sphere(0.48f, 32), body, {0.0f, 0.48f, 0.0f}, {}, {1.0f, 0.9f, 1.1f});
      // Turned to lie along z, the snout has its front face at 0.55 + 0.07 = 0.62. The nostrils
      // are centred at that same z, so half of each shows; move them together.
      p.one(eng::makeCylinder(0.15f, 0.14f, 16), snout, {0.0f, 0.45f, 0.55f}, {math::pi / 2.0f, 0.0f, 0.0f});
      p.pair(sphere(0.03f, 8), mat(0x7A1F2B), {-0.06f, 0.45f, 0.62f});
      p.pair(sphere(0.08f, 12), white, {-0.17f, 0.64f, 0.45f});
      p.pair(sphere(0.04f, 8), ink, {-0.17f, 0.64f, 0.51f});
      p.pair(cone(0.11f, 0.2f, 10), body, {-0.255f, 0.88f, 0.1f}, {0.3f, 0.0f, 0.4f});
      p.pair(capsule(0.08f, 0.25f), body, {-0.272f, 0.1f, 0.15f});
      p.one(eng::makeTorus(0.07f, 0.025f, 48, 16), snout, {0.0f, 0.55f, -0.55f}, {0.0f, math::pi / 2.0f, 0.0f});
      break;
    }
    case Style::alien:
      p.one(sphere(0.45f, 32), body, {0.0f, 0.5f, 0.0f}, {}, {1.0f, 1.05f, 1.0f});
      p.one(sphere(0.2f, 18), white, {0.0f, 0.62f, 0.34f}, {}, {1.0f, 1.1f, 0.55f});
      p.one(sphere(0.1f, 12), ink, {0.0f, 0.6f, 0.43f});
      // The positive z turn leans the stalk outwards, towards the glowing ball near its upper end.
      p.pair(capsule(0.025f, 0.35f), body, {-0.15f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.3f});
      p.pair(sphere(0.07f, 10), mat(0xF72585, 0.3f, 1.0f, 0.8f), {-0.255f, 1.17f, 0.0f});
      p.pair(capsule(0.08f, 0.25f), body, {-0.27f, 0.1f, 0.1f});
      break;
    case Style::gummy: {
      // Low roughness and a little glow give the jelly shine in place of the matt body material.
      const Mat jelly = mat(styleColor(style), 0.12f, 0.4f, 0.2f);
      p.one(sphere(0.42f, 32), jelly, {0.0f, 0.4f, 0.0f}, {}, {1.0f, 1.05f, 0.9f});
      // The head starts at 0.55 and the body ends at about 0.84; the overlap hides the joint.
      p.one(sphere(0.3f, 32), jelly, {0.0f, 0.85f, 0.05f});
      p.pair(sphere(0.11f, 12), jelly, {-0.2f, 1.1f, 0.0f});
      p.pair(sphere(0.05f, 8), ink, {-0.11f, 0.9f, 0.31f});
      p.pair(sphere(0.13f, 12), jelly, {-0.42f, 0.45f, 0.1f});
      break;
    }
  }
}
