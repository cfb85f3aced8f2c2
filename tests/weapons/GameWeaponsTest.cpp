/*
 * Checks the weapon rules kept by the game itself: what the lamp's beam lights, which target an
 * aim picks, what hint a needed weapon gives and what being given a weapon changes. The tests
 * build a fresh WeaponWorld, set the player's state, call the game and read back the answer, the
 * hint, the gear, the sounds or the save on disk.
 */
#include <gtest/gtest.h>

#include "save/Save.h"
#include "doll/Doll.h"
#include "tests/weapons/WeaponWorld.h"

namespace {

using namespace weapons;

// The lamp is at height 1 and points along +z. Pairs of points close in on each limit from both
// sides: the reach between 9.4 and 9.6, the near distance between 1.1 and 1.3, the cone's cosine
// between 0.894 and 0.903. For x 2 and z 4 the cosine is 4 / √20 = 0.894.
TEST(GameWeapons, BeamLightsItsConeAndEverythingNearTheLamp) {
  WeaponWorld w;
  EXPECT_FALSE(w.game.inBeam({0.0f, 0.0f, 3.0f}));  // no beam
  w.game.player->gear.beam = Gear::Beam{{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  struct Case {
    glm::vec3 p;
    bool lit;
  };
  const Case cases[] = {
      {{0.0f, 1.0f, 5.0f}, true},                                 // straight ahead
      {{0.0f, 1.0f, 9.4f}, true},   {{0.0f, 1.0f, 9.6f}, false},  // too far
      {{0.0f, 1.0f, -1.1f}, true},                                // behind, but within 1.2 of the lamp
      {{0.0f, 1.0f, -1.3f}, false}, {{2.0f, 1.0f, 4.0f}, false},  // cosine 0.894
      {{1.9f, 1.0f, 4.0f}, true},                                 // cosine 0.903
  };
  for (const Case& c : cases) EXPECT_EQ(w.game.inBeam(c.p), c.lit) << c.p.x << " " << c.p.z;
}

// The lower score wins. Both scores noted below fit L * (2.2 - k), with L the distance and k the
// cosine to the aim: 12 * 1.2 = 14.4 straight ahead, 6.71 * 1.306 = 8.76 aside.
TEST(GameWeapons, AimTargetPicksTheBestScoredTargetAhead) {
  const glm::vec3 o(0.0f, 1.0f, 0.0f);
  const glm::vec3 ahead(0.0f, 0.0f, 1.0f);
  {
    SCOPED_TRACE("nothing in reach");
    WeaponWorld w;
    w.dummy({0.0f, 1.0f, -5.0f});  // behind
    w.dummy({0.0f, 1.0f, 0.5f});   // closer than 0.6
    w.dummy({0.0f, 1.0f, 20.5f});  // beyond the range
    w.dummy({5.0f, 1.0f, 5.0f});   // 45 degrees aside
    // This one and the next stand within reach and straight ahead, so only canAim and dead can
    // rule them out.
    w.dummy({0.0f, 1.0f, 4.0f})->canAim = false;
    auto dead = w.dummy({0.0f, 1.0f, 6.0f});
    dead->dead = true;
    EXPECT_FALSE(w.game.aimTarget(o, ahead, 20.0f));
  }
  {
    SCOPED_TRACE("a nearer target aside beats a far one straight ahead");
    WeaponWorld w;
    w.dummy({0.0f, 1.0f, 12.0f});  // score 12 * 1.2 = 14.4
    w.dummy({3.0f, 1.0f, 6.0f});   // L 6.71, k 0.894: 8.76
    const auto t = w.game.aimTarget(o, ahead, 20.0f);
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, glm::vec3(3.0f, 1.0f, 6.0f));
  }
  {
    SCOPED_TRACE("of two equal scores the earlier wins");
    WeaponWorld w;
    // Mirrored about the aim, so distance and cosine are the same for both: L 6.32 and k 0.949.
    w.dummy({2.0f, 1.0f, 6.0f});
    w.dummy({-2.0f, 1.0f, 6.0f});
    EXPECT_EQ(*w.game.aimTarget(o, ahead, 20.0f), glm::vec3(2.0f, 1.0f, 6.0f));
  }
  {
    SCOPED_TRACE("straight overhead counts as ahead");
    WeaponWorld w;
    // 4 above the origin with no horizontal offset at all, so the height must count in the
    // direction.
    w.dummy({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(*w.game.aimTarget(o, {0.0f, 1.0f, 0.0f}, 20.0f), glm::vec3(0.0f, 5.0f, 0.0f));
  }
}

TEST(GameWeapons, NeedsHintsByWhatThePlayerHas) {
  // tip is put in weaponTip.t before the call; a row without hint and cue expects needs to leave
  // both unset.
  struct Case {
    const char* name;
    std::vector<Weapon> owned;
    Weapon current;
    float tip;
    const char* voice;
    std::optional<std::string> hint;
    std::optional<Cue> cue;
  };
  const std::string phrase = "romper los caparazones duros";
  const std::string hammer = "\U0001F528";
  const Case cases[] = {
      {"not owned",
       {Weapon::giro},
       Weapon::giro,
       0.0f,
       "caparazon",
       "Para romper los caparazones duros hace falta \U0001F528 Martillo.\n¡Buscalo por este mundo!",
       Cue{hammer, std::nullopt, false}},
      {"not owned, the flyer", {Weapon::giro}, Weapon::giro, 0.0f, "volador", std::nullopt, std::nullopt},
      {"owned, not held",
       {Weapon::giro, Weapon::martillo},
       Weapon::giro,
       0.0f,
       "caparazon",
       "Para romper los caparazones duros usá \U0001F528 Martillo.\nCambiá de arma con TAB",
       Cue{hammer, Cue::Button::switchWeapon, false}},
      {"held",
       {Weapon::giro, Weapon::martillo},
       Weapon::martillo,
       0.0f,
       "caparazon",
       "\U0001F528 Martillo: usalo con K",
       Cue{hammer, Cue::Button::weapon, false}},
      {"held while its tip shows",
       {Weapon::giro, Weapon::martillo},
       Weapon::martillo,
       3.0f,
       "caparazon",
       std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each row, so that no hint is left over from the row before.
    WeaponWorld w;
    w.arm(c.owned, c.current);
    w.game.weaponTip.t = c.tip;
    w.game.needs(Weapon::martillo, phrase, c.voice);
    EXPECT_EQ(w.game.hint.text, c.hint);
    EXPECT_EQ(w.game.hint.cue, c.cue);
  }
}

TEST(GameWeapons, GivingANewWeaponKeepsTheCanonicalOrderAndSaves) {
  WeaponWorld w;
  w.arm({Weapon::giro, Weapon::agua}, Weapon::agua);
  // Set in memory only, so it can reach the disk only through the save that giveWeapon makes.
  w.game.save.coins = 12;
  w.game.giveWeapon(Weapon::martillo);
  // Appending would give giro, agua, martillo; the new weapon must go between the two.
  const std::vector<Weapon> expected{Weapon::giro, Weapon::martillo, Weapon::agua};
  EXPECT_EQ(w.player.gear.owned, expected);
  EXPECT_EQ(w.player.gear.current, Weapon::martillo);
  EXPECT_EQ(w.player.doll->heldWeapon, Weapon::martillo);
  EXPECT_EQ(w.game.weaponTip.weapon, Weapon::martillo);
  EXPECT_EQ(w.game.weaponTip.t, 7.0f);
  EXPECT_EQ(w.sound->count(Sfx::powerup), 1);
  const SaveData disk = w.onDisk();
  EXPECT_EQ(disk.weapons, expected);
  EXPECT_EQ(disk.weapon, Weapon::martillo);
  EXPECT_EQ(disk.coins, 12);  // the whole progress in memory
}

// The list must come back unchanged, with no second honda, while the tip, the sound and the save
// happen as for a new weapon.
TEST(GameWeapons, GivingAnOwnedWeaponOnlySelectsIt) {
  WeaponWorld w;
  const std::vector<Weapon> owned{Weapon::giro, Weapon::honda, Weapon::linterna};
  w.arm(owned, Weapon::linterna);
  w.game.giveWeapon(Weapon::honda);
  EXPECT_EQ(w.player.gear.owned, owned);
  EXPECT_EQ(w.player.gear.current, Weapon::honda);
  EXPECT_EQ(w.game.weaponTip.t, 7.0f);
  EXPECT_EQ(w.sound->count(Sfx::powerup), 1);
  EXPECT_EQ(w.onDisk().weapon, Weapon::honda);
}

}  // namespace
