// The generator's small landing platforms in each biome's style, its foes and its decoration
// scatter around stations.

#include <array>
#include <cmath>

#include "actors/Armored.h"
#include "actors/Flame.h"
#include "actors/Flyer.h"
#include "actors/Ghost.h"
#include "actors/Spiky.h"
#include "actors/Walker.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "worlds/Generator.h"
#include "worlds/Level.h"

namespace {

// small draws an index into this list for each candy platform, so adding or removing a colour
// changes which colour a given draw picks.
constexpr std::array<std::uint32_t, 5> candyColors{0xFF8FAB, 0x4CC9F0, 0xFFD23F, 0x80ED99, 0xB388EB};

// A loose piece of scenery without a collider.
void piece(Level& level, std::shared_ptr<eng::Geometry> g, std::uint32_t color, float rough, float bump, float glow,
           glm::vec3 at) {
  g->setMaterial(Clay::mat(color, rough, bump, glow));
  auto n = eng::Node::make(std::move(g));
  n->setPosition(at);
  level.staticRoot->addChild(n);
}

}  // namespace

// With a sea the foot stands 1 below its surface at any platform height, otherwise 9 below the
// top. small passes p.y minus this as the pillar's height: with the sea at -3 and a top at 2, the
// foot is at -4 and the pillar is 6 tall.
float Generator::pillarFoot(float y) const { return b.sea ? b.seaY - 1.0f : y - 9.0f; }

// p is the point stood on, not the middle of the piece, so the box styles centre their block half
// its height lower. Their sides are twice radius, which makes them as wide as the round styles.
// slippery matters to the ice style alone.
void Generator::small(glm::vec3 p, float radius, bool slippery) {
  Level& level = *L;
  const Theme& t = level.theme;
  const glm::vec3 flat(0.0f);
  switch (b.small) {
    case PlatformStyle::island: level.island(p, radius, std::nullopt, std::nullopt, 2.0f, SurfaceKind::normal); return;
    case PlatformStyle::block:
      level.block({p.x, p.y - 0.4f, p.z}, {2.0f * radius, 0.8f, 2.0f * radius}, t.dirt, t.grass, flat,
                  SurfaceKind::normal);
      return;
    case PlatformStyle::pillar: level.pillar(p, radius, p.y - pillarFoot(p.y), t.rock, t.grass); return;
    case PlatformStyle::cloud:
      level.island(p, radius, t.grass, t.dirt, 1.2f, SurfaceKind::normal);
      // Five puffs 72 degrees apart hang under the rim. At radius 2 each is a 0.9 ball centred 1.6
      // out, so it reaches 2.5 from the middle, past the platform's edge.
      for (int k = 0; k < 5; ++k) {
        const float a = 2.0f * math::pi * static_cast<float>(k) / 5.0f + 0.3f;
        piece(level, eng::makeSphere(0.45f * radius, 16), t.grass, 0.85f, 0.6f, 0.0f,
              {p.x + 0.8f * radius * std::cos(a), p.y - 0.6f, p.z + 0.8f * radius * std::sin(a)});
      }
      return;
    // A set slippery flag short-circuits the draw, so it also shifts what every later use of r
    // receives.
    case PlatformStyle::ice: {
      // Without the flag, two floes in five come out bare and slippery.
      const bool icy = slippery || r.f() < 0.4f;
      // An icy floe passes no top colour and gets the ice surface. Both choices hang on the same
      // flag, so a floe with a grass top is not slippery.
      level.block({p.x, p.y - 0.3f, p.z}, {2.0f * radius, 0.6f, 2.0f * radius}, 0xA8DCFF,
                  icy ? std::nullopt : std::optional<std::uint32_t>(t.grass), flat,
                  icy ? SurfaceKind::ice : SurfaceKind::normal);
      return;
    }
    case PlatformStyle::candy: {
      const int k = r.i(static_cast<int>(candyColors.size()));
      level.block({p.x, p.y - 0.4f, p.z}, {2.0f * radius, 0.8f, 2.0f * radius},
                  candyColors[static_cast<std::size_t>(k)], 0xFFFFFF, flat, SurfaceKind::normal);
      return;
    }
    case PlatformStyle::metal:
      level.block({p.x, p.y - 0.35f, p.z}, {2.0f * radius, 0.7f, 2.0f * radius}, 0x7A8296, 0xD0D6E0, flat,
                  SurfaceKind::normal);
      // The lamps mark the near edge, the side the player comes from.
      for (float x : {p.x - radius + 0.2f, p.x + radius - 0.2f})
        piece(level, eng::makeSphere(0.12f, 10), 0xFFD23F, 0.3f, 1.0f, 0.8f, {x, p.y + 0.05f, p.z + radius - 0.2f});
      return;
    case PlatformStyle::log:
      level.pillar(p, radius, p.y - pillarFoot(p.y), 0x6B4226, 0x8B5A2B);
      piece(level, eng::makeTorus(0.6f * radius, 0.05f, 48, 16), 0x5A3A22, 0.62f, 1.0f, 0.0f, {p.x, p.y + 0.02f, p.z});
      return;
  }
}

