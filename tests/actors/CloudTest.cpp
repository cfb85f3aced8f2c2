/*
 * Drives a cloud by calling its update directly and reads the result from its node, so no world
 * step is needed. The drift tests take constructor values for speed and span and check when the
 * position jumps back. The shape test calls no update at all, because the balls are built in the
 * constructor from the seed and the scale.
 */
#include "actors/Cloud.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/Bounds.h"
#include "engine/scene/Geometry.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

TEST(Cloud, DriftsAndWrapsExactlyToASpanBefore) {
  PlayWorld w;
  const glm::vec3 origin(5.0f, 20.0f, -3.0f);
  auto c = std::make_shared<Cloud>(origin, 1.0f, 1.0f, 10.0f, 7);
  w.add(c);
  // Steps of a tenth: the first lap reaches the wrap after 10 s, later laps take 20 s.
  std::vector<int> wraps;
  float lastX = origin.x;
  for (int i = 1; i <= 500; ++i) {
    c->update(0.1f, w.game);
    const glm::vec3 p = c->node->position();
    EXPECT_EQ(p.y, origin.y);
    EXPECT_EQ(p.z, origin.z);
    if (p.x < lastX) {
      EXPECT_EQ(p.x, origin.x - 10.0f);  // the step's overshoot is dropped
      wraps.push_back(i);
    }
    lastX = p.x;
  }
  // The two lookups below need at least two wraps, so the test stops here when there are fewer.
  ASSERT_GE(wraps.size(), 2u);
  // At 0.1 units a step the 10 units take 100 steps; rounding in the sum decides whether step 100
  // or 101 crosses the limit.
  EXPECT_NEAR(wraps[0], 101, 1);
  EXPECT_NEAR(wraps[1] - wraps[0], 200, 1);
}

TEST(Cloud, NegativeSpeedNeverWraps) {
  PlayWorld w;
  auto c = std::make_shared<Cloud>(glm::vec3(0.0f), 1.0f, -2.0f, 3.0f, 1);
  for (int i = 0; i < 100; ++i) c->update(0.1f, w.game);
  // 100 steps of -0.2 end at -20, far beyond the span of 3 on the other side.
  EXPECT_NEAR(c->node->position().x, -20.0f, 1e-3f);
}

TEST(Cloud, TheSeedGivesTheShape) {
  // Cloud b shares only seed and scale with a, so equal balls show that place, speed and span do
  // not affect the shape.
  Cloud a(glm::vec3(0.0f), 2.0f, 1.0f, 10.0f, 42), b(glm::vec3(9.0f), 2.0f, 0.5f, 4.0f, 42),
      other(glm::vec3(0.0f), 2.0f, 1.0f, 10.0f, 43);
  ASSERT_EQ(a.node->children().size(), 5u);
  EXPECT_FALSE(a.node->castsShadow);
  // Seed 42 at scale 2, worked out by hand from three draws per ball.
  struct Ball {
    float radius, y, z;
  };
  const Ball balls[] = {{1.473453f, 0.2562355f, 0.4426907f},
                        {2.313779f, -0.07556679f, -0.4089849f},
                        {2.907272f, 0.5126902f, -0.2377725f},
                        {1.867898f, -0.07431641f, 0.5282086f},
                        {1.548958f, -0.3122692f, 0.1284596f}};
  bool differs = false;
  for (int i = 0; i < 5; ++i) {
    const auto& n = *a.node->children()[i];
    EXPECT_NEAR(n.position().x, 1.8f * static_cast<float>(i - 2), 1e-6f) << i;
    EXPECT_NEAR(n.position().y, balls[i].y, 1e-6f) << i;
    EXPECT_NEAR(n.position().z, balls[i].z, 1e-6f) << i;
    EXPECT_NEAR(n.geometry->bounds().max.y, balls[i].radius, 1e-5f) << i;
    EXPECT_EQ(n.position(), b.node->children()[i]->position());
    differs = differs || n.position() != other.node->children()[i]->position();
  }
  EXPECT_TRUE(differs);
}

}  // namespace
