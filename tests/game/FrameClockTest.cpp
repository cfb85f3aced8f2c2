#include <gtest/gtest.h>

#include <algorithm>

#include "camera/CameraRig.h"
#include "player/Player.h"
#include "hud/HUD.h"
#include "tests/game/GameRun.h"

using gamerun::GameRun;
using gamerun::StepSpy;

namespace {

std::shared_ptr<StepSpy> spyOn(GameRun& run) {
  auto spy = std::make_shared<StepSpy>();
  run.game.level->add(spy, {});
  return spy;
}

}  // namespace

TEST(FrameClock, SubStepsOfFirstFrameStallAndBackwardsTime) {
  GameRun run;
  auto spy = spyOn(run);
  run.game.clock.last = 0.0;  // as before the first frame
  run.game.clock.time = 0.0;
  run.game.renderer(5.0);
  ASSERT_EQ(spy->dts.size(), 2u);
  EXPECT_FLOAT_EQ(spy->dts[0], 1.0f / 120.0f);
  EXPECT_NEAR(run.game.clock.time, 1.0 / 60.0, 1e-12);

  spy->dts.clear();
  run.game.renderer(5.5);  // a stall counts as 0.1 s
  ASSERT_EQ(spy->dts.size(), 12u);
  for (float dt : spy->dts) EXPECT_FLOAT_EQ(dt, static_cast<float>(0.1 / 12.0));
  EXPECT_NEAR(run.game.clock.time, 1.0 / 60.0 + 0.1, 1e-12);

  spy->dts.clear();
  run.game.renderer(5.4);  // backwards: one step of nothing
  ASSERT_EQ(spy->dts.size(), 1u);
  EXPECT_EQ(spy->dts[0], 0.0f);
}

TEST(FrameClock, OneJumpPerPressAndHeldMovesEverySubStep) {
  GameRun run;
  run.frames(30);  // settle on the island
  ASSERT_TRUE(run.game.player->grounded);
  const int before = run.sound->count(Sfx::jump);
  run.game.input->keyDown(Input::Key::space, false);
  run.frame();
  run.frames(3);
  run.game.input->keyUp(Input::Key::space);
  EXPECT_EQ(run.sound->count(Sfx::jump) - before, 1);

  run.frames(90);
  run.game.input->keyDown(Input::Key::w, false);
  run.frames(20);
  const glm::vec3 a = run.game.player->pos;
  run.frame();
  const float oneFrame = glm::distance(a, run.game.player->pos);
  run.game.input->keyUp(Input::Key::w);
  // Running speed times a whole 60 Hz frame: both sub-steps moved.
  EXPECT_GT(oneFrame / (1.0f / 60.0f), 4.0f);
}

TEST(FrameClock, TitleIgnoresPressesInItsFirstFourTenths) {
  SaveData seen;
  seen.intro = true;
  seen.look = DollLook::dovidu;
  GameRun run(std::vector<std::string>{}, nullptr, &seen);  // naming a world would skip the title
  ASSERT_EQ(run.game.state(), Game::State::title);
  run.frames(20);                                                             // 0.33 s
  EXPECT_NEAR(run.game.cam->yaw, run.game.hud->title.time() * 0.12f, 1e-6f);  // orbiting over the start
  run.tap(Input::Key::space);
  EXPECT_EQ(run.game.state(), Game::State::title);
  run.frames(5);
  run.tap(Input::Key::space);
  EXPECT_EQ(run.game.state(), Game::State::playing);
}

TEST(FrameClock, FirstRunGoesThroughTheIntroAndTheWorkshop) {
  GameRun run(std::vector<std::string>{});
  run.frames(30);
  run.tap(Input::Key::space);
  EXPECT_EQ(run.game.state(), Game::State::story);
  // A voice that is always idle takes one line of the intro per frame; then the workshop opens
  // for the first doll.
  ASSERT_TRUE(run.until([&] { return run.game.state() != Game::State::story; }, 0.2));
  EXPECT_EQ(run.game.state(), Game::State::creator);
  const auto& said = run.voice->said;
  const auto intro = std::find(said.begin(), said.end(), "intro.1");
  ASSERT_LE(intro + 5, said.end());
  EXPECT_EQ(std::vector<std::string>(intro, intro + 5),
            (std::vector<std::string>{"intro.1", "intro.2", "intro.3", "intro.4", "taller.hola"}));
  EXPECT_TRUE(run.onDisk().intro);
  EXPECT_FALSE(run.onDisk().look);
  // The first visit ends only on the done button, below the parts row it opens on.
  for (int row = 0; row < 9; ++row) run.tap(Input::Key::down);
  run.tap(Input::Key::escape);
  EXPECT_EQ(run.game.state(), Game::State::creator);
  run.tap(Input::Key::returnKey);
  EXPECT_EQ(run.game.state(), Game::State::playing);
  const SaveData disk = run.onDisk();
  ASSERT_TRUE(disk.look);
  EXPECT_EQ(disk.look->name, "Dovidu");
}

TEST(FrameClock, LoggedFrameRateCountsRealFramesOverRendererTime) {
  GameRun run({"--play", "--world", "pradera", "--log"});
  testing::internal::CaptureStdout();
  // Four frames a second, each longer than the game step's 0.1 s; the second second holds
  // exactly four of them.
  run.frames(9, 0.25);
  const std::string out = testing::internal::GetCapturedStdout();
  const size_t first = out.find("cuadros por segundo: ");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(out.find("cuadros por segundo: 4\n", first + 1), std::string::npos) << out.substr(0, 400);
  EXPECT_EQ(out.find("cuadros por segundo: 10\n"), std::string::npos);
}
