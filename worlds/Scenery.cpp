// The small clay props that dress the worlds: trees, pines, palms, bushes, rocks, mushrooms,
// starfish, a snowman, flowers, beach umbrellas and crystals. Every piece is static scenery; the
// solid props register their colliders.

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Primitives.h"
#include "worlds/Level.h"
#include "base/PositionText.h"
#include "worlds/SceneryPiece.h"

namespace {

using Shared = std::shared_ptr<eng::Material>;

// Takes the centre of the shape, while the props are given the ground point p. A cylinder holds
// half its height, so centring it that same amount above p makes it stand on the ground.
void solidAt(CollisionWorld& world, Collider::Shape shape, glm::vec3 centre) {
  world.add(std::make_shared<Collider>(std::move(shape), glm::translate(glm::mat4(1.0f), centre)));
}

constexpr float twoPi = 6.283185f;

}  // namespace

// The four crown spheres share one material. When solid is set, two colliders stand in for the
// tree: a trunk from the ground to 1.8 s and one sphere of radius s around the main lump, which
// overlaps the trunk from 1.2 s up. The smaller lumps have no collider of their own.
void Level::tree(glm::vec3 p, float s, std::optional<std::uint32_t> leaves, bool solid) {
  const Shared leaf = Clay::mat(leaves.value_or(0x3FA34D), 0.7f, 1.2f, 0.0f);
  addPiece(*staticRoot, eng::makeCylinder(0.24f * s, 1.7f * s, 16), Clay::mat(0x8B5A2B, 0.8f, 1.4f, 0.0f),
           p + glm::vec3(0.0f, 0.85f * s, 0.0f));
  addPiece(*staticRoot, eng::makeSphere(1.05f * s, 24), leaf, p + glm::vec3(0.0f, 2.2f * s, 0.0f));
  addPiece(*staticRoot, eng::makeSphere(0.75f * s, 20), leaf, p + glm::vec3(0.6f * s, 1.85f * s, 0.25f * s));
  addPiece(*staticRoot, eng::makeSphere(0.7f * s, 20), leaf, p + glm::vec3(-0.5f * s, 1.9f * s, -0.35f * s));
  addPiece(*staticRoot, eng::makeSphere(0.6f * s, 20), leaf, p + glm::vec3(0.1f * s, 2.9f * s, -0.2f * s));
  if (solid) {
    solidAt(*world, Collider::Shape::cylinder(0.3f * s, 0.9f * s), p + glm::vec3(0.0f, 0.9f * s, 0.0f));
    solidAt(*world, Collider::Shape::sphere(s), p + glm::vec3(0.0f, 2.2f * s, 0.0f));
  }
}

void Level::pine(glm::vec3 p, float s, bool snow) {
  addPiece(*staticRoot, eng::makeCylinder(0.2f * s, s, 12), Clay::mat(0x7A4A24, 0.8f, 1.0f, 0.0f),
           p + glm::vec3(0.0f, 0.5f * s, 0.0f));
  const Shared needles = Clay::mat(0x2D7D46, 0.7f, 1.2f, 0.0f);
  const Shared white = Clay::mat(0xF7FBFF, 0.8f, 1.4f, 0.0f);
  // Each pair is a tier's base radius and the height of its centre. Tiers are 1.25 s high but at
  // most 0.85 s apart, so they overlap and hide the trunk between them.
  for (auto [b, y] : {std::pair{1.25f, 1.3f}, {0.95f, 2.15f}, {0.65f, 2.9f}}) {
    addPiece(*staticRoot, eng::makeCone(0.0f, b * s, 1.25f * s, 24), needles, p + glm::vec3(0.0f, y * s, 0.0f));
    // The cap's base lies 0.04 s above the tier's middle, where the needles are about 0.47 b s
    // wide; at 0.55 b s the cap covers them instead of sinking in.
    if (snow)
      addPiece(*staticRoot, eng::makeCone(0.0f, 0.55f * b * s, 0.6f * s, 24), white,
               p + glm::vec3(0.0f, (y + 0.34f) * s, 0.0f));
  }
  // A slim column 3 s high is solid; the branches, up to 1.25 s wide, are not.
  solidAt(*world, Collider::Shape::cylinder(0.35f * s, 1.5f * s), p + glm::vec3(0.0f, 1.5f * s, 0.0f));
}

