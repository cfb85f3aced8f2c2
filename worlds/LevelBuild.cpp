// The building blocks every world is laid out with: clay islands, blocks and pillars (static
// scenery with their colliders), coin patterns and friends.

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "actors/Coin.h"
#include "actors/Crate.h"
#include "actors/Disc.h"
#include "actors/Friend.h"
#include "base/Clay.h"
#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "worlds/Level.h"
#include "base/PositionText.h"

namespace {

// The material list is written onto the geometry itself, so each call needs a geometry of its own;
// a shared one would change nodes already made from it.
std::shared_ptr<eng::Node> clayNode(std::shared_ptr<eng::Geometry> g, std::uint32_t color, float rough, float bump) {
  g->materials = {Clay::mat(color, rough, bump, 0.0f)};
  return eng::Node::make(std::move(g));
}

std::shared_ptr<Collider> staticCollider(Collider::Shape shape, const glm::mat4& m, SurfaceKind surface, float bound) {
  auto c = std::make_shared<Collider>(shape, m);
  c->surface = surface;
  c->bound = bound;
  return c;
}

}  // namespace

// p is the centre of the walkable top face, and the rest hangs below it. The cone starts 0.7 down,
// inside the 0.8 thick disc, so no seam shows; with depth 3.5 it ends 4.2 down.
std::shared_ptr<Collider> Level::island(glm::vec3 p, float r, std::optional<std::uint32_t> grass,
                                        std::optional<std::uint32_t> dirt, float depth, SurfaceKind surface) {
  const std::uint32_t under = dirt.value_or(theme.dirt);

  auto top = clayNode(roundDisc(r, 0.8f, 0.34f), grass.value_or(theme.grass), 0.62f, 1.0f);
  top->setPosition({p.x, p.y - 0.4f, p.z});
  top->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
  staticRoot->addChild(top);

  auto cone = clayNode(eng::makeCone(0.96f * r, 0.32f * r, depth, 48), under, 0.75f, 1.3f);
  cone->setPosition({p.x, p.y - (0.5f * depth + 0.7f), p.z});
  staticRoot->addChild(cone);

  // Lumps come from the island's own place, never from the level's generator.
  const int lumps = static_cast<int>(0.8f * r);
  // Radius 7 gives int(5.6) = 5 lumps, radius 1.2 none. The draws in the loop are taken in a fixed
  // order; swapping them reshapes the existing islands.
  RNG local(stableHash(positionText(p)));
  const float base = std::min(0.25f * r, 1.0f);
  for (int i = 0; i < lumps; ++i) {
    const float a = local.r(0.0f, 2.0f * math::pi);
    const float d = local.r(0.35f * r, 0.75f * r);
    const float k = local.r(0.4f, 0.9f);
    const float q = local.r(0.2f, 0.6f);
    auto lump = clayNode(eng::makeSphere(base * k, 16), under, 0.75f, 1.3f);
    lump->setPosition({p.x + d * std::cos(a), p.y - 0.9f - depth * q, p.z + d * std::sin(a)});
    lump->setScale({1.0f, 0.8f, 1.0f});
    staticRoot->addChild(lump);
  }

  // Only a disc 1.2 deep is solid: half height 0.6, sunk by 0.6 so that its top meets p.y. The
  // cone and lumps are drawn only. In the bound, 0.36 is 0.6 squared.
  auto c =
      staticCollider(Collider::Shape::cylinder(r, 0.6f), glm::translate(glm::mat4(1.0f), p - glm::vec3(0, 0.6f, 0)),
                     surface, std::sqrt(r * r + 0.36f));
  world->add(c);
  return c;
}

