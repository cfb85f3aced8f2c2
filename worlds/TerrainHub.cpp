/*
 * Computes the ground as a chain of adjustments to one running height, colours it by height and
 * slope, and wraps the height function with its bounds in a Terrain.
 */
#include "worlds/TerrainHub.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace HubTerrain {

namespace {

constexpr glm::vec2 hill{24.0f, 12.0f};
constexpr glm::vec2 hollow{-21.0f, 15.0f};
// Under the three branch portals, in the hub's portal order.
constexpr std::array<glm::vec2, 3> portalPads{{{-13.0f, -20.0f}, {0.0f, -25.0f}, {13.0f, -20.0f}}};

float smooth(float t) {
  const float c = std::clamp(t, 0.0f, 1.0f);
  return c * c * (3.0f - 2.0f * c);
}

float distance(float x, float z, glm::vec2 c) {
  const float dx = x - c.x, dz = z - c.y;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

float height(float x, float z) {
  const float r = std::sqrt(x * x + z * z);
  const float w =
      1.3f * std::sin(0.12f * x + 0.5f) * std::cos(0.1f * z - 0.3f) + 0.6f * std::sin(0.27f * x + 0.19f * z);
  // Waves start beyond 14 units from the centre, and their troughs are cut, so they never dip
  // below the 0.6 base.
  float h = smooth((r - 14.0f) / 12.0f) * std::max(w, 0.0f) + 0.6f;
  const float dA = distance(x, z, hill);
  h = h + 5.5f * std::exp(-(dA * dA) / (2.0f * 6.5f * 6.5f));
  const float dB = distance(x, z, hollow);
  h = h - 2.4f * std::exp(-(dB * dB) / (2.0f * 3.6f * 3.6f));
  for (glm::vec2 pad : portalPads) {
    const float dP = distance(x, z, pad);
    // Comes after hill and hollow so their tails cannot tilt a pad: exactly 0.6 within 3.5 units,
    // untouched from 6.5.
    h = h + (0.6f - h) * (1.0f - smooth((dP - 3.5f) / 3.0f));
  }
  // Last, so the rim overrides everything: at radius 45 halfway to -3.5, from 50 exactly there.
  h = h + smooth((r - 40.0f) / 10.0f) * (-3.5f - h);
  return h;
}

std::uint32_t paint(glm::vec3 p, glm::vec3 n) {
  if (p.y < -0.1f) return 0xE9D3A2;
  if (n.y < 0.8f) return 0x9C6B45;
  if (p.y > 3.0f) return 0x86D961;
  return 0x78CF54;
}

std::shared_ptr<const Terrain> make() {
  auto t = std::make_shared<Terrain>();
  t->fn = height;
  t->minX = -58.0f;
  t->maxX = 58.0f;
  t->minZ = -58.0f;
  t->maxZ = 58.0f;
  return t;
}

}  // namespace HubTerrain