// Draws random places round m and keeps those that pass. avoid is taken by value: the function
// adds its own placed pieces to that copy, so they keep their distance from each other as well as
// from the caller's points.
void Generator::decorate(glm::vec3 m, float radius, int n, std::vector<glm::vec3> avoid) {
  if (b.deco.empty() || n < 1) return;
  std::vector<glm::vec3>& keep = avoid;
  // Twelve tries for each wanted piece bound the loop, so a crowded island may end with fewer than
  // n.
  int attempts = 12 * n;
  int placed = 0;
  while (placed < n && attempts > 0) {
    --attempts;
    // All three draws come before any rejection, so each refused try uses up the same number. An
    // accepted one draws two more, for kind and scale.
    const float f1 = r.f();
    const float f2 = r.f();
    const float f3 = r.f();
    // The angle runs from 0.35 to 2.8, where the sine stays positive, so f1 alone picks the side.
    // The distance is 0.5 to 0.82 of radius: at radius 5, f2 0.5 and f3 0 give a piece 2.5 to the
    // side, just outside the 2.2 lane. Under a radius of about 2.7 no try can clear that lane.
    const float a = 0.35f + 2.45f * f2;
    const float s = radius * (0.5f + 0.32f * f3);
    const float side = std::sin(a) * s;
    const glm::vec3 q{f1 >= 0.5f ? m.x + side : m.x - side, m.y, m.z + std::cos(a) * s};
    // The route's lane stays free.
    if (std::fabs(q.x - m.x) < 2.2f) continue;
    bool crowded = false;
    // The distance is measured in plan, so a kept point high above the island clears the ground
    // under it too.
    for (const glm::vec3& k : keep) {
      const float dx = k.x - q.x, dz = k.z - q.z;
      if (std::sqrt(dx * dx + dz * dz) < 2.4f) crowded = true;
    }
    if (crowded) continue;
    keep.push_back(q);
    const int kind = r.i(static_cast<int>(b.deco.size()));
    const float scale = r.r(0.8f, 1.15f);
    L->deco(b.deco[static_cast<std::size_t>(kind)], q, scale);
    ++placed;
  }
}

// Makes no draw when the biome has no walking foe, one when the roll fails and two when it
// succeeds. The chance grows with d: at 0.6 it is 0.35 + 0.3 = 0.65.
std::optional<Foe> Generator::groundFoe() {
  std::vector<Foe> ground;
  for (const Foe& foe : b.foes)
    if (foe.walksOnGround()) ground.push_back(foe);
  if (ground.empty()) return std::nullopt;
  const float roll = r.f();
  if (roll >= 0.35f + 0.5f * d) return std::nullopt;
  return ground[static_cast<std::size_t>(r.i(static_cast<int>(ground.size())))];
}

// The moving foes are given a and to as the ends of their path, while the ghost takes only spot. s
// raises one figure of each moving kind with d: at 0.5 it is 1.2, so a walker gets 2.16 instead of
// 1.8.
std::shared_ptr<Actor> Generator::foeActor(const Foe& foe, glm::vec3 a, glm::vec3 to, glm::vec3 spot) {
  const float s = 1.0f + 0.4f * d;
  RandomSource& random = *L->random;
  switch (foe.kind) {
    case Foe::Kind::walker: return std::make_shared<Walker>(a, to, foe.walkerStyle, 1.8f * s);
    case Foe::Kind::spiky: return std::make_shared<Spiky>(a, to, foe.body, foe.spikes, 2.0f * s);
    case Foe::Kind::armored: return std::make_shared<Armored>(a, to, foe.armoredStyle, 1.3f * s);
    case Foe::Kind::flyer: return std::make_shared<Flyer>(a, to, foe.flyerStyle, 4.4f, 2.0f * s, random);
    case Foe::Kind::flame: return std::make_shared<Flame>(a, to, 1.5f * s, false, random);
    case Foe::Kind::spark: return std::make_shared<Flame>(a, to, 1.8f * s, true, random);
    case Foe::Kind::ghost: return std::make_shared<Ghost>(spot, random);
  }
  return nullptr;
}

// The path crosses the island along x, at right angles to the route, and is twice span long.
void Generator::addFoe(const Foe& foe, glm::vec3 p, float span) {
  L->add(foeActor(foe, {p.x - span, p.y, p.z}, {p.x + span, p.y, p.z}, p), {});
}