void Level::palm(glm::vec3 p, float s, float lean) {
  // Its own generator: a palm at the same point always bends the same way.
  RNG own(stableHash("palm" + positionText(p)));
  // Moving the palm even slightly gives a new direction. As level.rng is not touched, palms can be
  // added without changing other props.
  const float a = twoPi * own.f();
  const float ca = std::cos(a), sa = std::sin(a);

  const Shared light = Clay::mat(0xB5824C, 0.8f, 1.5f, 0.0f);
  const Shared dark = Clay::mat(0x9C6B3A, 0.8f, 1.5f, 0.0f);
  // Turning about x by the sine and about z by minus the cosine tips each segment toward the
  // direction a, the way the trunk bends.
  const glm::vec3 tilt{0.5f * lean * sa, 0.0f, -0.5f * lean * ca};
  for (int i = 0; i < 6; ++i) {
    const float fi = static_cast<float>(i);
    // The offset grows with the square of the index, so the trunk starts upright and curves. With
    // lean 0.25 and s 1 the segments stand 0, 0.03, 0.12, 0.27, 0.48 and 0.75 m out.
    const float out = 0.12f * lean * s * fi * fi;
    auto seg = addPiece(*staticRoot, eng::makeCylinder(s * (0.26f - 0.015f * fi), 0.62f * s, 14), i % 2 ? dark : light,
                        {p.x + out * ca, p.y + s * (0.3f + 0.6f * fi), p.z + out * sa});
    seg->setEulerAngles(tilt);
  }

  // The crown's centre. Its 3.0 is the last segment's 0.12 * 25, so a change to the curve or the
  // number of segments must be carried over here.
  const glm::vec3 t{p.x + 3.0f * lean * s * ca, p.y + 3.65f * s, p.z + 3.0f * lean * s * sa};
  const Shared frond = Clay::mat(0x2FA84F, 0.6f, 1.0f, 0.0f);
  for (int j = 0; j < 7; ++j) {
    const float b = twoPi * static_cast<float>(j) / 7.0f;
    auto leaf = addPiece(*staticRoot, eng::makeSphere(0.6f * s, 18), frond,
                         t + glm::vec3(0.9f * s * std::cos(b), -0.15f * s, 0.9f * s * std::sin(b)));
    leaf->setScale({0.45f, 0.12f, 1.8f});
    // The right-hand rotation acts first and dips the leaf's long z axis; the second then turns
    // that axis to point outward at angle b. Swapped, the leaves would dip toward one side instead
    // of away from the trunk.
    leaf->setOrientation(glm::angleAxis(math::pi / 2.0f - b, glm::vec3(0.0f, 1.0f, 0.0f)) *
                         glm::angleAxis(0.35f, glm::vec3(1.0f, 0.0f, 0.0f)));
  }
  const Shared nut = Clay::mat(0x6B4226, 0.62f, 1.0f, 0.0f);
  for (int k = 0; k < 3; ++k) {
    // 2.1 rad is about a third of a turn, which spreads the three nuts evenly.
    const float c = 2.1f * static_cast<float>(k);
    addPiece(*staticRoot, eng::makeSphere(0.17f * s, 12), nut,
             t + glm::vec3(0.22f * s * std::cos(c), -0.3f * s, 0.22f * s * std::sin(c)));
  }
  // An upright column over the foot, 3.6 s high, that does not follow the bend: the more a palm
  // leans, the farther its drawn top is from it.
  solidAt(*world, Collider::Shape::cylinder(0.32f * s, 1.8f * s), p + glm::vec3(0.0f, 1.8f * s, 0.0f));
}

// Has no collider, so it can be walked through.
void Level::bush(glm::vec3 p, float s, std::uint32_t color) {
  const Shared m = Clay::mat(color, 0.7f, 1.3f, 0.0f);
  addPiece(*staticRoot, eng::makeSphere(0.55f * s, 18), m, p + glm::vec3(0.0f, 0.35f * s, 0.0f));
  addPiece(*staticRoot, eng::makeSphere(0.4f * s, 16), m, p + glm::vec3(0.45f * s, 0.25f * s, 0.1f * s));
  addPiece(*staticRoot, eng::makeSphere(0.38f * s, 16), m, p + glm::vec3(-0.42f * s, 0.24f * s, -0.08f * s));
}

