/*
 * Runs whole games through GameRun and compares the save in memory with the file that onDisk()
 * reads back, to pin down which events write progress and which leave it waiting. Keys are tapped
 * through the menus as a player would, while positions, hearts and coins are set directly. The
 * later tests cover what travel, a fall, a defeat and the command-line options do to the player,
 * the camera and the checkpoint.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "actors/Coin.h"
#include "actors/Friend.h"
#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "player/Player.h"
#include "hud/HUD.h"
#include "tests/game/GameRun.h"
#include "worlds/Worlds.h"

using gamerun::GameRun;

namespace {

// Searches only the level loaded now, by the whole id such as "pradera-1"; null when no actor
// there is that friend.
std::shared_ptr<Friend> friendNumber(GameRun& run, const std::string& id) {
  for (auto& a : run.game.level->actors)
    if (auto f = std::dynamic_pointer_cast<Friend>(a); f && f->id == id) return f;
  return nullptr;
}

}  // namespace

TEST(SaveAndTravel, NothingIsWrittenUntilTheFirstPointOfProgress) {
  GameRun run({"--play", "--world", "pradera", "--weapons"});
  run.frames(30);
  EXPECT_FALSE(std::filesystem::exists(run.folder / "partida.json"));
  // The option has filled the save in memory while there is still no file.
  EXPECT_EQ(run.game.save.weapons.size(), 5u);

  // A rescue writes at once: the id, and the weapons the option gave in memory.
  auto f = friendNumber(run, "pradera-1");
  ASSERT_TRUE(f);
  // Standing on the friend's home is enough: the one frame that follows makes the rescue and
  // writes the file.
  run.game.player->place(f->home, 0.0f);
  run.frame();
  SaveData disk = run.onDisk();
  EXPECT_TRUE(disk.rescued.contains("pradera-1"));
  EXPECT_EQ(disk.weapons.size(), 5u);
  EXPECT_EQ(run.game.hud->counters.friendLabel->text().runs.empty(), false);
  EXPECT_EQ(run.game.save.rescuedIn(WorldID::pradera), 1);

  // Coins wait for the next point of progress: travel.
  run.game.save.coins = 7;
  EXPECT_EQ(run.onDisk().coins, 0);
  // The file is read right after this call with no frame between, so go() itself must write,
  // before the transition has run.
  run.game.go(WorldID::hub);
  EXPECT_EQ(run.onDisk().coins, 7);
}

// Counts beyond 32 bits show whole; a count at the most a save keeps stays there.
TEST(SaveAndTravel, CoinsShowWholeAndStopAtTheMost) {
  play::ScriptedRandom random;
  Coin coin({0.0f, 0.0f, 0.0f}, false, std::nullopt, random);
  // 3000000005 is past the signed 32-bit limit of 2147483647. From one below the maximum, the
  // first coin reaches it and the second adds nothing. The largest 64-bit count must already be
  // cut to the maximum before coins are added, since adding to it would overflow.
  const struct {
    std::int64_t inFile;
    std::string shown;
    std::int64_t afterTwoCoins;
  } cases[] = {
      {3000000005, "3000000005", 3000000007},
      {SaveData::maxCoins - 1, "999999999998", SaveData::maxCoins},
      {std::numeric_limits<std::int64_t>::max(), "999999999999", SaveData::maxCoins},
  };
  for (const auto& [inFile, shown, afterTwoCoins] : cases) {
    SCOPED_TRACE(inFile);
    SaveData saved;
    saved.coins = inFile;
    GameRun run({"--play", "--world", "pradera"}, nullptr, &saved);
    run.frame();
    EXPECT_EQ(run.game.hud->counters.coinLabel->text().string(), shown);
    // The same coin can be handed in twice: each call counts one.
    run.game.collectCoin(coin, {0.0f, 0.0f, 0.0f});
    run.game.collectCoin(coin, {0.0f, 0.0f, 0.0f});
    run.game.go(WorldID::hub);
    EXPECT_EQ(run.onDisk().coins, afterTwoCoins);
  }
}

TEST(SaveAndTravel, ControllerScreenSavesEachToggle) {
  GameRun run;
  run.tap(Input::Key::escape);
  for (int i = 0; i < 3; ++i) run.tap(Input::Key::down);
  // Guards the three steps down: if the menu's order changes, the test stops here instead of
  // pressing another line.
  ASSERT_EQ(run.game.pauseItems()[static_cast<std::size_t>(run.game.hud->pause.selected())], "🎮 Control");
  run.tap(Input::Key::returnKey);
  ASSERT_EQ(run.game.state(), Game::State::control);
  run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);
  // The file already has the change while the screen is still open, so a toggle doesn't wait for
  // the way back.
  EXPECT_FALSE(run.onDisk().vibration);
  EXPECT_EQ(run.game.controlItems()[1], "📳 Vibración: no");
  run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);
  EXPECT_FALSE(run.onDisk().padLight);
  run.tap(Input::Key::escape);  // the back key is pause here
  EXPECT_EQ(run.game.state(), Game::State::paused);
}

TEST(SaveAndTravel, QuitFromThePauseMenuSavesThenAsksToQuit) {
  GameRun run;
  run.game.save.coins = 3;
  run.tap(Input::Key::escape);
  // Up from the first line wraps around to the last one, which quits.
  run.tap(Input::Key::up);
  run.tap(Input::Key::returnKey);
  EXPECT_TRUE(run.quitAsked);
  EXPECT_EQ(run.onDisk().coins, 3);
}

TEST(SaveAndTravel, ChangingTheDollFromThePauseMenuSavesIt) {
  SaveData saved;
  saved.look = DollLook::dovidu;
  // A name of nothing but spaces; by the time the workshop is left, the file must hold the default
  // name instead.
  saved.look->name = "  ";
  GameRun run({"--play", "--world", "pradera"}, nullptr, &saved);
  run.tap(Input::Key::escape);
  run.tap(Input::Key::down);
  run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);
  EXPECT_EQ(run.game.state(), Game::State::creator);
  run.tap(Input::Key::escape);  // a later visit ends on the back key
  EXPECT_EQ(run.game.state(), Game::State::playing);
  EXPECT_EQ(run.onDisk().look->name, "Dovidu");
}

TEST(SaveAndTravel, BannerCountsThisWorldsFriends) {
  SaveData saved;
  saved.rescued = {"bosque-2", "pradera-0"};
  GameRun run({"--play", "--world", "bosque"}, nullptr, &saved);
  // Two friends are rescued, but only "bosque-2" belongs to this world, hence 1/4.
  EXPECT_EQ(run.game.hud->banner.sub->text().runs.front().text, "Mundo 2 de 10 · Rama Verde · Amigos 1/4");
  auto f = friendNumber(run, "bosque-2");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->already);
}

TEST(SaveAndTravel, UnlockOpensTheBuiltWorldsButNeverTheFile) {
  GameRun run({"--play", "--world", "pradera", "--unlock"});
  // The unlocked progress lives in the level's own copy of the save. game.save stays empty, and
  // that is the one go() writes, so the option can't leak into the file.
  EXPECT_TRUE(run.game.level->save.completed.contains("galaxia"));
  EXPECT_TRUE(run.game.level->save.rescued.contains("pradera-2"));
  EXPECT_TRUE(friendNumber(run, "pradera-2")->already);
  EXPECT_TRUE(run.game.save.completed.empty());
  run.game.go(WorldID::hub);
  EXPECT_TRUE(run.onDisk().completed.empty());
  EXPECT_TRUE(run.onDisk().rescued.empty());
}

TEST(SaveAndTravel, LoadLeavesNothingOfTheOldWorld) {
  GameRun run;
  run.frames(5);
  run.game.player->hearts = 1;
  run.game.player->dancing = true;
  run.game.bits().confetti({0, 1, 0});
  run.game.challengeTime = 5.0f;
  run.game.go(WorldID::bosque);
  run.game.go(WorldID::nieve);  // a second portal during the transition is ignored
  EXPECT_EQ(run.game.travel.pending, WorldID::bosque);
  // Stops at the first step with the new level in place, so the checks below see what the load
  // left before play can change it.
  run.until([&] { return run.game.level->id == WorldID::bosque; }, 1.0, 1.0 / 120.0);
  EXPECT_EQ(run.game.player->hearts, 3);
  EXPECT_FALSE(run.game.player->dancing);
  EXPECT_FALSE(run.game.player->hidden);
  EXPECT_FALSE(run.game.challengeTime);
  EXPECT_TRUE(run.game.spawned.empty());
  // Travelling into a branch world starts at its spawn point.
  EXPECT_NEAR(run.game.player->pos.z, run.game.level->spawn.z, 0.2f);
}

TEST(SaveAndTravel, FallKeepsHeartsDefeatRefillsThem) {
  GameRun run;
  run.frames(10);
  Player& p = *run.game.player;
  p.hearts = 1;
  // Far enough below the ground to count as a fall in the next frame, which hides the player until
  // the respawn.
  p.place({0, -9.0f, 0}, 0.0f);
  run.frame();
  EXPECT_TRUE(p.hidden);
  run.until([&] { return !p.hidden; }, 2.0, 1.0 / 120.0);
  // The countdown has just run out when the player shows again; the tolerance leaves room for a
  // step of 1/120 s.
  EXPECT_NEAR(run.game.respawnT, 0.0f, 0.02f);
  EXPECT_EQ(p.hearts, 1);

  run.frames(10);
  p.hearts = 0;
  run.frame();
  EXPECT_TRUE(p.hidden);
  int frames = 0;
  // The limit of 200 frames ends the loop if the player never comes back. The expected wait is 1
  // s, or 120 frames, and 0.02 s allows about two frames either way.
  while (p.hidden && frames < 200) {
    run.frame(1.0 / 120.0);
    ++frames;
  }
  EXPECT_NEAR(frames / 120.0, 1.0, 0.02);
  EXPECT_EQ(p.hearts, 3);
}

TEST(SaveAndTravel, PositionAndCameraOptions) {
  GameRun run({"--play", "--world", "pradera", "--pos", "1,2,-3", "--pitch", "20", "--dist", "7"});
  EXPECT_EQ(run.game.checkpoint, glm::vec3(1, 2, -3));
  EXPECT_NEAR(run.game.player->pos.x, 1.0f, 1e-5f);
  // With no --yaw the camera keeps the level's spawn direction, even though --pos moved the player
  // elsewhere.
  EXPECT_NEAR(run.game.cam->yaw, run.game.level->spawnYaw, 1e-6f);
  EXPECT_NEAR(run.game.cam->pitch, degreesToRadians(20.0f), 1e-6f);
  EXPECT_EQ(run.game.cam->dist, 7.0f);
  GameRun turned({"--play", "--world", "pradera", "--pos", "1,2,-3", "--yaw", "90"});
  EXPECT_NEAR(turned.game.cam->yaw, degreesToRadians(90.0f), 1e-6f);
  // Without generated jumps a jump index does nothing (a hand-built world leaves the last
  // generated world's jumps in place, so none may be left from an earlier test).
  Worlds::lastHops.clear();
  GameRun hop({"--play", "--world", "pradera", "--hop", "0"});
  EXPECT_EQ(hop.game.checkpoint, hop.game.level->spawn);
}

TEST(SaveAndTravel, ConnectingAControllerGreetsIt) {
  GameRun run;
  run.game.padConnected(PadLink::cable);
  // No frame has run, so the greeting must come from the call itself, and it leaves play unpaused.
  EXPECT_EQ(run.voice->said.back(), "control.conectado");
  EXPECT_EQ(run.game.state(), Game::State::playing);
}