std::shared_ptr<Collider> Level::block(glm::vec3 p, glm::vec3 size, std::optional<std::uint32_t> color,
                                       std::optional<std::uint32_t> top, glm::vec3 rot, SurfaceKind surface) {
  auto holder = eng::Node::make();
  holder->setPosition(p);
  holder->setEulerAngles(rot);
  const std::uint32_t body = color.value_or(theme.dirt);
  // The rounding stays under half the shortest side, so opposite edges cannot meet. A side of 0.5
  // would allow 0.245 and is held to 0.14.
  auto chamfer = [](glm::vec3 s, float most) { return std::min(0.49f * std::min({s.x, s.y, s.z}), most); };
  if (!top) {
    holder->addChild(clayNode(eng::makeBox(size.x, size.y, size.z, chamfer(size, 0.14f), 5), body, 0.7f, 1.1f));
  } else {
    // The body gives up 0.1 at the top and the slab ends flush with the collider. At height 0.8
    // the body spans -0.4 to 0.3 and the slab 0.1 to 0.4. A topped block must be higher than 0.1,
    // or no body is left.
    const glm::vec3 b{size.x, size.y - 0.1f, size.z};
    auto bodyNode = clayNode(eng::makeBox(b.x, b.y, b.z, chamfer(b, 0.14f), 5), body, 0.7f, 1.1f);
    bodyNode->setPosition({0.0f, -0.05f, 0.0f});
    holder->addChild(bodyNode);
    const glm::vec3 s{size.x + 0.12f, 0.3f, size.z + 0.12f};
    auto slab = clayNode(eng::makeBox(s.x, s.y, s.z, chamfer(s, 0.13f), 5), *top, 0.62f, 1.0f);
    slab->setPosition({0.0f, 0.5f * size.y - 0.15f, 0.0f});
    holder->addChild(slab);
  }
  staticRoot->addChild(holder);

  // The solid box takes the holder's transform, so this must follow the setting of position and
  // angles. The slab's 0.06 overhang is not solid.
  auto c = staticCollider(Collider::Shape::box(size / 2.0f), holder->transform(), surface, glm::length(size / 2.0f));
  world->add(c);
  return c;
}

std::shared_ptr<Collider> Level::pillar(glm::vec3 p, float r, float h, std::optional<std::uint32_t> color,
                                        std::optional<std::uint32_t> cap) {
  auto column = clayNode(eng::makeCylinder(r, h, 36), color.value_or(theme.rock), 0.75f, 1.4f);
  column->setPosition({p.x, p.y - h / 2.0f, p.z});
  staticRoot->addChild(column);
  if (cap) {
    auto capNode = clayNode(roundDisc(1.07f * r, 0.36f, 0.15f), *cap, 0.62f, 1.0f);
    // The cap's top comes 0.01 above p.y (0.18 - 0.17), which keeps it out of the plane of the
    // column's top.
    capNode->setPosition({p.x, p.y - 0.17f, p.z});
    capNode->setEulerAngles({-math::pi / 2.0f, 0.0f, 0.0f});
    staticRoot->addChild(capNode);
  }
  auto c = staticCollider(Collider::Shape::cylinder(r, h / 2.0f),
                          glm::translate(glm::mat4(1.0f), {p.x, p.y - h / 2.0f, p.z}), SurfaceKind::normal,
                          std::sqrt(r * r + (h / 2.0f) * (h / 2.0f)));
  world->add(c);
  return c;
}

void Level::crate(glm::vec3 p) {
  static constexpr std::array<std::uint32_t, 5> colors{0xFF6B6B, 0x4DA3FF, 0xB388EB, 0x2EC4B6, 0xFF8FAB};
  // The colour costs a draw from rng, so adding or moving a crate changes what later draws yield.
  auto c = std::make_shared<Crate>(p, colors[static_cast<std::size_t>(rng.i(5))], 0xFFE066, *random);
  add(c, {c->collider});
}

void Level::coin(glm::vec3 p) { add(std::make_shared<Coin>(p, false, std::nullopt, *random), {}); }

void Level::coinLine(glm::vec3 a, glm::vec3 b, int n) {
  for (int i = 0; i < n; ++i) {
    // A single coin lands on a, and the test avoids 0 / 0.
    const float t = n == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1);
    coin(a + (b - a) * t);
  }
}

void Level::coinRing(glm::vec3 m, float r, int n) {
  for (int i = 0; i < n; ++i) {
    // Dividing by n, not n - 1, keeps the last coin off the first: four stand a quarter turn
    // apart.
    const float th = 2.0f * math::pi * static_cast<float>(i) / static_cast<float>(n);
    coin({m.x + r * std::cos(th), m.y, m.z + r * std::sin(th)});
  }
}

void Level::coinArc(glm::vec3 a, glm::vec3 b, float height, int n) {
  for (int i = 0; i < n; ++i) {
    // A lone coin goes to the crown of the arch, where the sine is 1.
    const float t = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
    coin(a + (b - a) * t + glm::vec3(0.0f, height * std::sin(math::pi * t), 0.0f));
  }
}

// The same text is looked up in save.rescued, so changing the number or the form loses the
// friend's progress. Repeats are not filtered: use each n once per level.
std::string Level::friendID(int n) {
  std::string id = std::string(rawValue(this->id)) + "-" + std::to_string(n);
  friendIDs.push_back(id);
  return id;
}

void Level::friendAt(glm::vec3 p, int n) {
  const std::string id = friendID(n);
  add(std::make_shared<Friend>(p, id, save.rescued.contains(id)), {});
}
