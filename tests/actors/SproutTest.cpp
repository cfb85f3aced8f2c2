/*
 * Follows a flower from bud to lift: water makes it bloom, which enables its collider, and a
 * player standing on that collider then rides up. The fixture leaves the player 8 away, so a test
 * chooses when the hints and the ride begin.
 */
#include "actors/Sprout.h"

#include <gtest/gtest.h>

#include "collision/CollisionWorld.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct SproutWorld : PlayWorld {
  explicit SproutWorld(float height = 4.0f) {
    floor();
    sprout = std::make_shared<Sprout>(glm::vec3(0.0f), height, 0xFF6FB5);
    add(sprout, {sprout->collider});
    stand({0.0f, 0.0f, 8.0f});
    // Drops the sounds of the setup, so that tests count from nothing.
    sound->played.clear();
  }
  void bloom() {
    for (int i = 0; i < 5; ++i) sprout->struck(Blow::water, {}, game);
  }
  std::shared_ptr<Sprout> sprout;
};

TEST(Sprout, TheFifthDropBlooms) {
  SproutWorld w;
  EXPECT_FALSE(w.sprout->struck(Blow::pellet, {}, w.game));
  EXPECT_FALSE(w.sprout->struck(Blow::hammer, {}, w.game));
  // Each of the first four drops is accepted, yet the pad stays without collision until the fifth.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(w.sprout->struck(Blow::water, {}, w.game));
  EXPECT_FALSE(w.sprout->bloomed);
  EXPECT_FALSE(w.sprout->collider->enabled);
  EXPECT_TRUE(w.sound->played.empty());
  EXPECT_TRUE(w.sprout->struck(Blow::water, {}, w.game));
  EXPECT_TRUE(w.sprout->bloomed);
  EXPECT_TRUE(w.sprout->collider->enabled);
  EXPECT_EQ(w.sound->count(Sfx::rescue), 1);
  EXPECT_EQ(w.voice->said, (std::vector<std::string>{"brote.subir"}));
  EXPECT_FALSE(w.sprout->struck(Blow::water, {}, w.game));
  EXPECT_EQ(w.sprout->water, 5);
  EXPECT_FALSE(w.sprout->aimable());
}

TEST(Sprout, AsksForWaterAsABudAndToClimbOnceDown) {
  SproutWorld w;
  w.player.pos = {5.9f, 0.0f, 0.0f};
  w.sprout->update(step120, w.game);
  ASSERT_TRUE(w.game.hint.text);
  EXPECT_NE(w.game.hint.text->find("hacer crecer el brote"), std::string::npos);

  w.bloom();
  // The bud's hint would otherwise still be there, and blooming has already said the climbing line
  // once.
  w.game.hint.text.reset();
  w.voice->said.clear();
  w.sprout->update(step120, w.game);
  EXPECT_FALSE(w.game.hint.text);  // 5 away is beyond the climb hint
  w.player.pos = {4.9f, 0.0f, 0.0f};
  w.sprout->update(step120, w.game);
  ASSERT_TRUE(w.game.hint.text);
  EXPECT_EQ(*w.game.hint.text, "¡Subite a la flor! Te lleva para arriba");
  EXPECT_EQ(w.game.hint.cue, (Cue{"⬆️", Cue::Button::jump, false}));
  EXPECT_EQ(w.voice->said, (std::vector<std::string>{"brote.subir"}));
  EXPECT_TRUE(w.voice->askedAs("brote.subir", VoicePrio::normal, 90.0f));  // at most once in 90 s
  // Not while the pad is up.
  w.sprout->lift = 0.5f;
  w.game.hint.text.reset();
  w.sprout->update(step120, w.game);
  EXPECT_FALSE(w.game.hint.text);
}

TEST(Sprout, ThePadCarriesThePlayerUpWaitsAndSinks) {
  SproutWorld w;
  w.bloom();
  w.player.place({0.0f, 0.9f, 0.0f}, 0.0f);  // just above the pad
  for (int i = 0; i < 30 && !w.player.grounded; ++i) w.step();
  ASSERT_EQ(w.player.groundCollider, w.sprout->collider);
  // Half the way in about 1.25 s is a lift of 0.4 a second. The next 200 steps would bring it to
  // about 1.17, so they also check the stop at 1.
  w.steps(150);  // 1.3 s on the pad: half way
  EXPECT_NEAR(w.sprout->lift, 0.5f, 0.02f);
  w.steps(200);
  EXPECT_FLOAT_EQ(w.sprout->lift, 1.0f);
  EXPECT_NEAR(w.player.pos.y, 4.0f - 0.1f, 0.02f);  // the pad's top at height - 0.1
  EXPECT_TRUE(w.player.grounded);

  w.stand({0.0f, 0.0f, 8.0f});  // off the pad
  // 290 steps are 2.42 s, just short of the wait's end.
  w.steps(290);                 // the 2.5 s wait
  EXPECT_FLOAT_EQ(w.sprout->lift, 1.0f);
  w.steps(120);
  // 414 steps are 3.45 s, of which 0.95 s is sinking: 1 - 0.25 x 0.95 = 0.7625. The rest takes
  // about 3 s, well within the 600 steps that follow.
  EXPECT_NEAR(w.sprout->lift, 1.0f - 0.25f * (414.0f / 120.0f - 2.5f), 0.01f);  // a quarter per second
  w.steps(600);
  EXPECT_FLOAT_EQ(w.sprout->lift, 0.0f);
}

TEST(Sprout, ALowFlowerNeverStretchesItsStem) {
  SproutWorld w(0.95f);
  w.bloom();
  // Setting the lift skips the ride; one update then places the parts. The stem's scale stays
  // positive at 0.05, so it neither vanishes nor turns over.
  w.sprout->lift = 1.0f;
  w.sprout->update(step120, w.game);
  EXPECT_FLOAT_EQ(w.sprout->stem->scale().y, 0.05f);
  EXPECT_FLOAT_EQ(w.sprout->top->position().y, 0.65f);
}

}  // namespace
