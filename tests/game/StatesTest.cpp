/*
 * Drives a whole headless game through key taps and stepped frames and checks which state it ends
 * in and what the HUD then shows. A GameRun builds the game from command-line arguments, a voice
 * and a save; a run built with none of them starts playing in pradera. Keys go through tap, time
 * through frame, frames and until, and the outcome is read from the game, its travel record, the
 * HUD nodes, the save on disk and the captured shots. Some cases skip the keys and call enter, go
 * or the host hooks directly, to reach a state or a moment that play would take long to give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "actors/Goal.h"
#include "player/Player.h"
#include "engine/overlay/LabelNode.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "tests/game/GameRun.h"
#include "worlds/Worlds.h"

using gamerun::GameRun;

namespace {

// Puts the player one unit below the star, so the star sits at the height of the body, then runs
// one frame, because the goal takes the star during a frame and not when the player is placed.
// Actors that are not a Goal fail the cast and are skipped; in a level without a goal the player
// stays where it was.
void reachStar(GameRun& run) {
  for (auto& a : run.game.level->actors)
    if (auto goal = std::dynamic_pointer_cast<Goal>(a))
      run.game.player->place(goal->starPos - glm::vec3(0, 1.0f, 0), 0.0f);
  run.frame();
}

}  // namespace

TEST(States, PauseOpensOnTheFirstLineAndWraps) {
  GameRun run;
  run.tap(Input::Key::escape);
  ASSERT_EQ(run.game.state(), Game::State::paused);
  EXPECT_EQ(run.game.hud->pause.selected(), 0);
  run.tap(Input::Key::up);
  EXPECT_EQ(run.game.hud->pause.selected(), 4);
  run.tap(Input::Key::down);
  EXPECT_EQ(run.game.hud->pause.selected(), 0);
  run.tap(Input::Key::down);
  run.tap(Input::Key::escape);
  EXPECT_EQ(run.game.state(), Game::State::playing);
  run.tap(Input::Key::escape);
  EXPECT_EQ(run.game.hud->pause.selected(), 0);  // whatever was highlighted before

  // On the hub the list has no way back to the island.
  GameRun hub({"--play"});
  EXPECT_EQ(hub.game.pauseItems().size(), 4u);
}

// Each change of state is logged once, and a screen left is down again.
TEST(States, ChangesOfStateAreLoggedAndTheScreensLeftGoDown) {
  GameRun run({"--play", "--world", "pradera", "--log"});
  // Capture starts once the game is built, so the output of its start-up does not mix with the
  // four changes counted below.
  testing::internal::CaptureStdout();
  run.tap(Input::Key::escape);
  for (int k = 0; k < 3; ++k) run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);
  ASSERT_EQ(run.game.state(), Game::State::control);
  EXPECT_FALSE(run.game.hud->pause.shown());
  EXPECT_TRUE(run.game.hud->control.shown());
  run.tap(Input::Key::escape);
  run.tap(Input::Key::escape);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(run.game.state(), Game::State::playing);
  EXPECT_FALSE(run.game.hud->pause.shown());
  EXPECT_FALSE(run.game.hud->control.shown());
  std::vector<std::string> changes;
  // Each hit is cut at its line end, and the next search starts one character further on, so a
  // message is found once and a repeated one is found again. Comparing the full list therefore
  // catches a change logged twice, one left out and a wrong order alike.
  for (std::size_t at = out.find("estado: "); at != std::string::npos; at = out.find("estado: ", at + 1))
    changes.push_back(out.substr(at, out.find('\n', at) - at));
  EXPECT_EQ(changes, (std::vector<std::string>{"estado: playing → paused", "estado: paused → control",
                                               "estado: control → paused", "estado: paused → playing"}));
}

// Every line of both lists does what its label says, on the hub (no way back to the island) as
// in a world; the last line quits.
TEST(States, EachPauseLineDoesWhatItSays) {
  using S = Game::State;
  // labels and then run in parallel: pressing line i, counted from 0, must leave the game in
  // then[i]. The last line of either list only asks to quit, which is why its state stays paused.
  struct Case {
    const char* world;
    std::vector<std::string> labels;
    std::vector<S> then;
  } cases[] = {
      {"pradera",
       {"▶️ Seguir jugando", "🏝️ Volver a la isla", "🎨 Cambiar mi muñeco", "🎮 Control", "🚪 Salir del juego"},
       {S::playing, S::transition, S::creator, S::control, S::paused}},
      {"hub",
       {"▶️ Seguir jugando", "🎨 Cambiar mi muñeco", "🎮 Control", "🚪 Salir del juego"},
       {S::playing, S::creator, S::control, S::paused}},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < c.then.size(); ++i) {
      SCOPED_TRACE(std::string(c.world) + " " + std::to_string(i));
      // A new game for every line, since the line pressed before has already left the pause menu
      // or asked to quit.
      GameRun run({"--play", "--world", c.world});
      run.tap(Input::Key::escape);
      EXPECT_EQ(run.game.pauseItems(), c.labels);
      for (std::size_t k = 0; k < i; ++k) run.tap(Input::Key::down);
      run.tap(Input::Key::returnKey);
      EXPECT_EQ(run.game.state(), c.then[i]);
      // Checked for every line, not just the last, so a line that quits by mistake fails too. In
      // pradera this is true only for i = 4, on the hub only for i = 3.
      EXPECT_EQ(run.quitAsked, i + 1 == c.then.size());
    }
  }
}

// Follows one journey from pradera to the hub by its own clock, travel.t: the old level stays
// until about 0.45, the new one is then in place behind the full fade, and the player stays frozen
// until t passes 1.
TEST(States, BackToTheIslandLoadsAtHalfwayAndGivesControlAtOneSecond) {
  GameRun run;
  run.tap(Input::Key::escape);
  run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);
  ASSERT_EQ(run.game.state(), Game::State::transition);
  EXPECT_TRUE(run.game.player->frozen);
  // With steps of 1/120 the loop stops somewhere from 0.44 to just under 0.4484. The two frames
  // after it bring t to between 0.4566 and 0.4651, past the 0.45 where the level is swapped and
  // still within the 0.02 allowed below.
  while (run.game.travel.t < 0.44f) {
    EXPECT_EQ(run.game.level->id, WorldID::pradera);
    run.frame(1.0 / 120.0);
  }
  run.frame(1.0 / 120.0);
  run.frame(1.0 / 120.0);
  EXPECT_EQ(run.game.level->id, WorldID::hub);
  EXPECT_EQ(run.game.state(), Game::State::transition);
  EXPECT_NEAR(run.game.travel.t, 0.45f, 0.02f);
  while (run.game.travel.t < 0.99f) run.frame(1.0 / 120.0);
  EXPECT_EQ(run.game.state(), Game::State::transition);
  // The wait above can end as low as 0.99, from where one frame reaches only 0.9983; the second
  // carries t past 1 whatever the start was.
  run.frame(1.0 / 120.0);
  run.frame(1.0 / 120.0);
  EXPECT_EQ(run.game.state(), Game::State::playing);
  EXPECT_FALSE(run.game.player->frozen);
}

// Samples the fade at chosen moments by writing travel.t by hand instead of playing through them.
// The screen is fully covered at 0.45, when the level changes, and open again at 0.95; 0.7 lies
// halfway between those two, hence the alpha of 0.5.
TEST(States, FadeFollowsTheTransition) {
  GameRun run;
  run.frame();
  run.game.go(WorldID::hub);
  const std::vector<std::pair<float, double>> at{{0.0f, 0.0}, {0.45f, 1.0}, {0.7f, 0.5}, {0.95f, 0.0}};
  for (const auto& [t, alpha] : at) {
    run.game.travel.t = t;
    run.game.renderer(run.t);  // a frame of no time
    EXPECT_NEAR(run.game.hud->fade->alpha, alpha, 1e-4) << t;
  }
}

// The celebration ends soon after 4.2 seconds if the voice has finished, and waits for a voice
// that is still talking, but no longer than 12 seconds. Both ends of that range are measured, with
// an ordinary voice and with one that never falls idle.
TEST(States, CelebrationLastsFromFourPointTwoToTwelveSeconds) {
  for (bool busy : {false, true}) {
    GameRun run({"--play", "--world", "pradera"}, busy ? std::make_shared<gamerun::BusyVoice>() : nullptr);
    run.frames(10);
    reachStar(run);
    ASSERT_EQ(run.game.state(), Game::State::celebrate);
    // The world must already be saved while the celebration runs, so closing the game in the
    // middle of it does not lose the star.
    EXPECT_TRUE(run.onDisk().completed.contains("pradera"));
    run.until([&] { return run.game.state() != Game::State::celebrate; }, 20.0, 1.0 / 120.0);
    EXPECT_EQ(run.game.state(), Game::State::transition);
    const float limit = busy ? 12.0f : 4.2f;
    EXPECT_GT(run.game.travel.celebrateT, limit);
    // A frame lasts 1/120, about 0.0083 seconds, so a margin of 0.01 accepts only the first frame
    // past the limit; leaving one frame later would fail.
    EXPECT_LT(run.game.travel.celebrateT, limit + 0.01f);
    EXPECT_EQ(run.game.travel.pending, WorldID::bosque);
    EXPECT_TRUE(run.game.travel.cameFinished);
  }
}

// Where a world inside a branch leads on to the next one, as pradera does to bosque, the end of a
// branch has no next world and the journey goes home.
TEST(States, LastWorldOfABranchLeadsToTheHub) {
  GameRun run({"--play", "--world", "arcoiris"});
  run.frames(10);
  reachStar(run);
  run.until([&] { return run.game.state() == Game::State::transition; }, 10.0);
  EXPECT_EQ(run.game.travel.pending, WorldID::hub);
}

// A star touched during a story scene must not count, nor be marked as reached, or the child could
// never take it afterwards. Once play resumes, the next frame takes it with the player still
// standing in the same place.
TEST(States, StarRefusedOutsidePlayStaysReachable) {
  GameRun run;
  run.frames(5);
  run.game.enter(Game::State::story);
  reachStar(run);
  std::shared_ptr<Goal> goal;
  for (auto& a : run.game.level->actors)
    if (auto g = std::dynamic_pointer_cast<Goal>(a)) goal = g;
  ASSERT_TRUE(goal);
  EXPECT_FALSE(goal->reached);
  EXPECT_FALSE(run.onDisk().completed.contains("pradera"));
  run.game.enter(Game::State::playing);
  run.frame();
  EXPECT_TRUE(goal->reached);
  EXPECT_EQ(run.game.state(), Game::State::celebrate);
}

TEST(States, HintLastsOneFrameAndOnlyWhilePlaying) {
  GameRun run({"--play", "--world", "bosque"});  // no hint zone at its spawn
  run.frames(3);
  // A request is good for one drawn frame: that frame fills in the name of the key for {jump},
  // copies the text to the HUD and clears the request. Whoever wants the hint to stay has to ask
  // again each frame.
  run.game.requestHint("Saltá con {jump}");
  run.frame();
  EXPECT_EQ(run.game.hud->hint.text, "Saltá con ESPACIO");
  EXPECT_EQ(run.game.hud->hint.label->text().string(), "Saltá con ESPACIO");
  const float shown = run.game.hud->hint.alpha;
  EXPECT_GT(shown, 0.0f);
  EXPECT_FALSE(run.game.hint.text);
  run.frame();
  EXPECT_LT(run.game.hud->hint.alpha, shown);  // not requested again: fading out
  // The text goes away only after the fade has had time to finish, so the words do not vanish
  // while they are still visible.
  run.frames(60);
  EXPECT_FALSE(run.game.hud->hint.text);

  run.game.enter(Game::State::story);
  // Outside play the request is dropped, not kept: it must be cleared as well as hidden, otherwise
  // an old hint would appear when play resumes.
  run.game.requestHint("Saltá con {jump}");
  run.game.renderer(run.t);
  EXPECT_FALSE(run.game.hud->hint.text);
  EXPECT_LT(run.game.hud->hint.alpha, 0.02f);
  EXPECT_FALSE(run.game.hint.text);
}

// Shots form a queue in the order given, not sorted by time. The one for second 1 stands behind
// the one for second 2, so nothing is taken until 2; the other is by then overdue and follows on
// the very next frame. Only the final one carries the last mark.
TEST(States, ShotsInCommandLineOrderOnePerFrame) {
  GameRun run({"--play", "--world", "pradera", "--shot", "2:b.png", "--shot", "1:a.png"});
  run.until([&] { return !run.shots.empty(); }, 3.0);
  ASSERT_EQ(run.shots.size(), 1u);
  EXPECT_EQ(run.shots[0].path, "b.png");
  EXPECT_GE(run.game.clock.time, 2.0);
  EXPECT_FALSE(run.shots[0].last);
  run.frame();
  ASSERT_EQ(run.shots.size(), 2u);
  EXPECT_EQ(run.shots[1].path, "a.png");
  EXPECT_TRUE(run.shots[1].last);
  run.frames(5);
  EXPECT_EQ(run.shots.size(), 2u);
}

TEST(States, DisconnectPausesOnlyWhilePlaying) {
  GameRun run;
  // The voice may already have spoken on arrival, so the count is taken first and compared,
  // instead of expecting an empty list.
  const auto greeted = run.voice->said.size();
  run.game.padDisconnected(true);  // another controller is left
  EXPECT_EQ(run.game.state(), Game::State::playing);
  EXPECT_EQ(run.voice->said.size(), greeted);
  run.game.padDisconnected(false);
  EXPECT_EQ(run.game.state(), Game::State::paused);
  EXPECT_EQ(run.game.hud->pause.selected(), 0);
  EXPECT_EQ(run.voice->said.back(), "control.desconectado");

  for (Game::State other : {Game::State::creator, Game::State::story, Game::State::paused, Game::State::title}) {
    run.game.enter(other);
    run.game.hud->pause.select(2);
    run.game.padDisconnected(false);
    EXPECT_EQ(run.game.state(), other);
    EXPECT_EQ(run.game.hud->pause.selected(), 2);
  }
}

TEST(States, BluetoothLineOpensTheSettingsOnlyWhenTurnedOnOutsideACaptureRun) {
  // Any --shot makes the run a capture run. Its shot is set for second 60, far beyond the few
  // frames used here, so only its presence on the command line has an effect.
  for (bool capture : {false, true}) {
    SCOPED_TRACE(capture);
    GameRun run(capture ? std::vector<std::string>{"--play", "--world", "pradera", "--shot", "60:a.png"}
                        : std::vector<std::string>{"--play", "--world", "pradera"});
    int opened = 0;
    // Stands in for the desktop and only counts the calls. The controller screen must switch to
    // pairing in both runs; the capture run differs just in that the call to the host is withheld.
    run.game.host.bluetoothSettings = [&opened](const std::function<void()>&) { ++opened; };
    run.game.enter(Game::State::control);
    run.game.hud->control.select(3);
    run.tap(Input::Key::returnKey);
    EXPECT_TRUE(run.game.hud->control.pairing());
    EXPECT_EQ(opened, capture ? 0 : 1);
    run.tap(Input::Key::returnKey);  // back to the controller picture
    EXPECT_FALSE(run.game.hud->control.pairing());
    EXPECT_EQ(opened, capture ? 0 : 1);
  }
}

// Where the desktop has no Bluetooth settings program the screen says so below its menu for a
// few seconds; where the settings open it says nothing, and leaving the screen takes the word down.
TEST(States, BluetoothSettingsThatDoNotOpenSaySoOnTheControllerScreen) {
  const std::string missing = "No encontré la configuración de Bluetooth de la compu";
  for (bool opens : {false, true}) {
    SCOPED_TRACE(opens);
    GameRun run;
    // The host reports failure through the callback it is handed, here at once and within the
    // call, so the notice is expected right after the key press.
    run.game.host.bluetoothSettings = [opens](const std::function<void()>& failed) {
      if (!opens) failed();
    };
    run.game.enter(Game::State::control);
    run.game.hud->control.select(3);
    run.tap(Input::Key::returnKey);
    ASSERT_TRUE(run.game.hud->control.pairing());
    const auto& notice = run.game.hud->control.notice;
    EXPECT_EQ(notice->alpha, opens ? 0.0 : 1.0);
    if (opens) continue;
    EXPECT_EQ(notice->text().string(), missing);
    // The notice must still be fully up after 120 frames and gone after 300, which brackets how
    // long it lasts without fixing the exact moment.
    run.frames(120);
    EXPECT_EQ(notice->alpha, 1.0);
    run.frames(180);
    EXPECT_EQ(notice->alpha, 0.0);

    run.tap(Input::Key::returnKey);  // back to the controller picture
    run.tap(Input::Key::returnKey);  // and the settings once more
    EXPECT_EQ(notice->alpha, 1.0);
    // Here the notice has just been raised again, so only leaving the screen, and not its own
    // timer, can have taken it down.
    run.tap(Input::Key::escape);
    EXPECT_EQ(notice->alpha, 0.0);
  }
}

TEST(States, BannerGoesDownInTheMenusAndStaysDown) {
  GameRun run;
  run.frames(30);
  const auto& banner = run.game.hud->banner.node;
  // The banner has to be well up first, or finding it at zero after the pause would prove nothing.
  ASSERT_GT(banner->alpha, 0.9);
  run.tap(Input::Key::escape);
  EXPECT_EQ(banner->alpha, 0.0);
  run.frames(30);
  EXPECT_EQ(banner->alpha, 0.0);
  for (int i = 0; i < 3; ++i) run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);
  ASSERT_EQ(run.game.state(), Game::State::control);
  run.frames(30);
  EXPECT_EQ(banner->alpha, 0.0);
  run.tap(Input::Key::escape);
  run.tap(Input::Key::escape);
  ASSERT_EQ(run.game.state(), Game::State::playing);
  run.frames(30);
  EXPECT_EQ(banner->alpha, 0.0);  // its wait is not picked up again

  // Starting straight in the workshop skips the pause menu, so this covers a banner that must not
  // rise in the first place.
  GameRun workshop({"--play", "--world", "pradera", "--creator"});
  workshop.frames(30);
  ASSERT_EQ(workshop.game.state(), Game::State::creator);
  EXPECT_EQ(workshop.game.hud->banner.node->alpha, 0.0);
}

// Coming home with every world done starts the ending at once: the hub's arrival banner, which
// asks for portals to be opened, must not cover its first seconds.
TEST(States, NoWorldBannerShowsOverTheEndingScene) {
  // The ending is left unmarked in this save; together with every world completed, that is what
  // makes the scene start on arrival at the hub.
  SaveData done;
  done.intro = true;
  done.tutorial = true;
  done.look = DollLook::dovidu;
  for (const WorldID w : Worlds::all()) done.completed.insert(std::string(rawValue(w)));
  // A voice that never falls idle holds the scene for as long as the test looks.
  GameRun run({"--play", "--world", "hub"}, std::make_shared<gamerun::BusyVoice>(), &done);
  ASSERT_EQ(run.game.state(), Game::State::story);
  ASSERT_EQ(run.game.coach().scene, Coach::Scene::ending);
  // Keeps the highest alpha seen over all the frames, so a banner that flashes up and goes down
  // again is caught as well.
  double most = 0.0;
  for (int i = 0; i < 240; ++i) {
    run.frame();
    most = std::max(most, run.game.hud->banner.node->alpha);
  }
  EXPECT_EQ(run.game.state(), Game::State::story);
  EXPECT_EQ(most, 0.0);

  // Home from the last world: nor while the travel fades the hub in.
  done.completed.erase("arcoiris");
  // Only arcoiris is left to finish, so taking its star completes the set and the journey home
  // leads straight into the ending.
  GameRun last({"--play", "--world", "arcoiris"}, nullptr, &done);
  last.frames(10);
  reachStar(last);
  ASSERT_TRUE(last.until([&] { return last.game.state() == Game::State::transition; }, 15.0));
  most = 0.0;
  ASSERT_TRUE(last.until(
      [&] {
        // The condition is also the probe: it samples the banner each time until asks whether the
        // story has begun, which covers the frames of the journey itself.
        most = std::max(most, last.game.hud->banner.node->alpha);
        return last.game.state() == Game::State::story;
      },
      3.0));
  EXPECT_EQ(last.game.level->id, WorldID::hub);
  EXPECT_EQ(most, 0.0);
}

// On the controller screen the mark is on the chosen line alone, following up and down through
// its lines and round at either end.
TEST(States, ControllerScreenMarkFollowsUpAndDown) {
  GameRun run;
  run.tap(Input::Key::escape);
  for (int i = 0; i < 3; ++i) run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);
  ASSERT_EQ(run.game.state(), Game::State::control);
  const int n = static_cast<int>(run.game.controlItems().size());
  const std::pair<std::uint16_t, int> steps[] = {
      {Input::Key::down, 1}, {Input::Key::down, 2},   {Input::Key::up, 1},
      {Input::Key::up, 0},   {Input::Key::up, n - 1}, {Input::Key::down, 0},
  };
  for (const auto& [key, at] : steps) {
    run.tap(key);
    ASSERT_EQ(run.game.hud->control.selected(), at);
    std::vector<std::string> marked;
    // Collects every label that begins with the mark, not just the chosen one; comparing with a
    // list of one entry fails both when the mark is missing and when an old one is left behind.
    for (const auto& child : run.game.hud->control.root->children())
      if (auto label = std::dynamic_pointer_cast<eng::LabelNode>(child);
          label && label->text().string().starts_with("▶"))
        marked.push_back(label->text().string());
    EXPECT_EQ(marked, std::vector<std::string>{"▶ " + run.game.controlItems()[static_cast<std::size_t>(at)]}) << at;
  }
}

// The title's button keeps pressing itself once a second while the title shows, frame after frame:
// each second it dips to its pressed size and springs back past its own.
TEST(States, TitleButtonPressesOnceASecond) {
  SaveData save;
  save.intro = true;
  save.tutorial = true;
  save.look = DollLook::dovidu;
  GameRun run({"--mute"}, nullptr, &save);
  ASSERT_EQ(run.game.state(), Game::State::title);
  int presses = 0;
  bool down = false;
  double most = 0.0;
  for (int i = 0; i < 180; ++i) {
    run.frame();
    const auto button = run.game.hud->title.root->childNamed("promptButton");
    ASSERT_TRUE(button);
    // Counts only the frame in which the button first drops below 0.9. It stays below for several
    // frames in a press, and without the down flag each of them would count as a press of its own.
    if (!down && button->xScale < 0.9) ++presses;
    down = button->xScale < 0.9;
    most = std::max(most, button->xScale);
  }
  EXPECT_EQ(presses, 3);
  EXPECT_GT(most, 1.04);
}
