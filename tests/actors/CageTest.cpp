/*
 * Checks a cage that holds a friend until its guards are dead. The cage looks at its guards in its
 * own update, then unlocks the friend, turns off its collider and lets the bars rise and fade over
 * the following steps. Since actors update in list order, whether a guard's death is seen in the
 * same step depends on its place in the list, which the fixture can choose.
 */
#include "actors/Cage.h"

#include <gtest/gtest.h>

#include "actors/Friend.h"
#include "actors/Bits.h"
#include "collision/CollisionWorld.h"
#include "engine/overlay/LabelNode.h"
#include "hud/HUD.h"
#include "tests/actors/ScratchHome.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

// A guard that falls when told to, during its own turn.
class Guard final : public Actor {
public:
  // Dies only in its own turn, and stays dead if a test has set dead directly.
  void update(float, ActorServices&) override { dead = dead || dieNow; }
  bool dieNow = false;
};

struct CageWorld : PlayWorld {
  explicit CageWorld(int guardCount, bool alreadyOpen = false, bool guardsFirst = false) {
    scratchHome();
    floor();
    friend_ = std::make_shared<Friend>(spot, "prueba-1", false);
    for (int i = 0; i < guardCount; ++i) guards.push_back(std::make_shared<Guard>());
    cage = std::make_shared<Cage>(spot, friend_, std::vector<std::shared_ptr<Actor>>(guards.begin(), guards.end()),
                                  alreadyOpen);
    if (guardsFirst)
      for (auto& g : guards) add(g);
    add(friend_);
    add(cage, {cage->collider});
    if (!guardsFirst)
      for (auto& g : guards) add(g);
    player.place({20.0f, 0.0f, 0.0f}, 0.0f);
  }
  std::string message() const { return game.hud->message->text().string(); }
  int said(const std::string& id) const {
    return static_cast<int>(std::count(voice->said.begin(), voice->said.end(), id));
  }

  const glm::vec3 spot{2.0f, 0.0f, 1.0f};
  std::shared_ptr<Friend> friend_;
  std::vector<std::shared_ptr<Guard>> guards;
  std::shared_ptr<Cage> cage;
};

TEST(Cage, WithoutGuardsItOpensInItsFirstStep) {
  // An empty guard list counts as beaten, but only once the cage updates: before the first step
  // the friend is still locked and the collider on.
  CageWorld w(0);
  EXPECT_TRUE(w.friend_->locked);
  EXPECT_TRUE(w.cage->collider->enabled);
  EXPECT_NEAR(w.cage->collider->bound, 1.803f, 1e-3f);
  w.step();
  EXPECT_TRUE(w.cage->open);
  EXPECT_FALSE(w.cage->collider->enabled);
  EXPECT_FALSE(w.friend_->locked);
  EXPECT_EQ(w.message(), "¡Se abrió la jaula!");
  EXPECT_EQ(w.said("jaula.abierta"), 1);
  EXPECT_EQ(w.sound->count(Sfx::checkpoint), 1);
  EXPECT_EQ(w.game.bits().count(), 9u);
  // The bars rise 4 and fade over two thirds of a second, then hide.
  w.steps(40);
  // openT grows by 1.5 a second from the step after the opening: 40 steps give 0.5, so the bars
  // are 2 up and half faded.
  EXPECT_NEAR(w.cage->openT, 40.0f * 1.5f * step120, 1e-5f);
  EXPECT_NEAR(w.cage->bars->position().y, 4.0f * w.cage->openT, 1e-5f);
  EXPECT_NEAR(w.cage->bars->opacity, 1.0f - w.cage->openT, 1e-5f);
  EXPECT_FALSE(w.cage->bars->hidden);
  // 80 steps would fill openT exactly; the 81st allows for rounding and shows that it stops at 1.
  w.steps(41);
  EXPECT_EQ(w.cage->openT, 1.0f);
  EXPECT_TRUE(w.cage->bars->hidden);
  EXPECT_EQ(w.said("jaula.abierta"), 1);
}

