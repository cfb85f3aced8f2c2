// The fifty decoration kinds of the biomes. Each call draws from its own generator seeded by the
// point and the scale, so the same decoration at the same place always looks the same; only
// flowers and the models that draw themselves touch the level's generator.

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <span>

#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Primitives.h"
#include "worlds/Biome.h"
#include "worlds/Level.h"
#include "base/PositionText.h"
#include "worlds/SceneryPiece.h"

namespace {

using Shared = std::shared_ptr<eng::Material>;
using GeometryPtr = std::shared_ptr<eng::Geometry>;

constexpr float twoPi = 6.283185f;

Shared clay(std::uint32_t color, float rough, float bump, float glow) { return Clay::mat(color, rough, bump, glow); }

// Needs a non-empty list and an index from 0 to size - 1. It takes one draw, so its place among
// the other draws affects the values that follow.
std::uint32_t pick(RNG& rng, std::span<const std::uint32_t> list) {
  return list[static_cast<std::size_t>(rng.i(static_cast<int>(list.size())))];
}

// Parts of one decoration: sizes and offsets given in units of s unless a call says metres.
struct Parts {
  // A reference to the level being built; Parts lives only for one Level::deco call.
  Level& level;
  // The foot of the decoration: a part at height 0 is centred on this point.
  glm::vec3 at;
  float s;

  // Takes a position in world metres and does not apply s to it. Angles are in radians, and sc
  // multiplies each axis of geometry that already has its final size. Rotation and scale are set
  // only when they differ from the defaults.
  std::shared_ptr<eng::Node> addAt(GeometryPtr g, const Shared& m, glm::vec3 absolute, glm::vec3 e = glm::vec3(0.0f),
                                   glm::vec3 sc = glm::vec3(1.0f)) {
    auto n = addPiece(*level.staticRoot, std::move(g), m, absolute);
    if (e != glm::vec3(0.0f)) n->setEulerAngles(e);
    if (sc != glm::vec3(1.0f)) n->setScale(sc);
    return n;
  }
  // Scales the offset by s and adds the foot. The geometry must come in already scaled, which the
  // helpers below do; scaling the node by s as well would apply it twice.
  std::shared_ptr<eng::Node> add(GeometryPtr g, const Shared& m, glm::vec3 pos, glm::vec3 e = glm::vec3(0.0f),
                                 glm::vec3 sc = glm::vec3(1.0f)) {
    return addAt(std::move(g), m, at + pos * s, e, sc);
  }

  GeometryPtr sphere(float r, int n) const { return eng::makeSphere(r * s, n); }
  GeometryPtr cyl(float r, float h, int n) const { return eng::makeCylinder(r * s, h * s, n); }
  GeometryPtr cone(float t, float b, float h, int n) const { return eng::makeCone(t * s, b * s, h * s, n); }
  GeometryPtr caps(float r, float h) const { return eng::makeCapsule(r * s, h * s, 24, 1, 10); }
  GeometryPtr torus(float ring, float pipe) const { return eng::makeTorus(ring * s, pipe * s, 48, 16); }
  // The size follows s but the chamfer does not, so a caller that wants the bevel to grow with the
  // piece multiplies it by s itself, as obelisk does.
  GeometryPtr box(glm::vec3 size, float chamferMetres) const { return Geo::box(size * s, chamferMetres); }

