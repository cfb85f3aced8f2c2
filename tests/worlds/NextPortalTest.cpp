/*
 * Checks which portal Worlds::plaza puts down for a given world and set of completed worlds. The
 * helper builds a level from a save, runs plaza on it and hands the portal, or null, to the tests,
 * which compare its target, lock and look. The mark and the absence of colliders are checked
 * inside the helper, so they are tested for each world tried here.
 */
#include <gtest/gtest.h>

#include "actors/Portal.h"
#include "collision/CollisionWorld.h"
#include "tests/worlds/LevelActors.h"
#include "worlds/Level.h"
#include "worlds/NextPortal.h"
#include "worlds/Worlds.h"

namespace {

// The shared pointer keeps the portal alive after the local level is gone. Null means that plaza
// added none, so callers assert before they dereference.
std::shared_ptr<Portal> placed(WorldID id, std::set<std::string> completed) {
  SaveData save;
  save.completed = std::move(completed);
  auto level = std::make_shared<Level>(id, std::make_shared<CollisionWorld>(), save);
  Worlds::plaza(*level, {-4.3f, 0.0f, 1.6f}, 0.9f);
  EXPECT_EQ(level->marks.at(Mark::plaza), glm::vec3(-4.3f, 0.0f, 1.6f));
  EXPECT_TRUE(level->world->colliders.empty());
  const auto portals = actorsOf<Portal>(*level);
  // Just the first portal is returned, so a second one has to fail here or it would go unnoticed.
  EXPECT_LE(portals.size(), 1u);
  return portals.empty() ? nullptr : portals[0];
}

TEST(NextPortal, OpensOnlyAfterThisWorldsStar) {
  const std::string hint =
      "Llegá a la estrella de este mundo\npara abrir el portal a " + Worlds::theme(WorldID::bosque).name;
  struct Case {
    std::set<std::string> completed;
    bool unlocked, nextDone;
  };
  // The lock follows pradera and the completed flag follows bosque: {"bosque"} alone gives a
  // finished next world behind a closed portal.
  for (const Case& c : {Case{{}, false, false}, Case{{"pradera"}, true, false}, Case{{"bosque"}, false, true},
                        Case{{"pradera", "bosque"}, true, true}}) {
    auto p = placed(WorldID::pradera, c.completed);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->target, WorldID::bosque);
    EXPECT_EQ(p->title, Worlds::theme(WorldID::bosque).name);
    EXPECT_EQ(p->color, Worlds::color(WorldID::bosque));
    EXPECT_EQ(p->required, 0);
    EXPECT_EQ(p->unlocked, c.unlocked);
    EXPECT_EQ(p->completed, c.nextDone);
    EXPECT_EQ(p->lockText, "★");
    EXPECT_EQ(p->lockedHint, hint);
    EXPECT_FALSE(p->progress);
    EXPECT_EQ(p->size, 0.72f);
    EXPECT_EQ(p->pos, glm::vec3(-4.3f, 0.0f, 1.6f));
    EXPECT_EQ(p->node->eulerAngles().y, 0.9f);
  }
}

TEST(NextPortal, TheTenthWorldLeadsHomeAlwaysOpen) {
  for (WorldID last : {WorldID::arcoiris, WorldID::dulces, WorldID::galaxia}) {
    // Even with hub in the completed set, the portal home is not marked completed.
    auto p = placed(last, {"hub", std::string(rawValue(last))});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->target, WorldID::hub);
    EXPECT_TRUE(p->unlocked);
    EXPECT_FALSE(p->completed);
    EXPECT_FALSE(p->lockText);
    EXPECT_FALSE(p->lockedHint);
    EXPECT_EQ(p->title, "Isla Doviduina");
    EXPECT_EQ(p->color, 0xFF5D8Fu);
  }
}

TEST(NextPortal, OutsideTheBranchesOnlyTheMark) {
  for (WorldID w : {WorldID::hub, WorldID::prueba}) EXPECT_FALSE(placed(w, {})) << rawValue(w);
}

}  // namespace
