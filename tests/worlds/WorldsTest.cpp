/*
 * Checks the catalogue of worlds and then builds most of them. The first two tests read the place,
 * subtitle, successor, colour and theme of chosen worlds. The last builds each world without tests
 * of its own into a fresh collision world and looks for its friends, its single goal and ground
 * under the spawn.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "actors/Friend.h"
#include "actors/Goal.h"
#include "collision/CollisionWorld.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

TEST(Worlds, PlacesSubtitlesAndNextWorlds) {
  using enum WorldID;
  // The hub and the test field belong to no branch. They must yield no place at all, since {0, 0}
  // is a real one, that of pradera.
  EXPECT_FALSE(Worlds::place(hub));
  EXPECT_FALSE(Worlds::place(prueba));
  EXPECT_EQ(Worlds::place(pradera), (Worlds::Place{0, 0}));
  EXPECT_EQ(Worlds::place(galaxia), (Worlds::Place{2, 9}));
  // Three branches of ten worlds. Places count from 0 and subtitles from 1, so index 9 reads
  // "Mundo 10 de 10".
  EXPECT_EQ(Worlds::all().size(), 30u);

  EXPECT_EQ(Worlds::subtitle(hub), "");
  EXPECT_EQ(Worlds::subtitle(arcoiris), "Mundo 10 de 10 · Rama Verde");
  EXPECT_EQ(Worlds::subtitle(desierto), "Mundo 2 de 10 · Rama Cálida");
  EXPECT_EQ(Worlds::subtitle(playa), "Mundo 1 de 10 · Rama Cálida");

  EXPECT_EQ(Worlds::next(pradera), bosque);
  // The last world of a branch has no successor; the sequence does not run on into another branch.
  for (WorldID w : {arcoiris, galaxia, hub, prueba}) EXPECT_FALSE(Worlds::next(w)) << rawValue(w);

  EXPECT_EQ(Worlds::color(playa), 0xFF7F50u);
  EXPECT_EQ(Worlds::color(hub), 0x2EC4B6u);
}

TEST(Worlds, SpecialThemes) {
  using enum WorldID;
  for (WorldID w : {pradera, playa, nieve}) EXPECT_EQ(Worlds::theme(w).subtitle, Worlds::subtitle(w));
  const Theme hubTheme = Worlds::theme(hub);
  EXPECT_EQ(hubTheme.name, "Isla Doviduina");
  // The theme has its own line here, although Worlds::subtitle gives an empty text for the hub.
  EXPECT_EQ(hubTheme.subtitle, "Rescatá amigos para abrir los portales");
  EXPECT_EQ(hubTheme.music, (MusicStyle{67, 112, 3, 0}));
  Theme test = Worlds::theme(prueba);
  EXPECT_EQ(test.name, "Campo de prueba");
  EXPECT_EQ(test.subtitle, "Armas y bichos");
  // With name and subtitle overwritten, the whole themes must match: the test field differs from
  // pradera in those two fields alone.
  test.name = Worlds::theme(pradera).name;
  test.subtitle = Worlds::theme(pradera).subtitle;
  EXPECT_EQ(test, Worlds::theme(pradera));
  const Theme beach = Worlds::theme(playa);
  EXPECT_EQ(beach.skyHorizon, 0xFFE2B8u);
  EXPECT_EQ(beach.music.swing, 0.3);
  EXPECT_EQ(Worlds::theme(nieve).envIntensity, 1.0);
}

TEST(Worlds, EveryWorldCanBeEnteredAndCompleted) {
  SaveData save;
  save.rescued = {"luna-1"};
  for (WorldID w : allCases<WorldID>) {
    // The hub and the hand-built worlds have tests of their own.
    if (w == WorldID::hub || w == WorldID::prueba || w == WorldID::pradera || w == WorldID::playa ||
        w == WorldID::nieve)
      continue;
    // A new collision world for each level, so the ground check under the spawn cannot hit
    // colliders of a world built earlier.
    auto world = std::make_shared<CollisionWorld>();
    auto level = Worlds::build(w, world, save);
    EXPECT_EQ(level->id, w);
    EXPECT_EQ(level->theme, Worlds::theme(w));
    ASSERT_EQ(level->friendIDs.size(), 4u);
    const std::string id = std::string(rawValue(w)) + "-2";
    EXPECT_NE(std::find(level->friendIDs.begin(), level->friendIDs.end(), id), level->friendIDs.end()) << id;
    int goals = 0, already = 0;
    for (auto& a : level->actors) {
      goals += std::dynamic_pointer_cast<Goal>(a) != nullptr;
      if (auto f = std::dynamic_pointer_cast<Friend>(a)) already += f->already;
    }
    EXPECT_EQ(goals, 1);
    // One save serves all builds, so the rescued luna-1 must mark one friend in luna and none
    // elsewhere.
    EXPECT_EQ(already, w == WorldID::luna ? 1 : 0);
    // The spawn stands on ground.
    EXPECT_TRUE(world->nearestBelow(level->spawn + glm::vec3(0, 1, 0), 5.0f)) << rawValue(w);
  }
}