TEST(Cage, AGuardFallingAfterTheCagesTurnIsSeenNextStep) {
  for (bool guardsFirst : {false, true}) {
    CageWorld w(1, false, guardsFirst);
    w.step();
    w.guards[0]->dieNow = true;
    w.step();
    // A guard earlier in the list dies before the cage looks; a later one only after.
    EXPECT_EQ(w.cage->open, guardsFirst);
    w.step();
    EXPECT_TRUE(w.cage->open);
    EXPECT_FALSE(w.friend_->locked);
  }
}

TEST(Cage, HintNamesTheGuardsStillAlive) {
  CageWorld w(4);
  w.guards[2]->dieNow = true;
  w.player.place(w.spot + glm::vec3(5.9f, 0.0f, 0.0f), 0.0f);
  // Two steps are needed: the guards come after the cage here, so the death in the first step is
  // seen by the cage only in the second.
  w.step();
  w.step();
  ASSERT_TRUE(w.game.hint.text);
  EXPECT_EQ(*w.game.hint.text, "Vencé a los 3 bichos que cuidan la jaula para abrirla");
  EXPECT_EQ(w.game.hint.cue, (Cue{"🌀", Cue::Button::spin, false}));
  // Dead guards leave the cage's own list, whose size gives the number in the hint.
  EXPECT_EQ(w.cage->guards.size(), 3u);
  EXPECT_GE(w.said("jaula"), 1);
  // Out of reach in height or distance: no hint.
  for (glm::vec3 off : {glm::vec3(6.1f, 0.0f, 0.0f), glm::vec3(0.0f, 3.1f, 0.0f)}) {
    w.game.hint.text.reset();
    w.player.pos = w.spot + off;
    // Only the cage is updated, so no other actor can set the hint.
    w.cage->update(step120, w.game);
    EXPECT_FALSE(w.game.hint.text);
  }
}

TEST(Cage, TheFriendCanBeReachedOnceItOpens) {
  CageWorld w(1);
  w.stand(w.spot + glm::vec3(0.0f, 0.0f, 2.5f));
  // Put inside the closed cage, so that the collider has to push the player out.
  w.player.pos = w.spot + glm::vec3(0.0f, 0.0f, 1.0f);  // pushed out of the bars
  w.step();
  EXPECT_GT(w.player.pos.z - w.spot.z, 1.6f);
  // Marked dead directly, without waiting for the guard's turn, so the cage opens in the very next
  // step.
  w.guards[0]->dead = true;
  w.step();
  ASSERT_TRUE(w.cage->open);
  w.player.pos = w.spot + glm::vec3(0.0f, 0.0f, 1.0f);
  w.step();
  EXPECT_LT(w.player.pos.z - w.spot.z, 1.1f);  // walks in while the bars still rise
  EXPECT_LT(w.cage->openT, 1.0f);
  EXPECT_TRUE(w.game.save.rescued.contains("prueba-1"));
}

TEST(Cage, AlreadyOpenIsSilentAndNeverLocks) {
  // The two guards are alive, yet the cage starts open: alreadyOpen outweighs them.
  CageWorld w(2, true);
  EXPECT_FALSE(w.friend_->locked);
  EXPECT_FALSE(w.cage->collider->enabled);
  EXPECT_TRUE(w.cage->bars->hidden);
  w.player.place(w.spot + glm::vec3(1.0f, 0.0f, 3.0f), 0.0f);
  w.steps(60);
  EXPECT_FALSE(w.game.hint.text);
  // Only the guide speaks, of the friend in view.
  EXPECT_EQ(w.voice->said, std::vector<std::string>{"amigo.ver"});
  EXPECT_EQ(w.sound->count(Sfx::checkpoint), 0);
  EXPECT_EQ(w.message(), "");
}

TEST(Cage, AGuardGoneWithoutDyingKeepsItShut) {
  CageWorld w(1);
  // Relies on the guard having been added last. The cage still holds its own pointer to it, and
  // opening asks only whether dead is set, not whether the guard is in the level.
  w.game.level->actors.pop_back();  // the guard leaves the level but is never marked dead
  w.guards[0]->node->removeFromParent();
  w.steps(10);
  EXPECT_FALSE(w.cage->open);
  EXPECT_TRUE(w.friend_->locked);
}

}  // namespace
