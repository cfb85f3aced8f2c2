// The distant scenery that rings a world far beyond the playfield, drawn from the world's own far
// generator, and the two pieces others place directly: far islands and drifting clouds.

#include <array>
#include <cmath>
#include <cstdlib>

#include "actors/Cloud.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "engine/draw/Path2D.h"
#include "engine/scene/Extrusion.h"
#include "engine/scene/Primitives.h"
#include "worlds/Biome.h"
#include "worlds/Level.h"
#include "worlds/SceneryPiece.h"

namespace {

using Shared = std::shared_ptr<eng::Material>;

// A full turn in radians, with which stars turns a draw of rng.f into a heading.
constexpr float twoPi = 6.283185f;
// pick draws from the first four of these palettes. aurora reads auroraBands in order, one colour
// to a curtain, so that one must keep at least three.
constexpr std::array<std::uint32_t, 3> mesaColors{0xC0532A, 0xE07A3F, 0xB5532A};
constexpr std::array<std::uint32_t, 4> castleStone{0xFFB3C6, 0xB388EB, 0x8FD3FF, 0xFFE066};
constexpr std::array<std::uint32_t, 3> castleRoofs{0xF72585, 0x4CC9F0, 0x8338EC};
constexpr std::array<std::uint32_t, 5> planetColors{0xFF8C42, 0x4CC9F0, 0xB388EB, 0x80ED99, 0xFF5D8F};
constexpr std::array<std::uint32_t, 3> auroraBands{0x80ED99, 0x4CC9F0, 0xB388EB};

// Even elements go to the left, odd ones to the right.
float side(int k, float x) { return k % 2 == 0 ? -x : x; }

// Takes one rng.i call. The result has to stay below N, as the subscript is unchecked.
template <std::size_t N>
std::uint32_t pick(RNG& rng, const std::array<std::uint32_t, N>& list) {
  return list[static_cast<std::size_t>(rng.i(static_cast<int>(N)))];
}

// Builders for the distant pieces, made for one Level::backdrop call and holding references to its
// level and generator. L is the length of the world, which runs from z 0 towards -L. Draws go into
// named locals before use, so the scenery doesn't hang on the order in which a compiler evaluates
// arguments.
struct Distant {
  Level& level;
  RNG& rng;
  float L;
  eng::Node& root() const { return *level.staticRoot; }

  // Centring at half the height less 24 keeps the foot at y -24 for any h: 90 gives a centre of 21
  // and a peak at 66.
  void mountain(float q, float h, float x, float z, std::uint32_t rock, std::optional<std::uint32_t> snow) const {
    addPiece(root(), eng::makeCone(0.08f * q, q, h, 40), Clay::mat(rock, 0.85f, 2.5f, 0.0f), {x, 0.5f * h - 24.0f, z});
    if (snow)
      addPiece(root(), eng::makeCone(0.0f, 0.38f * q, 0.38f * h, 40), Clay::mat(*snow, 0.85f, 2.0f, 0.0f),
               {x, 0.83f * h - 24.0f, z});
  }

  // Six peaks alternate sides at depths from 0.2 L to -1.2 L, so with L 100 from z 20 to -120. The
  // seventh has a fixed size and closes the view past the far end.
  void mountains(std::uint32_t rock, std::optional<std::uint32_t> snow) {
    for (int k = 0; k < 6; ++k) {
      const float x = side(k, rng.r(80.0f, 120.0f));
      const float z = -0.5f * L + 0.7f * L * rng.r(-1.0f, 1.0f);
      const float q = rng.r(25.0f, 40.0f);
      const float h = rng.r(45.0f, 80.0f);
      mountain(q, h, x, z, rock, snow);
    }
    const float x = rng.r(-30.0f, 30.0f);
    const float z = -L - rng.r(60.0f, 90.0f);
    mountain(45.0f, 90.0f, x, z, rock, snow);
  }

