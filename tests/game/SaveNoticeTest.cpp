// What the save tells reaches the screen of a running game: each failure, from its cause to the
// words drawn in the frame's overlay over whatever screen is up, uncovered.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "hud/HUD.h"
#include "tests/game/GameRun.h"
#include "tests/game/SeenTexts.h"

using gamerun::GameRun;
using gamerun::Seen;

namespace {

namespace fs = std::filesystem;

bool shows(GameRun& run, const std::string& words) { return Seen(*run.game.hud->scene).shows(words); }

// A folder where the save's file should be: every write fails, and says so.
void folderAt(const fs::path& save) { fs::create_directories(save / "adentro"); }

// What stands in the way, where, and what to do.
std::string notWritten(const GameRun& run) {
  return "No puedo guardar tu progreso: en el lugar de la partida, " + (run.folder / "partida.json").string() +
         ", hay algo que no es un archivo. Pedile ayuda a un grande.";
}

}  // namespace

// Each point of progress whose write fails, on the screen where it comes: the words are drawn over
// that screen within the frame that follows, and stay up for six seconds and more.
TEST(SaveNotice, AFailedWriteIsSeenOverTheScreenWhereItCame) {
  struct Case {
    const char* screen;
    std::vector<std::string> args;
    std::function<void(GameRun&)> reach;  // up to the write
    Game::State state;                    // where the words are seen
  };
  const auto pause = [](GameRun& run) {
    run.frames(10);
    run.tap(Input::Key::escape);
  };
  const Case cases[] = {
      {"título", {"--mute", "--reset"}, [](GameRun&) {}, Game::State::title},
      // A new child: the title, then the opening story cut short, then the workshop.
      {"taller",
       {"--mute"},
       [](GameRun& run) {
         run.frames(30);
         run.tap(Input::Key::space);
         run.frames(10);
         if (run.game.state() == Game::State::story) run.tap(Input::Key::escape);
       },
       Game::State::creator},
      {"pausa",
       {"--play", "--world", "pradera"},
       [&](GameRun& run) {
         pause(run);
         run.tap(Input::Key::up);
         run.tap(Input::Key::returnKey);  // the last line: quit, which saves first
         ASSERT_TRUE(run.quitAsked);
       },
       Game::State::paused},
      {"control",
       {"--play", "--world", "pradera"},
       [&](GameRun& run) {
         pause(run);
         for (int i = 0; i < 3; ++i) run.tap(Input::Key::down);
         run.tap(Input::Key::returnKey);
         run.tap(Input::Key::down);
         run.tap(Input::Key::returnKey);  // vibration off, saved at once
       },
       Game::State::control},
      {"viaje a la isla",
       {"--play", "--world", "pradera"},
       [&](GameRun& run) {
         pause(run);
         run.tap(Input::Key::down);
         run.tap(Input::Key::returnKey);
       },
       Game::State::transition},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    GameRun run(c.args, nullptr, nullptr, nullptr, folderAt);
    c.reach(run);
    run.frame();
    EXPECT_EQ(run.game.state(), c.state);
    EXPECT_TRUE(shows(run, notWritten(run))) << ::testing::PrintToString(Seen(*run.game.hud->scene).texts());
    run.frames(6 * 60);
    EXPECT_TRUE(shows(run, notWritten(run))) << "6 s later";
  }
}

// A damaged save is told as the game starts, on the title, before any write; the write that
// first replaces it tells that it was kept aside, in the workshop the intro leads to.
TEST(SaveNotice, ADamagedSaveIsToldOnTheTitleAndItsCopyInTheWorkshop) {
  GameRun run({"--mute"}, nullptr, nullptr, nullptr,
              [](const fs::path& save) { std::ofstream(save) << "{\"coins\": 12,"; });
  run.frame();
  ASSERT_EQ(run.game.state(), Game::State::title);
  EXPECT_TRUE(shows(run, "La partida guardada no se puede leer: se empieza de nuevo"));
  EXPECT_EQ(run.game.save, SaveData{});
  run.frames(7 * 60 + 10);  // the notice's time
  run.tap(Input::Key::space);
  run.frames(10);
  if (run.game.state() == Game::State::story) run.tap(Input::Key::escape);
  run.frame();
  ASSERT_EQ(run.game.state(), Game::State::creator);
  EXPECT_TRUE(shows(run, "La partida guardada no se podía leer: quedó aparte"));
  std::ifstream aside(run.folder / "partida.json.dañada");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "{\"coins\": 12,");
}

// Two notices that come before one frame are both shown, one after the other: here a start with
// "--reset" on a save that is a link into a loop of folder links, whose write fails and whose look
// at start fails too.
TEST(SaveNotice, TwoNoticesOfOneFrameAreShownInTurn) {
  GameRun run({"--mute", "--reset"}, nullptr, nullptr, nullptr, [](const fs::path& save) {
    fs::create_symlink("bucle/partida.json", save);
    fs::create_symlink("bucle", save.parent_path() / "bucle");
  });
  const std::vector<std::string> expected{
      "No puedo guardar tu progreso: demasiados enlaces en el camino. Pedile ayuda a un grande.",
      "No se pudo ver la partida guardada: demasiados enlaces en el camino"};
  std::vector<std::string> seen;
  for (int frame = 0; frame < 16 * 60; ++frame) {
    run.frame();
    for (const std::string& words : expected)
      if (shows(run, words) && (seen.empty() || seen.back() != words)) seen.push_back(words);
  }
  EXPECT_EQ(seen, expected);
}
