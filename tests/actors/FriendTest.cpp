#include <gtest/gtest.h>

#include <filesystem>

#include "actors/Friend.h"
#include "doll/Doll.h"
#include "tests/core/PlayWorld.h"
#include "tests/game/GameRun.h"

namespace {

struct FriendWorld {
  FriendWorld(bool already = false)
      : folder(gamerun::freshFolder()), f(std::make_shared<Friend>(glm::vec3(0, 0, 0), "bosque-1", already)) {
    gamerun::saveIn(w.game, folder);
    w.add(f);
  }
  ~FriendWorld() { std::filesystem::remove_all(folder); }
  // The player's centre at distance d from the friend's chest, straight out along x.
  void playerAt(float d, float up = 0.0f) { w.player.pos = glm::vec3(d, 0.8f - 0.42f + up, 0); }
  std::filesystem::path folder;
  play::PlayWorld w;
  std::shared_ptr<Friend> f;
};

}  // namespace

TEST(Friend, RescueNeedsTheCentreStrictlyWithinOneAndAHalf) {
  FriendWorld fw;
  fw.playerAt(1.5f);
  fw.f->update(0.01f, fw.w.game);
  EXPECT_LT(fw.f->rescuedT, 0.0f);
  fw.playerAt(0.0f, 1.5f);  // above the chest, not on the ground plane
  fw.f->update(0.01f, fw.w.game);
  EXPECT_LT(fw.f->rescuedT, 0.0f);
  fw.w.player.hidden = true;
  fw.playerAt(0.5f);
  fw.f->update(0.01f, fw.w.game);
  EXPECT_LT(fw.f->rescuedT, 0.0f);

  fw.w.player.hidden = false;
  fw.f->update(0.01f, fw.w.game);
  EXPECT_EQ(fw.f->rescuedT, 0.0f);
  // The save already holds the id while the friend is still there.
  EXPECT_TRUE(gamerun::savedAt(fw.folder / "partida.json").rescued.contains("bosque-1"));
  EXPECT_EQ(fw.w.sound->count(Sfx::rescue), 1);
  EXPECT_TRUE(fw.f->bubble->hidden);
}

TEST(Friend, RescuedFriendLeavesAfterOneSecond) {
  FriendWorld fw;
  fw.playerAt(0.2f);
  fw.f->update(0.01f, fw.w.game);
  float t = 0.0f;
  while (!fw.f->dead && t < 2.0f) {
    fw.f->update(0.01f, fw.w.game);
    t += 0.01f;
  }
  EXPECT_NEAR(t, 1.0f, 0.015f);
  EXPECT_FLOAT_EQ(fw.f->node->scale().x, 0.01f);
  EXPECT_EQ(fw.w.sound->count(Sfx::rescue), 1);  // never twice
}

TEST(Friend, AlreadyRescuedAndLockedFriendsOnlyWave) {
  FriendWorld already(true);
  EXPECT_FLOAT_EQ(already.f->node->opacity, 0.35f);
  EXPECT_TRUE(already.f->bubble->children().empty());
  already.w.player.pos = {3, 0, 0};
  for (int i = 0; i < 60; ++i) already.f->update(1.0f / 60.0f, already.w.game);
  already.playerAt(0.2f);
  already.f->update(0.01f, already.w.game);
  EXPECT_LT(already.f->rescuedT, 0.0f);
  EXPECT_NEAR(already.f->doll->root->eulerAngles().y, 1.5708f, 0.05f);  // turned to the player

  FriendWorld caged;
  caged.f->locked = true;
  caged.playerAt(0.2f);
  caged.f->update(0.01f, caged.w.game);
  EXPECT_LT(caged.f->rescuedT, 0.0f);
  caged.f->locked = false;
  caged.f->update(0.01f, caged.w.game);
  EXPECT_EQ(caged.f->rescuedT, 0.0f);
}