  // The spheres are squashed to 0.35 of their height about y -14, so radius 30 tops out at -3.5
  // and radius 18 at -7.7.
  void dunes(std::uint32_t sand) {
    const Shared m = Clay::mat(sand, 0.95f, 2.0f, 0.0f);
    for (int k = 0; k < 10; ++k) {
      const float q = rng.r(18.0f, 30.0f);
      const float x = side(k, rng.r(90.0f, 150.0f));
      const float z = -0.5f * L + L * rng.r(-1.0f, 1.0f);
      addPiece(root(), eng::makeSphere(q, 24), m, {x, -14.0f, z})->setScale({1.6f, 0.35f, 1.0f});
    }
  }

  void islands(bool palms) {
    for (int k = 0; k < 4; ++k) {
      const float x = side(k, rng.r(50.0f, 80.0f));
      const float y = rng.r(0.0f, 12.0f);
      const float z = -0.5f * L + 0.6f * L * rng.r(-1.0f, 1.0f);
      const float q = rng.r(6.0f, 10.0f);
      level.farIsland({x, y, z}, q, 3, palms);
    }
  }

  // The feet are at y -20, which leaves the tops between 10 and 30.
  void mesas() {
    for (int k = 0; k < 7; ++k) {
      const float x = side(k, rng.r(55.0f, 100.0f));
      const float z = -0.5f * L + 0.7f * L * rng.r(-1.0f, 1.0f);
      const float h = rng.r(30.0f, 50.0f);
      const float q = rng.r(9.0f, 16.0f);
      const std::uint32_t color = pick(rng, mesaColors);
      addPiece(root(), eng::makeCylinder(q, h, 20), Clay::mat(color, 0.9f, 2.5f, 0.0f), {x, 0.5f * h - 20.0f, z});
    }
  }

  void volcano() {
    const float z0 = -90.0f - L;
    const float x0 = rng.r(-20.0f, 20.0f);
    addPiece(root(), eng::makeCone(14.0f, 60.0f, 75.0f, 40), Clay::mat(0x3A2E2A, 0.9f, 2.5f, 0.0f), {x0, 7.0f, z0});
    // The cone's rim is at 7 + 37.5 = 44.5. This disc spans 44.1 to 45.1, so its upper face clears
    // the rim instead of coinciding with it.
    addPiece(root(), eng::makeCylinder(14.0f, 1.0f, 32), Clay::mat(0xFF5A1F, 0.4f, 1.0f, 1.5f), {x0, 44.6f, z0});
    const Shared smoke = Clay::mat(0x5A4A42, 0.9f, 1.0f, 0.0f);
    // The puffs climb 8 at a time from y 52 to 84.
    for (int k = 0; k < 5; ++k) {
      const float q = rng.r(6.0f, 10.0f);
      const float dx = rng.r(-8.0f, 8.0f);
      const float dz = rng.r(-8.0f, 8.0f);
      addPiece(root(), eng::makeSphere(q, 16), smoke, {x0 + dx, 52.0f + 8.0f * static_cast<float>(k), z0 + dz});
    }
  }

  // dz grows with the distance from the middle tower, which brings the outermost two 7.2 nearer
  // the playfield. A body starts at y 8, and its roof, 10 high and centred at h + 13, starts where
  // the body ends: at 48 for the middle one.
  void castle() {
    const float z0 = -70.0f - L;
    const float cx = rng.r(-15.0f, 15.0f);
    for (int k = -2; k <= 2; ++k) {
      const float dx = 12.0f * static_cast<float>(k);
      const float h = k == 0 ? 40.0f : 26.0f;
      const float dz = 0.3f * std::abs(dx);
      const std::uint32_t stone = pick(rng, castleStone);
      const std::uint32_t roof = pick(rng, castleRoofs);
      addPiece(root(), eng::makeCylinder(5.0f, h, 24), Clay::mat(stone, 0.6f, 1.0f, 0.0f),
               {cx + dx, 0.5f * h + 8.0f, z0 + dz});
      addPiece(root(), eng::makeCone(0.0f, 6.5f, 10.0f, 24), Clay::mat(roof, 0.62f, 1.0f, 0.0f),
               {cx + dx, h + 13.0f, z0 + dz});
    }
  }

