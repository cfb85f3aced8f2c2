#include <gtest/gtest.h>

#include "player/Player.h"
#include "hud/HUD.h"
#include "tests/game/GameRun.h"

namespace {

using gamerun::GameRun;

const std::string hammerTip =
    "\U0001F528 Martillo: Rompe caparazones y rocas rajadas. En el aire, ¡martillazo al piso!.\n"
    "Usalo con K · cambiá de arma con TAB";

TEST(WeaponTip, ShowsSevenSecondsOverActorHintsUntilTheWeaponChanges) {
  GameRun run({"--play", "--world", "bosque"});  // no hint zone at its spawn
  run.frames(3);
  run.game.giveWeapon(Weapon::martillo);
  run.game.requestHint("Saltá con {jump}");  // an actor's hint of the same frame
  run.frame(0.05);
  EXPECT_EQ(run.game.hud->hint.label->text().string(), hammerTip);
  EXPECT_NEAR(run.game.weaponTip.t, 7.0f - 0.05f, 1e-5f);
  run.frames(20, 0.05);
  EXPECT_NEAR(run.game.weaponTip.t, 7.0f - 21 * 0.05f, 1e-4f);
  EXPECT_EQ(run.game.hud->hint.label->text().string(), hammerTip);

  // Switching back to the spin ends the tip.
  run.tap(Input::Key::tab);
  EXPECT_EQ(run.game.player->gear.current, Weapon::giro);
  EXPECT_EQ(run.game.weaponTip.t, 0.0f);
  run.frames(60);
  EXPECT_FALSE(run.game.hud->hint.text);  // faded out and forgotten
}

TEST(WeaponTip, RunsOut) {
  GameRun run({"--play", "--world", "bosque"});  // no hint zone at its spawn
  run.frames(3);
  run.game.giveWeapon(Weapon::agua);
  run.frames(141, 0.05);  // 7.05 s
  EXPECT_LE(run.game.weaponTip.t, 0.0f);
  run.frames(60);
  EXPECT_FALSE(run.game.hud->hint.text);
}

}  // namespace