void Level::rock(glm::vec3 p, float s, std::optional<std::uint32_t> color, bool solid) {
  // Drawn on each call, whatever the colour or solidity, so changing those leaves later random
  // details as they were.
  const float turn = 3.0f * rng.f();
  auto n = addPiece(*staticRoot, eng::makeSphere(s, 20), Clay::mat(color.value_or(theme.rock), 0.8f, 1.6f, 0.0f),
                    p + glm::vec3(0.0f, 0.3f * s, 0.0f));
  n->setScale({1.0f, 0.65f, 0.85f});
  n->setEulerAngles({0.0f, turn, 0.0f});
  // The sphere is smaller than the drawn rock but set lower, and both end at 0.95 s: 0.25 + 0.7
  // here, 0.3 + 0.65 for the flattened shape.
  if (solid) solidAt(*world, Collider::Shape::sphere(0.7f * s), p + glm::vec3(0.0f, 0.25f * s, 0.0f));
}

// Decoration without a collider. The cap's top is at 0.545 s, so the spots near 0.5 s sit half
// sunk in its slope.
void Level::mushroom(glm::vec3 p, float s) {
  addPiece(*staticRoot, eng::makeCylinder(0.12f * s, 0.35f * s, 12), Clay::mat(0xF5E6CC, 0.62f, 1.0f, 0.0f),
           p + glm::vec3(0.0f, 0.17f * s, 0.0f));
  auto cap = addPiece(*staticRoot, eng::makeSphere(0.3f * s, 18), Clay::mat(0xFF4D4D, 0.5f, 1.0f, 0.0f),
                      p + glm::vec3(0.0f, 0.38f * s, 0.0f));
  cap->setScale({1.0f, 0.55f, 1.0f});
  const Shared spot = Clay::mat(0xFFFFFF, 0.62f, 1.0f, 0.0f);
  addPiece(*staticRoot, eng::makeSphere(0.07f * s, 8), spot, p + glm::vec3(0.12f * s, 0.5f * s, 0.05f * s));
  addPiece(*staticRoot, eng::makeSphere(0.06f * s, 8), spot, p + glm::vec3(-0.1f * s, 0.49f * s, -0.08f * s));
}

void Level::starfish(glm::vec3 p, std::uint32_t color) {
  eng::Path2D star = Geo::starPath(5, 0.4, 0.17);
  star.flatness = 0.01;
  const float turn = 3.0f * rng.f();
  auto n = addPiece(*staticRoot, eng::makeShape(star, 0.12f, 0.05f, &Geo::roundProfile()),
                    Clay::mat(color, 0.62f, 1.0f, 0.0f), p + glm::vec3(0.0f, 0.05f, 0.0f));
  // The star is cut out in the x-y plane, so the turn about z spins it in its own plane and the
  // quarter turn about x lays it on the sand.
  n->setEulerAngles({-math::pi / 2.0f, 0.0f, turn});
}

void Level::snowman(glm::vec3 p) {
  const Shared snow = Clay::mat(0xF7FBFF, 0.85f, 1.5f, 0.0f);
  addPiece(*staticRoot, eng::makeSphere(0.65f, 24), snow, p + glm::vec3(0.0f, 0.6f, 0.0f));
  addPiece(*staticRoot, eng::makeSphere(0.48f, 24), snow, p + glm::vec3(0.0f, 1.45f, 0.0f));
  addPiece(*staticRoot, eng::makeSphere(0.34f, 24), snow, p + glm::vec3(0.0f, 2.1f, 0.0f));
  auto nose = addPiece(*staticRoot, eng::makeCone(0.0f, 0.07f, 0.35f, 10), Clay::mat(0xFF8C1A, 0.62f, 1.0f, 0.0f),
                       p + glm::vec3(0.0f, 2.1f, 0.45f));
  // A cone points up by default; this quarter turn aims it at positive z, the side the eyes are
  // on.
  nose->setEulerAngles({math::pi / 2.0f, 0.0f, 0.0f});
  const Shared eye = Clay::mat(0x1B1B2F, 0.62f, 1.0f, 0.0f);
  addPiece(*staticRoot, eng::makeSphere(0.05f, 8), eye, p + glm::vec3(-0.11f, 2.2f, 0.29f));
  addPiece(*staticRoot, eng::makeSphere(0.05f, 8), eye, p + glm::vec3(0.11f, 2.2f, 0.29f));
  addPiece(*staticRoot, eng::makeTorus(0.42f, 0.09f, 48, 16), Clay::mat(0xFF3D5A, 0.62f, 1.0f, 0.0f),
           p + glm::vec3(0.0f, 1.8f, 0.0f));
  // One cylinder from the ground to 2.4 m stands in for the three balls, the topmost of which ends
  // at 2.44.
  solidAt(*world, Collider::Shape::cylinder(0.6f, 1.2f), p + glm::vec3(0.0f, 1.2f, 0.0f));
}

