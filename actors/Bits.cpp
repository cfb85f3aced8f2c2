/*
 * Creates short-lived nodes under root and animates them until their life runs out. The named
 * effects are presets for burst(), which takes a shared mesh from geo(), draws the scatter from
 * rng and appends to items. update() then moves, shrinks and removes them. Wherever an entry
 * leaves items its node is detached first, since root would otherwise keep showing it.
 */
#include "actors/Bits.h"

#include <charconv>
#include <cmath>

#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Primitives.h"

Bits::Bits() : root(eng::Node::make()), rng(99) {}

std::shared_ptr<eng::Geometry> Bits::geo(std::uint32_t color, bool cube, float glow) {
  char glowText[32];
  const auto end = std::to_chars(glowText, glowText + sizeof glowText, glow).ptr;
  // A white sparkle gives "16777215-false-1.5". The meshes stay in geos for reuse, even after
  // clear().
  const std::string key = std::to_string(color) + (cube ? "-true-" : "-false-") + std::string(glowText, end);
  auto& g = geos[key];
  if (!g) {
    // The mesh has unit size; burst() puts the real size in each node's scale, so one mesh serves
    // all sizes.
    g = cube ? Geo::box(glm::vec3(1.0f), 0.2f) : eng::makeSphere(1.0f, 10);
    g->setMaterial(Clay::mat(color, 0.6f, 0.4f, glow));
  }
  return g;
}

void Bits::burst(glm::vec3 p, std::uint32_t color, bool cube, float glow, int count, float speed, float up, float size,
                 float life, float grav, bool spin) {
  const auto g = geo(color, cube, glow);
  for (int i = 0; i < count; ++i) {
    const float a = 2.0f * math::pi * rng.f();
    const float sp = speed * (0.4f + 0.6f * rng.f());
    const float u = up * (0.5f + 0.5f * rng.f());
    auto n = eng::Node::make(g);
    n->setPosition(p);
    const float s = size * (0.7f + 0.6f * rng.f());
    n->setScale(s);
    n->castsShadow = false;
    root->addChild(n);
    glm::vec3 turn(0.0f);
    if (spin) {
      // Three separate statements fix the order of the draws, which C++ leaves open among
      // constructor arguments.
      const float rx = 16.0f * rng.f() - 8.0f;
      const float ry = 16.0f * rng.f() - 8.0f;
      const float rz = 16.0f * rng.f() - 8.0f;
      turn = glm::vec3(rx, ry, rz);
    }
    const float l = life * (0.7f + 0.5f * rng.f());
    // maxLife takes the nominal life, not the drawn one, so with draws from 0 to 1 the size factor
    // in update() starts between about 0.84 and 1.10.
    items.push_back(Bit{std::move(n), glm::vec3(std::cos(a) * sp, u, std::sin(a) * sp), l, life, grav, s, turn});
  }
  // New bits go at the back, so the front holds the oldest: 315 live plus 12 new makes 327, and
  // the first 7 go.
  if (items.size() > limit) {
    const auto excess = static_cast<std::ptrdiff_t>(items.size() - limit);
    for (auto it = items.begin(); it != items.begin() + excess; ++it) it->n->removeFromParent();
    items.erase(items.begin(), items.begin() + excess);
  }
}

void Bits::splat(glm::vec3 p, std::uint32_t color) {
  burst(p, color, false, 0.0f, 12, 4.5f, 6.0f, 0.13f, 0.8f, 20.0f, false);
}

void Bits::sparkle(glm::vec3 p, std::uint32_t color) {
  burst(p, color, false, 1.5f, 9, 3.0f, 3.5f, 0.07f, 0.55f, 6.0f, false);
}

void Bits::confetti(glm::vec3 p) {
  for (std::uint32_t color : {0xFF3D5Au, 0xFFC12Eu, 0x4DA3FFu, 0x2EC4B6u, 0xB388EBu, 0x80ED99u})
    burst(p, color, true, 0.0f, 8, 5.0f, 10.0f, 0.11f, 1.8f, 8.0f, true);
}

void Bits::dust(glm::vec3 p, int count) {
  burst(p + glm::vec3(0.0f, 0.1f, 0.0f), dustColor, false, 0.0f, count, 1.6f, 1.4f, 0.09f, 0.45f, 3.0f, false);
}

// Negative gravity makes the puffs speed up as they rise.
void Bits::steam(glm::vec3 p) { burst(p, 0xE8EEF5, false, 0.0f, 4, 0.8f, 2.2f, 0.18f, 0.8f, -2.0f, false); }

void Bits::update(float dt) {
  // Walking backwards lets an erase shift only entries already handled, and keeps the oldest-first
  // order burst() trims by.
  for (std::size_t i = items.size(); i-- > 0;) {
    Bit& b = items[i];
    b.life -= dt;
    if (b.life <= 0.0f) {
      b.n->removeFromParent();
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    b.v.y -= b.grav * dt;
    b.n->setPosition(b.n->position() + b.v * dt);
    // The square root keeps a bit large until late: at a quarter of maxLife it is still half size.
    // life is above zero here.
    b.n->setScale(b.size * std::sqrt(b.life / b.maxLife));
    if (b.spin != glm::vec3(0.0f)) b.n->setEulerAngles(b.n->eulerAngles() + b.spin * dt);
  }
}

void Bits::clear() {
  for (Bit& b : items) b.n->removeFromParent();
  items.clear();
}
