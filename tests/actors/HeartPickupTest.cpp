#include <gtest/gtest.h>

#include "actors/HeartPickup.h"
#include "tests/core/PlayWorld.h"

TEST(HeartPickup, TakenOnlyBelowThreeHeartsMeasuredFromHome) {
  play::PlayWorld w;
  w.floor();
  auto heart = std::make_shared<HeartPickup>(glm::vec3(0, 0.9f, 0));
  w.add(heart);
  w.stand({0, 0, 0});
  w.steps(60);  // standing inside it at full health
  EXPECT_FALSE(heart->dead);
  EXPECT_EQ(w.player.hearts, 3);

  w.player.hearts = 2;
  w.step();
  EXPECT_TRUE(heart->dead);
  EXPECT_EQ(w.player.hearts, 3);
  EXPECT_EQ(w.sound->count(Sfx::heart), 1);
  EXPECT_EQ(w.voice->said, std::vector<std::string>{"corazon.bien"});
}

TEST(HeartPickup, BobbingDoesNotMoveTheTest) {
  play::PlayWorld w;
  w.player.hearts = 1;
  w.player.hidden = true;  // the test ignores the hidden flag
  auto heart = std::make_shared<HeartPickup>(glm::vec3(0, 5, 0));
  w.add(heart);
  heart->t = 0.6f;  // bobbed up by about 0.12
  w.player.pos = glm::vec3(0, 5 - 0.42f - 0.99f, 0);
  heart->update(0.0f, w.game);
  EXPECT_TRUE(heart->dead);
  EXPECT_EQ(w.player.hearts, 2);
}