void Level::flower(glm::vec3 p, std::optional<std::uint32_t> color) {
  static constexpr std::array<std::uint32_t, 6> petals{0xFF5D8F, 0xFFD23F, 0xB388EB, 0xFF8C42, 0xFFFFFF, 0x4DA3FF};
  // A random number is used up only when no colour is passed, so giving a flower a colour shifts
  // the draws after it. The 6 has to match the number of petal colours.
  const std::uint32_t q = color ? *color : petals[static_cast<std::size_t>(rng.i(6))];
  addPiece(*staticRoot, eng::makeCylinder(0.035f, 0.45f, 8), Clay::mat(0x3FA34D, 0.62f, 1.0f, 0.0f),
           p + glm::vec3(0.0f, 0.22f, 0.0f));
  const Shared petal = Clay::mat(q, 0.55f, 0.6f, 0.0f);
  for (int k = 0; k < 5; ++k) {
    const float a = glm::radians(72.0f * static_cast<float>(k));
    auto n = addPiece(*staticRoot, eng::makeSphere(0.1f, 10), petal,
                      p + glm::vec3(0.12f * std::cos(a), 0.47f, 0.12f * std::sin(a)));
    n->setScale({1.0f, 0.45f, 1.0f});
  }
  // The centre is yellow, except on yellow petals, where it would not show and turns orange.
  addPiece(*staticRoot, eng::makeSphere(0.07f, 10), Clay::mat(q == 0xFFD23F ? 0xFF8C42 : 0xFFD23F, 0.62f, 1.0f, 0.0f),
           p + glm::vec3(0.0f, 0.5f, 0.0f));
}

void Level::umbrella(glm::vec3 p, std::uint32_t color) {
  auto pole = addPiece(*staticRoot, eng::makeCylinder(0.06f, 2.4f, 10), Clay::mat(0xFFFFFF, 0.62f, 1.0f, 0.0f),
                       p + glm::vec3(0.0f, 1.2f, 0.0f));
  pole->setEulerAngles({0.15f, 0.0f, 0.0f});
  auto canopy = addPiece(*staticRoot, eng::makeCone(0.05f, 1.5f, 0.6f, 32), Clay::mat(color, 0.5f, 1.0f, 0.0f),
                         p + glm::vec3(0.0f, 2.45f, 0.18f));
  // The same tilt as the pole's. Tipping the pole by 0.15 rad about its middle moves its top 1.2 *
  // sin(0.15) = 0.18 m along z, which is the canopy's offset; change the angle and the offset
  // together.
  canopy->setEulerAngles({0.15f, 0.0f, 0.0f});
}

void Level::crystal(glm::vec3 p, float s) {
  const Shared ice = Clay::mat(0xA8DCFF, 0.2f, 0.3f, 0.25f);
  addPiece(*staticRoot, eng::makeCone(0.0f, 0.3f * s, 1.2f * s, 6), ice, p + glm::vec3(0.0f, 0.6f * s, 0.0f));
  auto a = addPiece(*staticRoot, eng::makeCone(0.0f, 0.2f * s, 0.8f * s, 6), ice,
                    p + glm::vec3(0.3f * s, 0.35f * s, 0.1f * s));
  // The two small spikes tip away from the tall one, this one toward positive x and the next
  // toward negative x. No collider is added for any of them.
  a->setEulerAngles({0.0f, 0.0f, -0.4f});
  auto b = addPiece(*staticRoot, eng::makeCone(0.0f, 0.18f * s, 0.7f * s, 6), ice,
                    p + glm::vec3(-0.25f * s, 0.3f * s, -0.1f * s));
  b->setEulerAngles({0.2f, 0.0f, 0.45f});
}
