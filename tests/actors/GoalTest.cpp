#include <gtest/gtest.h>

#include <filesystem>

#include "actors/Goal.h"
#include "tests/core/PlayWorld.h"
#include "tests/game/GameRun.h"

TEST(Goal, ReachedOnceWithinAFixedSphere) {
  const auto folder = gamerun::freshFolder();
  play::PlayWorld w;
  gamerun::saveIn(w.game, folder);
  auto goal = std::make_shared<Goal>(glm::vec3(0, 0, 0));
  w.add(goal);
  w.player.pos = {0, 3.3f - 0.42f + 0.01f, 0};  // centre 1.81 above starPos: outside
  goal->t = 0.8f;                               // the star has bobbed; the sphere has not
  goal->update(0.01f, w.game);
  EXPECT_FALSE(goal->reached);
  w.player.pos = {0, 0, 0};  // standing on the spot reaches it
  goal->update(0.01f, w.game);
  EXPECT_TRUE(goal->reached);
  EXPECT_EQ(w.game.state(), Game::State::celebrate);
  EXPECT_TRUE(gamerun::savedAt(folder / "partida.json").completed.contains("prueba"));
  w.game.enter(Game::State::playing);
  goal->update(0.01f, w.game);
  EXPECT_EQ(w.sound->count(Sfx::goal), 1);
  std::filesystem::remove_all(folder);
}