  // Depth doesn't depend on L: z runs from -80 at the nearest for the first planet to -320 at the
  // farthest for the third.
  void planets() {
    for (int k = 0; k < 3; ++k) {
      const float x = rng.r(-120.0f, 120.0f);
      const float y = rng.r(40.0f, 90.0f);
      const float z = -30.0f * static_cast<float>(k) - rng.r(80.0f, 260.0f);
      const float q = rng.r(10.0f, 22.0f);
      const std::uint32_t color = pick(rng, planetColors);
      addPiece(root(), eng::makeSphere(q, 32), Clay::mat(color, 0.7f, 1.5f, 0.25f), {x, y, z});
      // The middle planet goes without a ring. The ring's inner edge is at 1.6 q - 0.12 q = 1.48
      // q, clear of the ball.
      if (k != 1)
        addPiece(root(), eng::makeTorus(1.6f * q, 0.12f * q, 48, 16), Clay::mat(0xFFE8B0, 0.5f, 1.0f, 0.2f), {x, y, z})
            ->setEulerAngles({0.4f, 0.0f, 0.3f});
    }
  }

  void pyramids() {
    const Shared sandstone = Clay::mat(0xE0C38A, 0.85f, 1.6f, 0.0f);
    for (int k = 0; k < 4; ++k) {
      const float h = rng.r(25.0f, 45.0f);
      const float x = side(k, rng.r(85.0f, 130.0f));
      const float z = -0.5f * L + 0.6f * L * rng.r(-1.0f, 1.0f);
      // Four segments make the cone a square pyramid; its foot is at y -8.
      addPiece(root(), eng::makeCone(0.0f, 0.9f * h, h, 4), sandstone, {x, 0.5f * h - 8.0f, z})
          ->setEulerAngles({0.0f, math::pi / 4.0f, 0.0f});
    }
  }

  // Heading a and elevation e put each star exactly 170 from the point halfway along the world.
  // The least elevation, 0.12, still gives a height of about 20.
  void stars() {
    const Shared light = Clay::mat(0xFFFFFF, 0.3f, 0.0f, 2.0f);
    for (int k = 0; k < 110; ++k) {
      const float a = twoPi * rng.f();
      const float e = rng.r(0.12f, 1.2f);
      const float q = rng.r(0.3f, 0.75f);
      addPiece(
          root(), eng::makeSphere(q, 6), light,
          {170.0f * std::cos(a) * std::cos(e), 170.0f * std::sin(e), -0.5f * L + 170.0f * std::cos(e) * std::sin(a)});
    }
  }

  // Depths are evenly spaced from 0 to -8/9 L; only the side distance, height and scale are drawn
  // here.
  void clouds() {
    for (int k = 0; k < 9; ++k) {
      const float x = side(k, rng.r(20.0f, 45.0f));
      const float y = rng.r(-4.0f, 20.0f);
      const float scale = rng.r(1.5f, 2.6f);
      level.cloud({x, y, -L * static_cast<float>(k) / 9.0f}, scale, 0.5f, 50.0f);
    }
  }

