#include <cmath>

#include <gtest/gtest.h>

#include "actors/Mover.h"
#include "actors/Rotator.h"
#include "collision/CollisionWorld.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

TEST(Mover, PhaseSetsTheStart) {
  const glm::vec3 a(0.0f, 0.0f, 0.0f), b(4.0f, 0.0f, 0.0f), size(3.0f, 1.0f, 3.0f);
  Mover start(a, b, size, 4.0f, 0xAA7744, std::nullopt, 0.0f);
  Mover half(a, b, size, 4.0f, 0xAA7744, 0x66CC44, 0.5f);
  Mover quarter(a, b, size, 4.0f, 0xAA7744, std::nullopt, 0.25f);
  EXPECT_EQ(start.node->position(), a);
  EXPECT_NEAR(half.node->position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(quarter.node->position().x, 2.0f, 1e-5f);
  quarter.move(0.1f);
  EXPECT_GT(quarter.node->position().x, 2.0f);
  EXPECT_EQ(start.collider->position(), a);
  EXPECT_TRUE(start.collider->dynamic);
  EXPECT_TRUE(start.isPlatform());
  EXPECT_EQ(start.node->children().size(), 3u);  // body and two bulbs
  EXPECT_EQ(half.node->children().size(), 4u);   // and the top slab
}

TEST(Mover, CarriesThePlayerWithoutLag) {
  for (glm::vec3 b : {glm::vec3(6.0f, 0.0f, 0.0f), glm::vec3(0.0f, 3.0f, 0.0f)}) {
    PlayWorld w;
    auto m =
        std::make_shared<Mover>(glm::vec3(0.0f), b, glm::vec3(4.0f, 1.0f, 4.0f), 3.0f, 0xAA7744, std::nullopt, 0.0f);
    w.add(m, {m->collider});
    w.stand({0.5f, 0.5f, 0.0f});
    ASSERT_TRUE(w.player.grounded);
    const glm::vec3 offset = w.player.pos - m->node->position();
    for (int i = 0; i < 360; ++i) {
      w.step();
      ASSERT_TRUE(w.player.grounded) << i;
      const glm::vec3 now = w.player.pos - m->node->position();
      EXPECT_NEAR(now.x, offset.x, 2e-3f) << i;
      EXPECT_NEAR(now.y, offset.y, 2e-3f) << i;
    }
  }
}

TEST(Rotator, TurnsAndCarriesThePlayerAroundTheHub) {
  PlayWorld w;
  auto r = std::make_shared<Rotator>(glm::vec3(0.0f), glm::vec3(8.0f, 1.0f, 2.0f), -1.0f, 0xAA7744, std::nullopt);
  w.add(r, {r->collider});
  w.stand({3.0f, 0.5f, 0.0f});
  ASSERT_TRUE(w.player.grounded);
  const float yaw0 = w.player.yaw;
  const float turn0 = r->node->eulerAngles().y;
  const float angle0 = std::atan2(w.player.pos.x, w.player.pos.z);
  const float radius = std::hypot(w.player.pos.x, w.player.pos.z);
  w.steps(60);  // half a second at -1 rad/s: clockwise from above
  EXPECT_NEAR(r->node->eulerAngles().y - turn0, -0.5f, 1e-4f);
  // The player keeps its distance from the hub and turns with it, facing included.
  EXPECT_NEAR(std::hypot(w.player.pos.x, w.player.pos.z), radius, 1e-3f);
  EXPECT_NEAR(std::atan2(w.player.pos.x, w.player.pos.z) - angle0, -0.5f, 1e-3f);
  EXPECT_NEAR(w.player.yaw - yaw0, -0.5f, 1e-3f);
}

}  // namespace
