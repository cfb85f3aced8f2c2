#include <gtest/gtest.h>

#include "player/Player.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "tests/game/GameRun.h"
#include "tests/game/OnePad.h"

using gamerun::GameRun;

namespace {

bool aboutShown(GameRun& run) { return run.game.hud->about.shown(); }

}  // namespace

TEST(AboutPanel, InPlayTheGameWaitsBeneathItAndEscOnlyClosesIt) {
  GameRun run;
  auto spy = std::make_shared<gamerun::StepSpy>();
  run.game.level->add(spy, {});
  run.tap(Input::Key::f1);
  ASSERT_TRUE(aboutShown(run));
  const std::size_t steps = spy->dts.size();
  const glm::vec3 at = run.game.player->pos;
  run.game.input->keyDown(Input::Key::w, false);  // held movement does not reach the player
  run.frames(30);
  run.game.input->keyUp(Input::Key::w);
  EXPECT_EQ(spy->dts.size(), steps);
  EXPECT_EQ(run.game.player->pos, at);
  run.tap(Input::Key::space);  // no jump, and the panel stays
  EXPECT_TRUE(aboutShown(run));
  run.tap(Input::Key::escape);
  EXPECT_FALSE(aboutShown(run));
  EXPECT_EQ(run.game.state(), Game::State::playing);  // the Esc that closed it opened no pause menu
  run.frame();
  EXPECT_GT(spy->dts.size(), steps);
}

TEST(AboutPanel, ElsewhereTheWorldGoesOnAndAPressClosesIt) {
  struct Case {
    const char* what;
    std::uint16_t key;  // 0: a click
  } cases[] = {{"F1", Input::Key::f1}, {"a click", 0}};
  for (const Case& c : cases) {
    SaveData seen;
    seen.intro = true;
    GameRun run(std::vector<std::string>{}, nullptr, &seen);
    ASSERT_EQ(run.game.state(), Game::State::title);
    run.frames(30);
    run.tap(Input::Key::f1);
    ASSERT_TRUE(aboutShown(run)) << c.what;
    const float titleT = run.game.hud->title.time();
    run.frames(10);
    EXPECT_GT(run.game.hud->title.time(), titleT) << c.what;  // the title keeps turning behind the panel
    run.tap(Input::Key::space);
    EXPECT_EQ(run.game.state(), Game::State::title) << c.what;  // the press went to the panel
    if (c.key) {
      run.tap(c.key);
    } else {
      run.game.input->click({640.0, 400.0});
      run.frame();
    }
    EXPECT_FALSE(aboutShown(run)) << c.what;
    EXPECT_EQ(run.game.state(), Game::State::title) << c.what;
  }
}

TEST(AboutPanel, AnyControllerButtonClosesIt) {
  auto pads = std::make_shared<OnePad>();
  GameRun run({"--play", "--world", "pradera"}, nullptr, nullptr, pads);
  run.tap(Input::Key::f1);
  ASSERT_TRUE(aboutShown(run));
  pads->pad.menu = true;
  run.frame();
  EXPECT_FALSE(aboutShown(run));
  EXPECT_EQ(run.game.state(), Game::State::playing);  // the press opened no pause menu
}

TEST(AboutPanel, TheKeyboardHelpNamesF1) {
  EXPECT_NE(PauseScreen::helpText(VoiceStyle::teclado).find("Acerca de Dovidu: F1"), std::string::npos);
}

// The card ends above the cue's lower edge, so the cue stays off while the card shows; its
// closing line names Esc, or the button of the controller in use.
TEST(AboutPanel, ItSaysHowToCloseItAndKeepsTheCueOff) {
  auto pads = std::make_shared<OnePad>();
  GameRun run({"--play", "--world", "pradera"}, nullptr, nullptr, pads);
  HUD& hud = *run.game.hud;
  auto closing = [&hud] { return hud.about.closing->text().string(); };
  run.game.coach().cue = Cue{"⬆️", Cue::Button::jump, false};
  run.game.coach().cueT = 60.0f;
  run.frames(30);
  ASSERT_GT(hud.cue.node->alpha, 0.9);
  run.tap(Input::Key::f1);
  ASSERT_TRUE(aboutShown(run));
  EXPECT_EQ(hud.cue.node->alpha, 0.0);
  EXPECT_EQ(closing(), "Esc para volver");

  // The stick of a controller moves: the line follows its family, the panel stays.
  pads->pad.leftStick = {0.5f, 0.0f};
  pads->pad.playStation = true;
  run.frames(2);
  EXPECT_EQ(closing(), "○ para volver");
  pads->pad.playStation = false;
  run.frames(2);
  EXPECT_EQ(closing(), "B para volver");
  EXPECT_TRUE(aboutShown(run));
  EXPECT_EQ(hud.cue.node->alpha, 0.0);

  pads->pad.leftStick = {0.0f, 0.0f};
  pads->pad.b = true;
  run.frame();
  pads->pad.b = false;
  EXPECT_FALSE(aboutShown(run));
  run.frame();
  EXPECT_GT(hud.cue.node->alpha, 0.9);  // the cue is back as it was
}
