// A sound device that cannot start: the game plays on in silence, and a parent reads why on screen
// once, over the title or over play, as the save's failures are told.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sound/AudioOut.h"
#include "hud/HUD.h"
#include "tests/game/GameRun.h"
#include "tests/game/SeenTexts.h"

namespace {

const std::string words = "Sin sonido: no se pudo usar el audio de la compu";

// The game's one sound engine over a driver that does not exist: its device never opens.
Audio& deviceThatCannotOpen() {
  static Audio* audio = [] {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> kept = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "ninguno", 1);
    auto* made = new Audio();
    if (kept)
      setenv("SDL_AUDIODRIVER", kept->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
    return made;
  }();
  return *audio;
}

struct SilentGame {
  explicit SilentGame(std::vector<std::string> args)
      : game(Services{std::make_shared<AudioOut>(deviceThatCannotOpen(), std::make_shared<NoPads>()),
                      std::make_shared<play::RecordingVoice>(), std::make_shared<play::ScriptedRandom>(), nullptr,
                      std::make_shared<NoPads>()},
             gamerun::withoutPads()) {
    gamerun::saveIn(game, folder);
    game.start(gamerun::options(std::move(args)));
  }
  ~SilentGame() { std::filesystem::remove_all(folder); }

  // The seconds of frames at 60 a second; how many of them showed the words.
  int framesShowing(double seconds) {
    int showing = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      t += 1.0 / 60.0;
      game.renderer(t);
      showing += gamerun::Seen(*game.hud->scene).shows(words);
    }
    return showing;
  }

  std::filesystem::path folder = gamerun::freshFolder();
  Game game;
  double t = 10.0;
};

}  // namespace

TEST(SoundNotice, ADeviceThatCannotStartIsToldOnScreenOnce) {
  ASSERT_FALSE(deviceThatCannotOpen().running());
  struct Case {
    const char* screen;
    std::vector<std::string> args;
    Game::State state;
  } cases[] = {
      {"título", {}, Game::State::title},
      {"juego", {"--play", "--world", "pradera"}, Game::State::playing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    SilentGame run(c.args);
    EXPECT_EQ(run.game.state(), c.state);
    // Up within the first frame and for its seven seconds, then never again.
    EXPECT_EQ(run.framesShowing(0.05), 3);
    EXPECT_GT(run.framesShowing(6.4), 6 * 60);
    run.framesShowing(1.0);
    EXPECT_EQ(run.framesShowing(20.0), 0);
  }
}

// A game started without sound on purpose has nothing to tell.
TEST(SoundNotice, AMutedGameSaysNothing) {
  SilentGame run({"--mute", "--play", "--world", "pradera"});
  EXPECT_EQ(run.framesShowing(2.0), 0);
}
