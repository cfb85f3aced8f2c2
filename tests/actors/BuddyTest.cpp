#include <gtest/gtest.h>

#include <cmath>

#include "actors/Buddy.h"
#include "tests/core/PlayWorld.h"

namespace {

constexpr glm::vec3 home{0.0f, 0.0f, 0.0f};

// A buddy on a fixture world with the player far away.
struct BuddyWorld {
  explicit BuddyWorld(float area = 13.0f, const char* id = "bosque-2") : b(std::make_shared<Buddy>(id, home, area)) {
    w.player.pos = glm::vec3(100.0f, 0.0f, 100.0f);
  }
  void run(int n, float dt = play::step120) {
    for (int i = 0; i < n; ++i) b->update(dt, w.game);
  }
  play::PlayWorld w;
  std::shared_ptr<Buddy> b;
};

float ground(glm::vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

TEST(Buddy, SameIdSameStartAndStroll) {
  BuddyWorld a, b;
  BuddyWorld other(13.0f, "selva-0");
  EXPECT_EQ(a.b->pos, b.b->pos);
  EXPECT_NE(a.b->pos, other.b->pos);
  EXPECT_LE(ground(a.b->pos - home), 13.0f);
  EXPECT_GE(a.b->wait, 0.0f);
  EXPECT_LT(a.b->wait, 2.0f);
  std::vector<glm::vec3> targets;
  for (int i = 0; i < 4000; ++i) {
    a.run(1);
    b.run(1);
    ASSERT_EQ(a.b->target, b.b->target);
    if (targets.empty() || targets.back() != a.b->target) targets.push_back(a.b->target);
  }
  EXPECT_GE(targets.size(), 3u);
  for (const auto& t : targets) EXPECT_LE(ground(t - home), 13.0f + 1e-4f);
}

TEST(Buddy, NoAreaStaysHome) {
  BuddyWorld bw(0.0f);
  EXPECT_EQ(bw.b->pos, home);
  bw.b->wait = 0.0f;
  bw.run(1);  // the walk ends at once: a rest of 1 to 4 s begins
  EXPECT_GE(bw.b->wait, 1.0f);
  EXPECT_LT(bw.b->wait, 4.0f);
  bw.run(2000);
  EXPECT_EQ(bw.b->pos, home);
}

TEST(Buddy, WalksWithoutOvershooting) {
  BuddyWorld bw;
  bw.b->pos = home;
  bw.b->target = {1.0f, 0.0f, 0.0f};
  bw.b->wait = 0.0f;
  bw.run(1, 0.5f);  // 0.7 of the way
  EXPECT_NEAR(bw.b->pos.x, 0.7f, 1e-5f);
  bw.run(1, 0.5f);  // the last step is exactly what is left
  EXPECT_FLOAT_EQ(bw.b->pos.x, 1.0f);
  EXPECT_EQ(bw.b->wait, 0.0f);
  bw.run(1, 0.01f);
  EXPECT_GE(bw.b->wait, 1.0f);
  EXPECT_FLOAT_EQ(bw.b->pos.x, 1.0f);
}

TEST(Buddy, HeightFollowsTheHighestFloorWithinThreeAbove) {
  BuddyWorld bw;
  bw.b->pos = home;
  bw.b->wait = 5.0f;
  bw.w.box({0.0f, -1.0f, 0.0f}, {2.0f, 1.0f, 2.0f});  // top at 0
  bw.w.box({0.0f, 2.0f, 0.0f}, {2.0f, 0.5f, 2.0f});   // top at 2.5, within 3 above the feet
  bw.run(1);
  EXPECT_FLOAT_EQ(bw.b->pos.y, 2.5f);
  bw.run(1);  // now the feet are on the upper box; nothing above 5.5
  EXPECT_FLOAT_EQ(bw.b->pos.y, 2.5f);
  // Walking off every collider keeps the last height.
  bw.b->pos = {30.0f, 2.5f, 0.0f};
  bw.run(1);
  EXPECT_FLOAT_EQ(bw.b->pos.y, 2.5f);
  EXPECT_EQ(bw.b->node->position(), bw.b->pos);
}

TEST(Buddy, GreetingFreezesTheRestAndAHopEndsAfterThePlayerLeaves) {
  BuddyWorld bw;
  bw.b->wait = 1.5f;
  bw.w.player.pos = bw.b->pos + glm::vec3(2.0f, 0.0f, 0.0f);
  bw.run(240);
  EXPECT_EQ(bw.b->wait, 1.5f);
  EXPECT_NEAR(bw.b->doll.root->eulerAngles().y, std::atan2(1.0f, 0.0f), 0.01f);  // faces the player
  EXPECT_GT(bw.b->doll.armL->eulerAngles().z, 1.8f);                             // waving

  // Hold the hops until one starts, then send the player away.
  int n = 0;
  while ((bw.b->hop > 0.0f || bw.b->hopV != 0.0f) && n++ < 1000) bw.run(1);
  while (bw.b->hopV == 0.0f && n++ < 100000) bw.run(1);
  ASSERT_GT(bw.b->hopV, 0.0f);
  bw.run(1);
  bw.w.player.pos = glm::vec3(100.0f, 0.0f, 100.0f);
  float highest = 0.0f;
  for (int i = 0; i < 120 && (bw.b->hop > 0.0f || bw.b->hopV != 0.0f); ++i) {
    bw.run(1);
    highest = std::max(highest, bw.b->hop);
  }
  EXPECT_EQ(bw.b->hop, 0.0f);
  EXPECT_EQ(bw.b->hopV, 0.0f);
  EXPECT_NEAR(highest, 0.5f, 0.05f);
  EXPECT_LT(bw.b->wait, 1.5f);  // resting again
}