  // Only the centre is scaled here, so the shape must arrive in metres. The transform is a pure
  // translation: a collider never follows the turn of the part it stands for.
  void solid(Collider::Shape shape, glm::vec3 centre) {
    level.world->add(std::make_shared<Collider>(std::move(shape), glm::translate(glm::mat4(1.0f), at + centre * s)));
  }
  // Takes half the height, unlike cyl: a stem of height 2.2 needs a half of 1.1 and a centre at
  // 1.1 to cover it.
  void cylinder(float r, float half, glm::vec3 centre) { solid(Collider::Shape::cylinder(r * s, half * s), centre); }
};

// Thin blades of seaweed or reeds; reeds carry a cattail on every other blade.
void blades(Parts& b, RNG& rng, std::uint32_t color, bool cattails) {
  const Shared blade = clay(color, 0.6f, 1.0f, 0.0f);
  const Shared tail = clay(0x6B4226, 0.62f, 1.0f, 0.0f);
  for (int k = 0; k < 6; ++k) {
    // Each draw goes into its own variable because C++ leaves the order of evaluating function
    // arguments open; drawing inside the call could change the look between compilers.
    const float x = rng.r(-0.5f, 0.5f);
    const float z = rng.r(-0.5f, 0.5f);
    const float h = rng.r(1.0f, 1.8f);
    const float tx = rng.r(-0.15f, 0.15f);
    const float tz = rng.r(-0.15f, 0.15f);
    // Cylinders are centred on their position, so half the height puts the foot on the ground
    // before the tilt.
    b.add(b.cyl(0.04f, h, 6), blade, {x, h / 2.0f, z}, {tx, 0.0f, tz});
    if (cattails && k % 2 == 0) b.add(b.caps(0.08f, 0.35f), tail, {x, h, z});
  }
}

void cloudPuff(Parts& b, RNG& rng, std::uint32_t col) {
  // Pure white puffs glow a little; any other colour does not.
  const Shared m = clay(col, 0.85f, 0.6f, col == 0xFFFFFF ? 0.1f : 0.0f);
  for (int k = 0; k < 4; ++k) {
    const float r = rng.r(0.5f, 0.9f);
    const float y = rng.r(0.3f, 0.6f);
    const float z = rng.r(-0.3f, 0.3f);
    // The centres lie at -0.9, -0.3, 0.3 and 0.9. Steps of 0.6 with radii of at least 0.5 make
    // neighbours overlap into one cloud.
    b.add(b.sphere(r, 16), m, {0.6f * (static_cast<float>(k) - 1.5f), y, z});
  }
}

void crystalCluster(Parts& b, std::uint32_t col) {
  const Shared m = clay(col, 0.2f, 0.3f, 0.6f);
  b.add(b.cone(0.0f, 0.35f, 1.5f, 6), m, {0.0f, 0.75f, 0.0f});
  b.add(b.cone(0.0f, 0.24f, 1.0f, 6), m, {0.35f, 0.45f, 0.1f}, {0.0f, 0.0f, -0.4f});
  b.add(b.cone(0.0f, 0.2f, 0.85f, 6), m, {-0.3f, 0.38f, -0.12f}, {0.2f, 0.0f, 0.45f});
  // Only the tall middle crystal is solid; the two leaning ones are just drawn.
  b.cylinder(0.35f, 0.75f, {0.0f, 0.75f, 0.0f});
}

void bigMushroom(Parts& b, RNG& rng) {
  static constexpr std::array<std::uint32_t, 4> caps{0xFF4D4D, 0xB388EB, 0xFF8C42, 0x4DA3FF};
  const std::uint32_t p = pick(rng, caps);
  b.add(b.cyl(0.35f, 2.2f, 16), clay(0xF5E6CC, 0.7f, 1.0f, 0.0f), {0.0f, 1.1f, 0.0f});
  // The sphere is flattened to half its height, so the cap spans 1.6 to 3.0 and hides the top of
  // the stem at 2.2.
  b.add(b.sphere(1.4f, 32), clay(p, 0.5f, 0.9f, 0.0f), {0.0f, 2.3f, 0.0f}, {}, {1.0f, 0.5f, 1.0f});
  const Shared spot = clay(0xFFFFFF, 0.62f, 1.0f, 0.0f);
  for (int k = 0; k < 6; ++k) {
    const float a = 1.05f * static_cast<float>(k);
    b.add(b.sphere(0.22f, 12), spot, {0.8f * std::cos(a), 2.75f, 0.8f * std::sin(a)}, {}, {1.0f, 0.4f, 1.0f});
  }
  // The collider follows the stem alone and ends at 2.2, so the wide cap is not solid.
  b.cylinder(0.4f, 1.1f, {0.0f, 1.1f, 0.0f});
}

void giantFlower(Parts& b, RNG& rng) {
  static constexpr std::array<std::uint32_t, 6> petals{0xFF5D8F, 0xFFD23F, 0xB388EB, 0xFF8C42, 0x4DA3FF, 0xF72585};
  const std::uint32_t p = pick(rng, petals);
  b.add(b.cyl(0.15f, 3.0f, 12), clay(0x3FA34D, 0.6f, 1.0f, 0.0f), {0.0f, 1.5f, 0.0f});
  b.add(b.sphere(0.5f, 14), clay(0x4CAF50, 0.62f, 1.0f, 0.0f), {0.4f, 1.0f, 0.0f}, {0.0f, 0.4f, -0.4f},
        {1.3f, 0.2f, 0.6f});
  const Shared petal = clay(p, 0.5f, 0.6f, 0.0f);
  for (int k = 0; k < 7; ++k) {
    const float a = twoPi * static_cast<float>(k) / 7.0f;
    // Turning by -a points the long x axis of each petal away from the centre, since a positive
    // turn about y carries x towards negative z.
    b.add(b.sphere(0.55f, 16), petal, {0.75f * std::cos(a), 3.05f, 0.75f * std::sin(a)}, {0.0f, -a, 0.0f},
          {1.0f, 0.25f, 0.65f});
  }
  b.add(b.sphere(0.45f, 18), clay(0xFFD23F, 0.5f, 1.0f, 0.0f), {0.0f, 3.15f, 0.0f}, {}, {1.0f, 0.45f, 1.0f});
  b.cylinder(0.2f, 1.5f, {0.0f, 1.5f, 0.0f});
}

void cactus(Parts& b) {
  const Shared m = clay(0x6A994E, 0.6f, 1.2f, 0.0f);
  b.add(b.caps(0.32f, 2.3f), m, {0.0f, 1.15f, 0.0f});
  b.add(b.caps(0.2f, 0.9f), m, {0.45f, 1.3f, 0.0f});
  // Turned 1.4 radians, about 80 degrees, this capsule lies almost flat and joins the upright arm
  // to the trunk.
  b.add(b.caps(0.2f, 0.5f), m, {0.32f, 0.95f, 0.0f}, {0.0f, 0.0f, 1.4f});
  b.add(b.caps(0.18f, 0.7f), m, {-0.42f, 1.6f, 0.0f});
  b.add(b.caps(0.18f, 0.45f), m, {-0.3f, 1.3f, 0.0f}, {0.0f, 0.0f, -1.4f});
  b.add(b.sphere(0.16f, 12), clay(0xFF5D8F, 0.62f, 1.0f, 0.0f), {0.0f, 2.35f, 0.0f});
  b.cylinder(0.35f, 1.15f, {0.0f, 1.15f, 0.0f});
}

void pyramid(Parts& b) {
  // A cone with four sides is a square pyramid, and the eighth of a turn lines its sides up with
  // the axes.
  b.add(b.cone(0.0f, 1.6f, 2.2f, 4), clay(0xE8C27A, 0.8f, 1.3f, 0.0f), {0.0f, 1.1f, 0.0f},
        {0.0f, math::pi / 4.0f, 0.0f});
  // An upright cylinder stands in for the slopes. Its radius of 1.1 fits the base, whose half side
  // is 1.6 times cos 45°, about 1.13, and it keeps that width up to the tip at 2.2.
  b.cylinder(1.1f, 1.1f, {0.0f, 1.1f, 0.0f});
}

void obelisk(Parts& b) {
  b.add(b.box({0.6f, 3.0f, 0.6f}, 0.05f * b.s), clay(0xE0C38A, 0.8f, 1.2f, 0.0f), {0.0f, 1.5f, 0.0f});
  // The corner radius of 0.45 gives a half side of about 0.32, just wider than the shaft's 0.3, so
  // the tip caps it all round.
  b.add(b.cone(0.0f, 0.45f, 0.5f, 4), clay(0xFFC12E, 0.4f, 1.0f, 0.2f), {0.0f, 3.25f, 0.0f},
        {0.0f, math::pi / 4.0f, 0.0f});
  // The box takes half extents, and solid does not scale shapes, so s is applied here.
  b.solid(Collider::Shape::box(glm::vec3(0.3f, 1.5f, 0.3f) * b.s), {0.0f, 1.5f, 0.0f});
}

void vase(Parts& b) {
  const Shared clayPot = clay(0xC4673A, 0.7f, 1.0f, 0.0f);
  b.add(b.sphere(0.45f, 20), clayPot, {0.0f, 0.45f, 0.0f}, {}, {1.0f, 1.1f, 1.0f});
  b.add(b.cyl(0.22f, 0.3f, 16), clayPot, {0.0f, 0.98f, 0.0f});
  b.add(b.torus(0.24f, 0.06f), clay(0x2EC4B6, 0.62f, 1.0f, 0.0f), {0.0f, 0.5f, 0.0f});
}

void mesa(Parts& b) {
  static constexpr std::array<std::uint32_t, 3> tiers{0xC0532A, 0xE07A3F, 0xB5532A};
  for (int k = 0; k < 3; ++k) {
    const float fk = static_cast<float>(k);
    // Tiers are 1.1 tall but rise by 1.05, so each sinks 0.05 into the one below and no gap shows.
    // Their radii are 1.8, 1.45 and 1.1.
    b.add(b.cyl(1.8f - 0.35f * fk, 1.1f, 20), clay(tiers[static_cast<std::size_t>(k)], 0.85f, 1.6f, 0.0f),
          {0.0f, 0.55f + 1.05f * fk, 0.0f});
  }
  // One collider serves all three tiers: it reaches 3.2, the top of the last one, with a radius
  // between those of the lower two.
  b.cylinder(1.6f, 1.6f, {0.0f, 1.6f, 0.0f});
}

void coral(Parts& b, RNG& rng) {
  static constexpr std::array<std::uint32_t, 4> colors{0xFF5D8F, 0xFF8C42, 0xB388EB, 0xFFD23F};
  // One colour is picked before the loop, so all the branches share it and the lengths are drawn
  // after it.
  const Shared m = clay(pick(rng, colors), 0.6f, 1.3f, 0.0f);
  for (int k = 0; k < 5; ++k) {
    const float a = 1.3f * static_cast<float>(k);
    const float len = rng.r(0.8f, 1.6f);
    const float h = len * b.s;
    b.add(b.caps(0.13f, len), m, {0.25f * std::cos(a), len / 2.0f, 0.25f * std::sin(a)},
          {0.4f * std::sin(a), 0.0f, 0.4f * std::cos(a)});
    const float out = b.s * (0.25f + 0.4f * h);
    b.addAt(b.sphere(0.17f, 10), m, b.at + glm::vec3(std::cos(a) * out, 0.95f * h, std::sin(a) * out));
  }
}

void shell(Parts& b) {
  b.add(b.sphere(0.4f, 18), clay(0xFFE0E8, 0.4f, 1.0f, 0.0f), {0.0f, 0.15f, 0.0f}, {}, {1.0f, 0.4f, 0.9f});
  const Shared rib = clay(0xFFB3C6, 0.62f, 1.0f, 0.0f);
  for (int k = -2; k <= 2; ++k)
    b.add(b.caps(0.03f, 0.7f), rib, {0.0f, 0.3f, 0.0f}, {math::pi / 2.0f, 0.3f * static_cast<float>(k), 0.0f});
}

void pumpkin(Parts& b) {
  const Shared lobe = clay(0xFF8C1A, 0.6f, 1.0f, 0.0f);
  for (int k = 0; k < 5; ++k) {
    const float a = twoPi * static_cast<float>(k) / 5.0f;
    // The lobes sit 0.17 from the centre but are about 0.3 wide to each side, so they merge into
    // one ribbed body.
    b.add(b.sphere(0.38f, 16), lobe, {0.17f * std::cos(a), 0.38f, 0.17f * std::sin(a)}, {}, {0.8f, 0.95f, 0.8f});
  }
  b.add(b.cyl(0.06f, 0.25f, 8), clay(0x4CAF50, 0.62f, 1.0f, 0.0f), {0.0f, 0.82f, 0.0f});
}

void haybale(Parts& b, RNG& rng) {
  // Nearly half a turn is enough, because a cylinder on its side looks the same after half a turn.
  const float y = rng.r(0.0f, 3.0f);
  b.add(b.cyl(0.75f, 1.3f, 24), clay(0xF2C94C, 0.9f, 2.0f, 0.0f), {0.0f, 0.75f, 0.0f}, {0.0f, y, math::pi / 2.0f});
  // A sphere fits any drawn direction, which matters because solid cannot rotate a collider.
  b.solid(Collider::Shape::sphere(0.8f * b.s), {0.0f, 0.75f, 0.0f});
}

void fence(Parts& b, RNG& rng) {
  const float theta = rng.r(0.0f, 3.0f);
  const Shared white = clay(0xFFFFFF, 0.7f, 1.0f, 0.0f);
  for (int k = -1; k <= 1; ++k) {
    const float fk = static_cast<float>(k);
    // Posts stand at -1, 0 and 1 along the direction theta, but are not turned themselves.
    b.add(b.box({0.18f, 1.0f, 0.18f}, 0.05f), white, {fk * std::cos(theta), 0.5f, fk * std::sin(theta)});
  }
  // Turning by -theta carries the rail's x axis onto (cos theta, sin theta), the line of the
  // posts. Changing only one of the two signs would pull the rails off the posts.
  for (float y : {0.4f, 0.75f}) b.add(b.box({2.2f, 0.12f, 0.08f}, 0.03f), white, {0.0f, y, 0.0f}, {0.0f, -theta, 0.0f});
}

void barn(Parts& b) {
  b.add(b.box({2.4f, 1.8f, 2.0f}, 0.1f), clay(0xE63946, 0.7f, 1.0f, 0.0f), {0.0f, 0.9f, 0.0f});
  // The roof is a box turned on its edge: half its diagonal is 1.7 × 0.707, about 1.2, which
  // equals the half width of the walls. Centred at their top, 1.8, it shows only its upper half as
  // a gable with its ridge at 3.0.
  b.add(b.box({1.7f, 1.7f, 2.1f}, 0.1f), clay(0x6B4226, 0.7f, 1.0f, 0.0f), {0.0f, 1.8f, 0.0f},
        {0.0f, 0.0f, math::pi / 4.0f});
  b.add(b.box({0.9f, 1.1f, 0.1f}, 0.05f), clay(0xFFFFFF, 0.62f, 1.0f, 0.0f), {0.0f, 0.55f, 1.0f});
  b.solid(Collider::Shape::box(glm::vec3(1.2f, 1.4f, 1.0f) * b.s), {0.0f, 1.2f, 0.0f});
}

void lantern(Parts& b) {
  const Shared metal = clay(0xB8B8C8, 0.8f, 1.2f, 0.0f);
  b.add(b.cyl(0.12f, 1.0f, 10), metal, {0.0f, 0.5f, 0.0f});
  b.add(b.box({0.5f, 0.45f, 0.5f}, 0.06f), metal, {0.0f, 1.2f, 0.0f});
  // The light is pushed forward so that it shows: its front reaches 0.33, beyond the housing's
  // 0.25. The other sides stay dark.
  b.add(b.sphere(0.16f, 12), clay(0xFFD23F, 0.3f, 1.0f, 1.6f), {0.0f, 1.2f, 0.17f});
  b.add(b.cone(0.05f, 0.5f, 0.35f, 4), metal, {0.0f, 1.6f, 0.0f}, {0.0f, math::pi / 4.0f, 0.0f});
}

void fireflies(Parts& b, RNG& rng) {
  const Shared glow = clay(0xFFF176, 0.3f, 1.0f, 2.2f);
  for (int k = 0; k < 7; ++k) {
    const float x = rng.r(-1.5f, 1.5f);
    const float y = rng.r(0.6f, 2.4f);
    const float z = rng.r(-1.5f, 1.5f);
    // Both the size and the spread are in metres, so s does not enlarge the swarm; it only changes
    // the seed and with it the positions.
    b.addAt(eng::makeSphere(0.06f, 8), glow, b.at + glm::vec3(x, y, z));
  }
}

void glowMushroom(Parts& b, RNG& rng) {
  static constexpr std::array<std::uint32_t, 3> caps{0x4CC9F0, 0xB388EB, 0x80ED99};
  const std::uint32_t p = pick(rng, caps);
  b.add(b.cyl(0.12f, 0.6f, 10), clay(0xF5E6CC, 0.62f, 1.0f, 0.0f), {0.0f, 0.3f, 0.0f});
  b.add(b.sphere(0.4f, 18), clay(p, 0.3f, 1.0f, 1.0f), {0.0f, 0.62f, 0.0f}, {}, {1.0f, 0.55f, 1.0f});
}

void deadTree(Parts& b) {
  const Shared wood = clay(0x6B5B4B, 0.85f, 1.6f, 0.0f);
  b.add(b.cyl(0.22f, 2.2f, 12), wood, {0.0f, 1.1f, 0.0f});
  for (int k = 0; k < 3; ++k) {
    const float a = 2.1f * static_cast<float>(k);
    // Branches go round in steps of about a third of a turn, each 0.25 higher than the last. The
    // minus on the cosine makes them lean outwards: at angle 0 the branch is at positive x, and a
    // negative turn about z tips its top that way.
    b.add(b.caps(0.09f, 1.0f), wood, {0.35f * std::cos(a), 1.6f + 0.25f * static_cast<float>(k), 0.35f * std::sin(a)},
          {0.9f * std::sin(a), 0.0f, -0.9f * std::cos(a)});
  }
  b.cylinder(0.25f, 1.1f, {0.0f, 1.1f, 0.0f});
}

void rainbow(Parts& b, RNG& rng) {
  static constexpr std::array<std::uint32_t, 6> bands{0xE63946, 0xFF8C42, 0xFFD23F, 0x80ED99, 0x4DA3FF, 0xB388EB};
  const float psi = rng.r(-0.5f, 0.5f);
  for (int band = 0; band < 6; ++band) {
    const float r = 3.0f - 0.32f * static_cast<float>(band);
    const Shared m = clay(bands[static_cast<std::size_t>(band)], 0.5f, 0.5f, 0.0f);
    for (int j = 0; j < 10; ++j) {
      const float t = (static_cast<float>(j) + 0.5f) * math::pi / 10.0f;
      // Each band is a half circle of ten capsules, centred from 9 to 171 degrees. A step along
      // the arc is about 0.314 r and a capsule is given 0.36 r, so the pieces overlap. The turn t
      // lays each one along the arc, and -psi turns it with the whole bow.
      b.add(b.caps(0.17f, 0.36f * r), m,
            {r * std::cos(t) * std::cos(psi), r * std::sin(t), r * std::cos(t) * std::sin(psi)}, {0.0f, -psi, t});
    }
  }
}

void lollipop(Parts& b, RNG& rng) {
  static constexpr std::array<std::uint32_t, 4> colors{0xF72585, 0x4CC9F0, 0xFFD23F, 0x80ED99};
  const std::uint32_t p = pick(rng, colors);
  b.add(b.cyl(0.07f, 2.2f, 10), clay(0xFFFFFF, 0.62f, 1.0f, 0.0f), {0.0f, 1.1f, 0.0f});
  const Shared candy = clay(p, 0.3f, 0.3f, 0.0f);
  const Shared white = clay(0xFFFFFF, 0.3f, 0.3f, 0.0f);
  for (int k = 0; k < 4; ++k)
    b.add(b.torus(0.75f - 0.18f * static_cast<float>(k), 0.1f), k % 2 ? white : candy, {0.0f, 2.4f, 0.0f},
          {math::pi / 2.0f, 0.0f, 0.0f});
  // The backing disc reaches the outer edge of the largest ring, 0.75 + 0.1. Its shift of -0.03 is
  // in metres and does not grow with s.
  b.addAt(b.cyl(0.85f, 0.12f, 28), candy, b.at + glm::vec3(0.0f, 2.4f * b.s, -0.03f), {math::pi / 2.0f, 0.0f, 0.0f});
}

void candyCane(Parts& b) {
  const Shared red = clay(0xE63946, 0.3f, 0.3f, 0.0f);
  const Shared white = clay(0xFFFFFF, 0.3f, 0.3f, 0.0f);
  for (int k = 0; k < 9; ++k)
    b.add(b.cyl(0.15f, 0.26f, 14), k % 2 ? white : red, {0.0f, 0.13f + 0.25f * static_cast<float>(k), 0.0f});
  b.add(b.torus(0.35f, 0.15f), clay(0xE63946, 0.3f, 1.0f, 0.0f), {0.35f, 2.3f, 0.0f}, {math::pi / 2.0f, 0.0f, 0.0f});
  b.cylinder(0.2f, 1.15f, {0.0f, 1.15f, 0.0f});
}

void cupcake(Parts& b, RNG& rng) {
  static constexpr std::array<std::uint32_t, 3> cups{0x4CC9F0, 0xFF8FAB, 0xFFD23F};
  const std::uint32_t p = pick(rng, cups);
  // The first radius is the top one, so the cup widens from 0.5 at the foot to 0.7 under the
  // frosting.
  b.add(b.cone(0.7f, 0.5f, 0.7f, 16), clay(p, 0.62f, 1.0f, 0.0f), {0.0f, 0.35f, 0.0f});
  const Shared frosting = clay(0xFFF0F6, 0.6f, 1.0f, 0.0f);
  b.add(b.sphere(0.7f, 20), frosting, {0.0f, 0.85f, 0.0f}, {}, {1.0f, 0.6f, 1.0f});
  b.add(b.sphere(0.45f, 18), frosting, {0.0f, 1.2f, 0.0f}, {}, {1.0f, 0.7f, 1.0f});
  b.add(b.sphere(0.17f, 12), clay(0xE63946, 0.3f, 1.0f, 0.0f), {0.0f, 1.55f, 0.0f});
}

void gumdrop(Parts& b, RNG& rng) {
  static constexpr std::array<std::uint32_t, 5> colors{0xF72585, 0x4CC9F0, 0x80ED99, 0xFFD23F, 0xB388EB};
  const std::uint32_t p = pick(rng, colors);
  // Stretched to a half height of 0.66 around 0.4, the drop sinks 0.26 into the ground, which
  // gives it a flat foot.
  b.add(b.sphere(0.6f, 20), clay(p, 0.15f, 0.5f, 0.15f), {0.0f, 0.4f, 0.0f}, {}, {1.0f, 1.1f, 1.0f});
}

void donut(Parts& b) {
  b.add(b.torus(0.6f, 0.3f), clay(0xC68642, 0.6f, 1.0f, 0.0f), {0.0f, 0.3f, 0.0f});
  b.add(b.torus(0.6f, 0.25f), clay(0xFF8FAB, 0.4f, 1.0f, 0.0f), {0.0f, 0.42f, 0.0f}, {}, {1.0f, 0.6f, 1.0f});
}

void iceSpike(Parts& b) {
  const Shared ice = clay(0xBDE6FF, 0.15f, 0.3f, 0.2f);
  for (int k = 0; k < 3; ++k) {
    const float a = 2.1f * static_cast<float>(k);
    const float h = 1.6f - 0.35f * static_cast<float>(k);
    // The height is also used for the centre, so spikes of 1.6, 1.25 and 0.9 all start at the
    // ground.
    b.add(b.cone(0.0f, 0.32f, h, 6), ice, {0.3f * std::cos(a), h / 2.0f, 0.3f * std::sin(a)},
          {0.2f * std::sin(a), 0.0f, 0.2f * std::cos(a)});
  }
}

void igloo(Parts& b) {
  const Shared snow = clay(0xF7FBFF, 0.85f, 1.5f, 0.0f);
  // The centre is at ground level, so only the upper half shows, as a dome about 1.19 high.
  b.add(b.sphere(1.4f, 32), snow, {0.0f, 0.0f, 0.0f}, {}, {1.0f, 0.85f, 1.0f});
  b.add(b.cyl(0.55f, 0.9f, 20), snow, {0.0f, 0.45f, 1.3f}, {math::pi / 2.0f, 0.0f, 0.0f});
  // The dark disc sits at the end of the tunnel, which reaches 1.75, and stands out just enough to
  // cover its mouth.
  b.add(b.cyl(0.42f, 0.1f, 20), clay(0x3A4A66, 0.62f, 1.0f, 0.0f), {0.0f, 0.45f, 1.76f}, {math::pi / 2.0f, 0.0f, 0.0f});
  b.solid(Collider::Shape::sphere(1.35f * b.s), {0.0f, 0.0f, 0.0f});
}

void crater(Parts& b) {
  // The rim and the floor take their colours from the level's theme, so a crater matches the
  // ground of its world. Both heights are fixed in metres, which keeps them low at any scale.
  b.addAt(b.torus(1.1f, 0.3f), clay(b.level.theme.dirt, 0.9f, 2.0f, 0.0f), b.at + glm::vec3(0.0f, 0.05f, 0.0f), {},
          {1.0f, 0.5f, 1.0f});
  b.addAt(eng::makeCylinder(b.s, 0.05f, 24), clay(b.level.theme.rock, 0.9f, 1.0f, 0.0f),
          b.at + glm::vec3(0.0f, 0.02f, 0.0f));
}

void rocket(Parts& b) {
  b.add(b.caps(0.45f, 2.4f), clay(0xFFFFFF, 0.4f, 1.0f, 0.0f), {0.0f, 1.4f, 0.0f});
  b.add(b.cone(0.0f, 0.42f, 0.7f, 20), clay(0xE63946, 0.4f, 1.0f, 0.0f), {0.0f, 2.75f, 0.0f});
  b.add(b.cyl(0.2f, 0.1f, 16), clay(0x4CC9F0, 0.2f, 1.0f, 0.8f), {0.0f, 1.8f, 0.42f}, {math::pi / 2.0f, 0.0f, 0.0f});
  const Shared fin = clay(0xE63946, 0.62f, 1.0f, 0.0f);
  for (int k = 0; k < 3; ++k) {
    const float a = twoPi * static_cast<float>(k) / 3.0f;
    b.add(b.box({0.1f, 0.7f, 0.5f}, 0.04f), fin, {0.5f * std::cos(a), 0.45f, 0.5f * std::sin(a)}, {0.0f, -a, 0.0f});
  }
  // Covers the body up to 2.8; the nose goes on to 3.1 without a collider.
  b.cylinder(0.5f, 1.4f, {0.0f, 1.4f, 0.0f});
}

void dish(Parts& b) {
  b.add(b.cyl(0.1f, 1.4f, 10), clay(0x9AA3B5, 0.62f, 1.0f, 0.0f), {0.0f, 0.7f, 0.0f});
  b.add(b.sphere(0.9f, 24), clay(0xE8ECF2, 0.4f, 1.0f, 0.0f), {0.0f, 1.6f, 0.0f}, {0.7f, 0.0f, 0.0f},
        {1.0f, 0.25f, 1.0f});
  // The dish leans towards positive z, and this ball sits 0.3 above and 0.3 in front of its
  // centre, close to the line it faces along.
  b.add(b.sphere(0.1f, 10), clay(0xFF3D5A, 0.62f, 1.0f, 1.0f), {0.0f, 1.9f, 0.3f});
}

void barrel(Parts& b) {
  b.add(b.cyl(0.45f, 1.0f, 20), clay(0x9C6B3A, 0.7f, 1.2f, 0.0f), {0.0f, 0.5f, 0.0f});
  const Shared hoop = clay(0x3D405B, 0.62f, 1.0f, 0.0f);
  // The hoops are barely wider than the barrel, 0.46 against 0.45, and their pipe makes them stand
  // out.
  for (float y : {0.2f, 0.8f}) b.add(b.torus(0.46f, 0.04f), hoop, {0.0f, y, 0.0f});
  b.cylinder(0.45f, 0.5f, {0.0f, 0.5f, 0.0f});
}

void chest(Parts& b) {
  b.add(b.box({1.1f, 0.6f, 0.7f}, 0.06f), clay(0x8B5A2B, 0.7f, 1.0f, 0.0f), {0.0f, 0.3f, 0.0f});
  // The lid is a cylinder on its side, as long as the box is wide and as thick as it is deep.
  // Centred on the box's top edge, it shows only its upper half as a rounded lid.
  b.add(b.cyl(0.35f, 1.1f, 16), clay(0x9C6B3A, 0.7f, 1.0f, 0.0f), {0.0f, 0.6f, 0.0f}, {0.0f, 0.0f, math::pi / 2.0f});
  b.add(b.box({0.18f, 0.25f, 0.1f}, 0.03f), clay(0xFFC12E, 0.3f, 1.0f, 0.3f), {0.0f, 0.55f, 0.37f});
}

void cannon(Parts& b) {
  b.add(b.box({0.9f, 0.4f, 1.2f}, 0.08f), clay(0x8B5A2B, 0.62f, 1.0f, 0.0f), {0.0f, 0.35f, 0.0f});
  // The barrel starts upright and tips 1.2 radians towards positive z, which leaves it about 21
  // degrees above level.
  b.add(b.cyl(0.28f, 1.5f, 18), clay(0x2B2D42, 0.3f, 1.0f, 0.0f), {0.0f, 0.75f, 0.2f}, {1.2f, 0.0f, 0.0f});
  const Shared wheel = clay(0x6B4226, 0.62f, 1.0f, 0.0f);
  for (float x : {-0.5f, 0.5f}) b.add(b.cyl(0.3f, 0.12f, 16), wheel, {x, 0.3f, 0.0f}, {0.0f, 0.0f, math::pi / 2.0f});
}

void lavaRock(Parts& b) {
  b.add(b.sphere(0.9f, 20), clay(0x2B2222, 0.9f, 2.0f, 0.0f), {0.0f, 0.45f, 0.0f}, {}, {1.0f, 0.75f, 0.9f});
  const Shared crack = clay(0xFF5A1F, 0.4f, 1.0f, 1.4f);
  for (int k = -1; k <= 1; ++k) {
    const float fk = static_cast<float>(k);
    // The cracks lie just at the rock's surface on the positive z side only; the other sides have
    // no glow.
    b.add(b.caps(0.05f, 0.7f), crack, {0.3f * fk, 0.6f, 0.75f}, {0.0f, 0.0f, 0.6f * fk + 0.3f});
  }
  b.solid(Collider::Shape::sphere(0.7f * b.s), {0.0f, 0.4f, 0.0f});
}

void stormRod(Parts& b) {
  b.add(b.cyl(0.08f, 3.0f, 10), clay(0x9AA3B5, 0.3f, 1.0f, 0.0f), {0.0f, 1.5f, 0.0f});
  b.add(b.sphere(0.25f, 14), clay(0x4CC9F0, 0.2f, 1.0f, 1.5f), {0.0f, 3.1f, 0.0f});
}

void bigStar(Parts& b, RNG& rng) {
  const float y = rng.r(0.0f, 3.0f);
  // The path is not made by a Parts helper, so its radii must be multiplied by s here.
  eng::Path2D star = Geo::starPath(5, 0.9 * static_cast<double>(b.s), 0.42 * static_cast<double>(b.s));
  star.flatness = 0.01;
  const float depth = 0.35f * b.s;
  // The bevel may not pass 0.49 of the depth, or the front and back bevels would meet. At these
  // proportions the limit is idle: 0.12 s is below 0.49 × 0.35 s, about 0.17 s.
  b.add(eng::makeShape(star, depth, std::min(0.49f * depth, 0.12f * b.s), &Geo::roundProfile()),
        clay(0xFFD23F, 0.3f, 1.0f, 0.6f), {0.0f, 1.3f, 0.0f}, {0.0f, y, 0.2f});
  b.add(b.cyl(0.06f, 0.6f, 8), clay(0xFFFFFF, 0.62f, 1.0f, 0.0f), {0.0f, 0.3f, 0.0f});
}

}  // namespace

