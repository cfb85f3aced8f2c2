// The game reaches the controllers only through its controller service: the settings it hands
// over at start, the connections it hears of, and what the controller screen asks of it.

#include <gtest/gtest.h>

#include <vector>

#include "hud/HUD.h"
#include "tests/game/GameRun.h"

using gamerun::GameRun;

namespace {

SaveData quietSave() {
  SaveData s;
  s.intro = true;
  s.tutorial = true;
  s.look = DollLook::dovidu;
  s.vibration = false;
  s.padLight = false;
  return s;
}

}  // namespace

TEST(ControllerService, StartHandsOverTheSavedSettingsAndConnectionsReachTheGame) {
  const SaveData saved = quietSave();
  std::shared_ptr<play::RecordingPads> pads;
  {
    GameRun run({"--play", "--world", "pradera"}, nullptr, &saved);
    pads = run.padOut;
    EXPECT_FALSE(pads->vibration);
    EXPECT_FALSE(pads->light);
    EXPECT_EQ(pads->lightColor, DollLook::dovidu.color(DollLook::Part::cuerpo));
    EXPECT_EQ(pads->shown, std::vector<std::uint32_t>{0x000000u});

    ASSERT_TRUE(pads->connected && pads->disconnected);
    pads->described.link = PadLink::bluetooth;
    pads->connected(7);
    EXPECT_EQ(run.game.hud->message->text().string(), "🎮 ¡Conectado por Bluetooth!");
    EXPECT_EQ(run.voice->said.back(), "control.conectado");
    EXPECT_EQ(pads->buzzes, std::vector<Buzz>{Buzz::party});

    pads->disconnected(true);  // another controller is left
    EXPECT_EQ(run.game.state(), Game::State::playing);
    pads->disconnected(false);
    EXPECT_EQ(run.game.state(), Game::State::paused);
  }
  // The service may outlive the game: it no longer calls it.
  EXPECT_FALSE(pads->connected);
  EXPECT_FALSE(pads->disconnected);
}

TEST(ControllerService, TheControllerScreenActsThroughTheService) {
  const SaveData saved = quietSave();
  GameRun run({"--play", "--world", "pradera"}, nullptr, &saved);
  play::RecordingPads& pads = *run.padOut;
  pads.pad = 3;
  pads.described.name = "Xbox Wireless Controller";
  run.tap(Input::Key::escape);
  for (int i = 0; i < 3; ++i) run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);
  ASSERT_EQ(run.game.state(), Game::State::control);
  EXPECT_NE(run.game.hud->control.shownKey.find("Xbox Wireless Controller"), std::string::npos);

  run.tap(Input::Key::returnKey);  // test the buttons
  EXPECT_EQ(pads.buzzes, std::vector<Buzz>{Buzz::party});
  run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);  // vibration on: it rumbles at once
  EXPECT_TRUE(pads.vibration);
  EXPECT_EQ(pads.buzzes, (std::vector<Buzz>{Buzz::party, Buzz::bump}));
  run.tap(Input::Key::returnKey);  // and off: it does not
  EXPECT_FALSE(pads.vibration);
  EXPECT_EQ(pads.buzzes.size(), 2u);
  run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);  // the light on, in the doll's colour
  EXPECT_TRUE(pads.light);
  EXPECT_EQ(pads.shown.back(), DollLook::dovidu.color(DollLook::Part::cuerpo));
}