  // Three curtains of glowing panels beyond the far end, kept apart from the merged scenery.
  void aurora() {
    for (int b = 0; b < 3; ++b) {
      // The fourteen panels of a curtain share this material. Additive blending makes overlapping
      // panels brighten what is behind them instead of hiding it.
      auto m = Clay::unlit(auroraBands[static_cast<std::size_t>(b)], 0.35, nullptr);
      m->blendMode = eng::BlendMode::additive;
      m->doubleSided = true;
      const float fb = static_cast<float>(b);
      for (int i = 0; i < 14; ++i) {
        const float fi = static_cast<float>(i);
        // Panels 17 wide in steps of 16 overlap by about 1. Place and tilt come from sines alone,
        // so aurora takes nothing from rng.
        auto panel = addPiece(
            *level.root, eng::makePlane(17.0f, 30.0f), m,
            {-112.0f + 16.0f * fi, 70.0f + 6.0f * fb + 8.0f * std::sin(0.8f * fi + fb), -60.0f - L - 15.0f * fb});
        panel->setEulerAngles({0.2f, 0.0f, 0.15f * std::sin(fi)});
        panel->castsShadow = false;
      }
    }
  }
};

}  // namespace

void Level::backdrop(std::span<const Far> far, float length) {
  if (far.empty()) return;
  // Seeding from the id gives a world the same scenery each time for the same list and length. One
  // generator serves the whole list, so adding, removing or moving an entry shifts those after it,
  // except for aurora, which draws nothing.
  RNG farRng(stableHash("far" + std::string(rawValue(id))));
  Distant b{*this, farRng, length};
  for (const Far& f : far) {
    switch (f.kind) {
      case Far::Kind::mountains: b.mountains(f.color, f.snow); break;
      case Far::Kind::dunes: b.dunes(f.color); break;
      case Far::Kind::islands: b.islands(false); break;
      case Far::Kind::palmIslands: b.islands(true); break;
      case Far::Kind::mesas: b.mesas(); break;
      case Far::Kind::volcano: b.volcano(); break;
      case Far::Kind::castle: b.castle(); break;
      case Far::Kind::planets: b.planets(); break;
      case Far::Kind::pyramids: b.pyramids(); break;
      case Far::Kind::stars: b.stars(); break;
      case Far::Kind::clouds: b.clouds(); break;
      case Far::Kind::aurora: b.aurora(); break;
    }
  }
}

// The slab is 1.2 thick and centred 0.6 below p, so p.y is its top face, where the trees stand.
// The cone starts at the slab's lower face: for r 8 it spans 1.2 to 8.4 below p.
void Level::farIsland(glm::vec3 p, float r, int trees, bool palm) {
  const double d = r;
  eng::Path2D outline = eng::Path2D::oval({{-d, -d}, {2.0 * d, 2.0 * d}});
  outline.flatness = 0.01;
  addPiece(*staticRoot, eng::makeShape(outline, 1.2f, 0.5f, &Geo::roundProfile()),
           Clay::mat(theme.grass, 0.62f, 1.0f, 0.0f), p + glm::vec3(0.0f, -0.6f, 0.0f))
      ->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
  addPiece(*staticRoot, eng::makeCone(0.95f * r, 0.25f * r, 0.9f * r, 32), Clay::mat(theme.dirt, 0.8f, 1.0f, 0.0f),
           p + glm::vec3(0.0f, -(0.45f * r + 1.2f), 0.0f));
  // Steps of 2.4 radians, close to the golden angle, spread the trees for any count. Distances
  // alternate between a quarter and half of r, 2 and 4 for r 8, so the trunks stay on the island.
  for (int i = 0; i < trees; ++i) {
    const float angle = 2.4f * static_cast<float>(i);
    const float dist = (i % 2 == 0 ? 0.25f : 0.5f) * r;
    const glm::vec3 at{p.x + dist * std::cos(angle), p.y, p.z + dist * std::sin(angle)};
    if (palm)
      this->palm(at, 1.2f, 0.25f);
    else
      tree(at, 1.3f, std::nullopt, false);
  }
}

void Level::cloud(glm::vec3 p, float scale, float speed, float span) {
  // This draws from the level's own generator, not the backdrop's, so one cloud more or fewer
  // shifts whatever the level draws later.
  const std::uint64_t seed = rng.next();
  add(std::make_shared<Cloud>(p, scale, speed, span, seed), {});
}
