/*
 * Checks the bits thrown by burst, dust, steam, splat and confetti: their random start, motion,
 * shrinking, shared geometry and removal. Each bit is a node under one root, so the tests compare
 * the count with the root's children and follow single nodes through update. The total is held to
 * 320 by dropping the oldest first.
 */
#include "actors/Bits.h"
#include "engine/scene/Node.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(Bits, DrawOrderFromSeed99) {
  Bits bits;
  const glm::vec3 p(1.0f, 2.0f, 3.0f);
  bits.burst(p, 0xFF0000, true, 0.0f, 2, 4.0f, 6.0f, 0.2f, 1.0f, 10.0f, true);
  bits.burst(p, 0x00FF00, false, 0.0f, 1, 4.0f, 6.0f, 0.2f, 1.0f, 10.0f, false);
  ASSERT_EQ(bits.root->children().size(), 3u);
  const auto nodes = bits.root->children();
  const float dt = 0.1f;
  bits.update(dt);
  // Eight draws for a spinning bit, five for a plain one, in the stated order.
  RNG rng(99);
  // Replays the draws with a second generator, so adding or reordering a draw in burst shifts
  // every later value. Bits 0 and 1 spin; bit 2 comes from the plain burst.
  for (int i = 0; i < 3; ++i) {
    const float a = 2.0f * 3.14159265358979f * rng.f();
    const float sp = 4.0f * (0.4f + 0.6f * rng.f());
    const float u = 6.0f * (0.5f + 0.5f * rng.f());
    const float s = 0.2f * (0.7f + 0.6f * rng.f());
    glm::vec3 turn(0.0f);
    if (i < 2) {
      // Drawn into named variables one by one, which fixes the order x, y, z.
      const float x = 16.0f * rng.f() - 8.0f;
      const float y = 16.0f * rng.f() - 8.0f;
      const float z = 16.0f * rng.f() - 8.0f;
      turn = {x, y, z};
    }
    const float life = 1.0f * (0.7f + 0.5f * rng.f());
    // Gravity changes the speed before the move, so the first step already uses u - 1.
    const glm::vec3 v(std::cos(a) * sp, u - 10.0f * dt, std::sin(a) * sp);
    const glm::vec3 at = nodes[i]->position();
    EXPECT_NEAR(at.x, p.x + v.x * dt, 1e-5f) << i;
    EXPECT_NEAR(at.y, p.y + v.y * dt, 1e-5f) << i;
    EXPECT_NEAR(at.z, p.z + v.z * dt, 1e-5f) << i;
    // The shrink divides by the life passed to burst, not by the bit's own. With a life of 0.8,
    // the factor after 0.1 s is sqrt(0.7) = 0.837.
    EXPECT_NEAR(nodes[i]->scale().x, s * std::sqrt((life - dt) / 1.0f), 1e-5f) << i;
    EXPECT_NEAR(nodes[i]->eulerAngles().x, turn.x * dt, 1e-5f) << i;
    EXPECT_FALSE(nodes[i]->castsShadow);
  }
}

TEST(Bits, NeverMoreThan320) {
  Bits bits;
  bits.dust({0.0f, 0.0f, 0.0f}, 315);
  const auto oldest = bits.root->children()[0];
  const auto eighth = bits.root->children()[7];
  // Makes the former eighth bit the first, so 7 were dropped: 315 - 7 + 12 new ones = 320.
  bits.splat({0.0f, 0.0f, 0.0f}, 0xFFFFFF);
  EXPECT_EQ(bits.count(), 320u);
  EXPECT_EQ(bits.root->children().size(), 320u);
  EXPECT_EQ(oldest->parent(), nullptr);
  EXPECT_EQ(bits.root->children()[0], eighth);
  // A single burst larger than the limit must also end at 320.
  bits.burst({0.0f, 0.0f, 0.0f}, 0x123456, false, 0.0f, 400, 1.0f, 1.0f, 0.1f, 1.0f, 1.0f, false);
  EXPECT_EQ(bits.count(), 320u);
  bits.confetti({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(bits.count(), 320u);
}

TEST(Bits, ShrinkRetireAndClear) {
  Bits bits;
  bits.steam({0.0f, 0.0f, 0.0f});
  bits.dust({0.0f, 0.0f, 0.0f}, 0);
  ASSERT_EQ(bits.count(), 4u);
  const auto bit = bits.root->children()[0];
  const float y0 = bit->position().y;
  bits.update(0.1f);
  const float y1 = bit->position().y;
  bits.update(0.1f);
  EXPECT_GT(bit->position().y - y1, y1 - y0);  // steam rises faster and faster
  bits.update(2.0f);                           // longer than any life: gone without a last move
  EXPECT_EQ(bits.count(), 0u);
  EXPECT_TRUE(bits.root->children().empty());

  const auto g = bits.geo(0xE8DCC8, false, 0.0f);
  bits.dust({0.0f, 0.0f, 0.0f}, 3);
  EXPECT_EQ(bits.root->children()[0]->geometry, g);  // the cached geometry is shared
  EXPECT_EQ(bits.root->children()[0]->position().y, 0.1f);
  bits.clear();
  EXPECT_EQ(bits.count(), 0u);
  EXPECT_TRUE(bits.root->children().empty());
  // Changing either the last or the second argument gives another geometry, so both are part of
  // the cache's key.
  EXPECT_NE(bits.geo(0xE8DCC8, false, 1.5f), g);
  EXPECT_NE(bits.geo(0xE8DCC8, true, 0.0f), g);
}

}  // namespace
