/*
 * Joins a target board to a hidden bridge the way a level would: the board's onHit calls the
 * bridge's show, and the bridge then turns its blocks solid one by one. The Diana tests strike the
 * board and look at its tilt and its hint. The Reveal tests call show themselves and follow each
 * block's collider and opacity from one step to the next.
 */
#include "actors/Diana.h"
#include "actors/Reveal.h"

#include <gtest/gtest.h>

#include "collision/CollisionWorld.h"
#include "base/Math.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct BridgeWorld : PlayWorld {
  explicit BridgeWorld(int blocks = 5) {
    // The floor is kept small so that it does not reach the bridge at z = 8; otherwise nobody
    // could fall through the ghosted blocks.
    floor(3.0f);
    reveal = std::make_shared<Reveal>();
    for (int i = 0; i < blocks; ++i)
      reveal->addBlock({0.0f, 0.0f, 8.0f + 2.0f * static_cast<float>(i)}, {2.0f, 1.0f, 2.0f}, 0xB08968, 0x6CCB4E);
    add(reveal, reveal->colliders());
    diana = std::make_shared<Diana>(glm::vec3(0.0f, 0.0f, -4.0f), 0.0f);
    // The hook keeps a pointer to this world, which must therefore not be copied or moved while
    // the board can still be hit.
    diana->onHit = [this](ActorServices&) {
      ++hits;
      reveal->show();
    };
    add(diana);
    stand({0.0f, 0.0f, 0.0f});
    // Drops whatever was heard while the player settled, so that the counts in the tests start
    // from zero.
    sound->played.clear();
  }
  std::shared_ptr<Reveal> reveal;
  std::shared_ptr<Diana> diana;
  int hits = 0;
};

TEST(Diana, TheFirstPelletTipsItOverOnce) {
  BridgeWorld w;
  EXPECT_TRUE(w.diana->aimable());
  EXPECT_EQ(w.diana->aim(), glm::vec3(0.0f, 2.2f, -4.0f));
  for (Blow b : {Blow::hammer, Blow::water}) EXPECT_FALSE(w.diana->struck(b, {}, w.game));
  EXPECT_FALSE(w.diana->hit);
  EXPECT_TRUE(w.diana->struck(Blow::pellet, {}, w.game));
  EXPECT_FALSE(w.diana->struck(Blow::pellet, {}, w.game));  // flies on
  EXPECT_EQ(w.hits, 1);
  EXPECT_EQ(w.sound->count(Sfx::checkpoint), 1);
  EXPECT_FALSE(w.diana->aimable());
  EXPECT_TRUE(w.reveal->shown);
  w.steps(240);
  // After 2 s the board lies flat, a quarter turn back.
  EXPECT_NEAR(w.diana->board->eulerAngles().x, -math::pi / 2.0f, 1e-3f);

  // A board that nobody listens to still tips over.
  Diana lone({0.0f, 0.0f, 0.0f}, 0.0f);
  EXPECT_TRUE(lone.struck(Blow::pellet, {}, w.game));
  EXPECT_TRUE(lone.hit);
}

TEST(Diana, AsksForTheSlingshotUntilHit) {
  BridgeWorld w;
  // Clears any text left from setting up the world, so the one found below comes from this step.
  w.game.hint.text.reset();
  w.step();
  ASSERT_TRUE(w.game.hint.text);  // the player stands 4 away
  EXPECT_NE(w.game.hint.text->find("pegarle a la diana"), std::string::npos);
  w.diana->struck(Blow::pellet, {}, w.game);
  w.game.hint.text.reset();
  w.step();
  EXPECT_FALSE(w.game.hint.text);
}

TEST(Reveal, BlocksSolidifyOneAfterAnother) {
  BridgeWorld w;
  for (const auto& [collider, block] : w.reveal->blocks) {
    EXPECT_FALSE(collider->enabled);
    EXPECT_FLOAT_EQ(block->opacity, 0.18f);
  }
  w.reveal->show();
  std::vector<int> solidAt(5, -1);
  for (int s = 1; s <= 120; ++s) {
    w.step();
    for (std::size_t i = 0; i < 5; ++i)
      if (solidAt[i] < 0 && w.reveal->blocks[i].first->enabled) solidAt[i] = s;
    if (s == 97) {  // 0.808 s: the last block is just short of complete
      EXPECT_LT(w.reveal->blocks[4].second->opacity, 1.0f);
    }
  }
  // Block i has its turn 0.14 i seconds after show, which is 16.8 steps apart: block 2 is expected
  // near step 34.6 and block 4 near 68.2.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(solidAt[i], 1 + 0.14 * 120 * static_cast<double>(i), 1.0) << i;
  EXPECT_EQ(solidAt[4], 68);  // the first step past 0.56 s after the group was shown
  for (const auto& [collider, block] : w.reveal->blocks) {
    EXPECT_FLOAT_EQ(block->opacity, 1.0f);
    EXPECT_NEAR(block->scale().x, 1.0f, 1e-5f);
  }
  EXPECT_EQ(w.sound->count(Sfx::pop), 5);
  w.reveal->show();  // no restart, no second round of pops
  w.steps(10);
  EXPECT_EQ(w.sound->count(Sfx::pop), 5);
  EXPECT_FLOAT_EQ(w.reveal->blocks[4].second->opacity, 1.0f);
}

TEST(Reveal, ABigStepSolidifiesEveryBlockWhoseTurnHasCome) {
  BridgeWorld w;
  w.reveal->show();
  w.reveal->update(0.3f, w.game);
  std::vector<bool> solid;
  for (const auto& block : w.reveal->blocks) solid.push_back(block.first->enabled);
  // At 0.3 s the turns at 0, 0.14 and 0.28 s have come, those at 0.42 and 0.56 s have not. A long
  // frame must not leave a due block behind.
  EXPECT_EQ(solid, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_FLOAT_EQ(w.reveal->blocks[0].second->opacity, 1.0f);  // jumped past its whole growth

  // A group without blocks must survive being shown and updated.
  Reveal empty;
  empty.show();
  empty.update(1.0f, w.game);
  EXPECT_TRUE(empty.colliders().empty());
}

TEST(Reveal, GhostedBlocksCannotBeStoodOn) {
  BridgeWorld w;
  w.box({0.0f, -4.0f, 12.0f}, {10.0f, 1.0f, 10.0f});  // a low floor under the bridge
  w.player.place({0.0f, 1.0f, 8.0f}, 0.0f);
  w.steps(120);
  EXPECT_NEAR(w.player.pos.y, -3.0f, 0.02f);  // fell through the ghosted block
  w.reveal->show();
  // The first block's turn comes at once, so a quarter of a second is ample for the one the player
  // lands on.
  w.steps(30);
  w.player.place({0.0f, 1.0f, 8.0f}, 0.0f);
  w.steps(60);
  // The block is centred on y = 0 and 1 high, so its top is at 0.5.
  EXPECT_NEAR(w.player.pos.y, 0.5f, 0.02f);
  EXPECT_TRUE(w.player.grounded);
}

}  // namespace