void Level::deco(const Deco& d, glm::vec3 at, float s) {
  // The kind and the colour are not part of the seed, so two different kinds at the same point and
  // scale start from the same draws. Adding or reordering draws in a piece changes how it looks in
  // every world that has it.
  RNG rng(stableHash(positionText(at) + floatText(s)));
  Parts b{*this, at, s};
  using K = Deco::Kind;
  // There is no default case: a kind without a case here would draw nothing.
  switch (d.kind) {
    case K::tree: return tree(at, s, d.color, true);
    case K::bush: return bush(at, 1.2f * s, d.color);
    case K::cloudPuff: return cloudPuff(b, rng, d.color);
    case K::crystal: return crystalCluster(b, d.color);
    // pine and snowPine share one model and differ only in the last argument.
    case K::pine: return pine(at, s, false);
    case K::snowPine: return pine(at, s, true);
    case K::palm: return palm(at, s, 0.25f);
    case K::rock: return rock(at, s, std::nullopt, true);
    case K::mushroom: return mushroom(at, 1.4f * s);
    case K::bigMushroom: return bigMushroom(b, rng);
    case K::giantFlower: return giantFlower(b, rng);
    case K::flowers:
      for (int k = 0; k < 6; ++k) {
        // this-> matters: the local rng hides the level's own. These draws advance the level's
        // generator, so adding or removing a flowers decoration changes whatever is drawn from it
        // later.
        const float a = this->rng.r(0.0f, twoPi);
        const float dist = this->rng.r(0.0f, 1.4f * s);
        flower({at.x + std::cos(a) * dist, at.y, at.z + std::sin(a) * dist});
      }
      return;
    case K::cactus: return cactus(b);
    case K::pyramid: return pyramid(b);
    case K::obelisk: return obelisk(b);
    case K::vase: return vase(b);
    case K::mesa: return mesa(b);
    case K::coral: return coral(b, rng);
    case K::seaweed: return blades(b, rng, 0x2E9E4F, false);
    case K::starfish: {
      static constexpr std::array<std::uint32_t, 3> colors{0xFF8C42, 0xFF5D8F, 0xFFD23F};
      // starfish receives no scale, so s only affects which colour is picked, through the seed.
      return starfish(at, pick(rng, colors));
    }
    case K::shell: return shell(b);
    case K::reeds: return blades(b, rng, 0x6B8E23, true);
    // Like autumnTree, an ordinary tree with leaves from its own palette; the colour in the Deco
    // is ignored.
    case K::sakura: {
      static constexpr std::array<std::uint32_t, 3> colors{0xFFB7D5, 0xFF9EC4, 0xFFD1E3};
      return tree(at, s, pick(rng, colors), true);
    }
    case K::autumnTree: {
      static constexpr std::array<std::uint32_t, 4> colors{0xFF8C42, 0xE63946, 0xFFC12E, 0xD9822B};
      return tree(at, s, pick(rng, colors), true);
    }
    case K::pumpkin: return pumpkin(b);
    case K::haybale: return haybale(b, rng);
    case K::fence: return fence(b, rng);
    case K::barn: return barn(b);
    case K::lantern: return lantern(b);
    case K::fireflies: return fireflies(b, rng);
    case K::glowMushroom: return glowMushroom(b, rng);
    case K::deadTree: return deadTree(b);
    case K::rainbow: return rainbow(b, rng);
    case K::lollipop: return lollipop(b, rng);
    case K::candyCane: return candyCane(b);
    case K::cupcake: return cupcake(b, rng);
    case K::gumdrop: return gumdrop(b, rng);
    case K::donut: return donut(b);
    case K::iceSpike: return iceSpike(b);
    // Only the point is passed on, so the scale has no effect on a snowman.
    case K::snowman: return snowman(at);
    case K::igloo: return igloo(b);
    case K::crater: return crater(b);
    case K::rocket: return rocket(b);
    case K::dish: return dish(b);
    case K::barrel: return barrel(b);
    case K::chest: return chest(b);
    case K::cannon: return cannon(b);
    case K::lavaRock: return lavaRock(b);
    case K::stormRod: return stormRod(b);
    case K::bigStar: return bigStar(b, rng);
  }
}
