#include "actors/Portal.h"

#include <cmath>

#include <gtest/gtest.h>

#include "actors/Bits.h"
#include "engine/overlay/LabelNode.h"
#include "engine/scene/Bounds.h"
#include "hud/HUD.h"
#include "tests/actors/ScratchHome.h"
#include "tests/core/PlayWorld.h"

namespace {

using namespace play;

struct PortalWorld : PlayWorld {
  PortalWorld() { scratchHome(); }
  struct Kind {
    int required = 3;
    bool unlocked = false;
    float scale = 1.0f;
    std::optional<std::string> lockedHint{};
    float yaw = 0.0f;
  };
  std::shared_ptr<Portal> portal(Kind k) {
    auto p = std::make_shared<Portal>(spot, WorldID::pradera, "Pradera", 0x3DBE5A, k.required, k.unlocked, false, k.yaw,
                                      k.scale, std::nullopt, k.lockedHint, std::nullopt);
    add(p);
    return p;
  }
  // The player's feet put at spot + off, then one update of the portal.
  void at(Portal& p, glm::vec3 off) {
    player.pos = spot + off;
    game.hint.text.reset();
    p.update(step120, game);
  }
  std::string message() const { return game.hud->message->text().string(); }
  const glm::vec3 spot{5.0f, 1.0f, -2.0f};
};

TEST(Portal, OpensByItselfOnceTheRescuesAreCounted) {
  PortalWorld w;
  auto p = w.portal({});
  ASSERT_FALSE(p->swirl->children().size() > 1u);  // grey swirl, no star
  w.game.save.rescued = {"pradera-1", "pradera-2"};
  w.at(*p, {40.0f, 0.0f, 0.0f});
  EXPECT_FALSE(p->unlocked);
  w.game.save.rescued.insert("pradera-3");
  w.at(*p, {40.0f, 0.0f, 0.0f});  // far away
  EXPECT_TRUE(p->unlocked);
  EXPECT_EQ(w.sound->count(Sfx::powerup), 1);
  EXPECT_EQ(w.message(), "¡Se abrió el portal!");
  EXPECT_EQ(w.game.hud->message->text().runs[0].fill, eng::OverlayColor(0x3DBE5A));
  EXPECT_GT(w.game.bits().count(), 0u);
  EXPECT_EQ(p->swirl->children().size(), 2u);  // the glowing disc and the star
  w.at(*p, {40.0f, 0.0f, 0.0f});
  EXPECT_EQ(w.sound->count(Sfx::powerup), 1);
}

TEST(Portal, HintsByState) {
  PortalWorld w;
  auto counted = w.portal({});
  w.game.save.rescued = {"pradera-1"};
  w.at(*counted, {5.9f, 0.0f, 0.0f});
  ASSERT_TRUE(w.game.hint.text);
  EXPECT_EQ(*w.game.hint.text, "Este portal se abre con 3 amigos rescatados.\nTenés 1.");
  w.game.save.rescued.insert("hub-1");
  w.at(*counted, {5.9f, 0.0f, 0.0f});
  EXPECT_EQ(*w.game.hint.text, "Este portal se abre con 3 amigos rescatados.\nTenés 2.");
  w.at(*counted, {6.1f, 0.0f, 0.0f});
  EXPECT_FALSE(w.game.hint.text);
  w.at(*counted, {0.0f, 3.0f, 5.0f});
  EXPECT_FALSE(w.game.hint.text);

  PortalWorld e;
  auto end = e.portal({1, false, 0.72f, "Completá este mundo para abrirlo"});
  e.game.save.rescued = {"a", "b", "c", "d", "e", "f", "g"};
  e.at(*end, {4.3f, 0.0f, 0.0f});
  EXPECT_FALSE(end->unlocked);
  ASSERT_TRUE(e.game.hint.text);
  EXPECT_EQ(*e.game.hint.text, "Completá este mundo para abrirlo");
  e.at(*end, {4.34f, 0.0f, 0.0f});
  EXPECT_FALSE(e.game.hint.text);

  PortalWorld u;
  auto open = u.portal({0, true});
  u.at(*open, {3.0f, 0.0f, 0.0f});
  ASSERT_TRUE(u.game.hint.text);
  EXPECT_EQ(*u.game.hint.text, "Pradera\nCaminá dentro del portal para entrar");
}

TEST(Portal, WalkingInStartsTheTravelOnce) {
  struct Case {
    glm::vec3 off;
    float scale;
    bool enters;
  };
  for (Case c : {Case{{1.19f, 0.0f, 0.0f}, 1.0f, true}, Case{{0.0f, -20.0f, 0.86f}, 0.72f, true},
                 Case{{0.87f, 0.0f, 0.0f}, 0.72f, false}, Case{{0.0f, 2.5f, 0.0f}, 1.0f, false},
                 Case{{0.0f, 2.49f, 0.0f}, 1.0f, true}}) {
    PortalWorld w;
    auto p = w.portal({0, true, c.scale});
    w.at(*p, c.off);
    EXPECT_EQ(p->entered, c.enters) << c.off.x << " " << c.off.y << " " << c.off.z;
    EXPECT_EQ(w.game.travel.pending, c.enters ? std::optional(WorldID::pradera) : std::nullopt);
    if (c.enters) {
      w.game.travel.pending.reset();  // as if the travel had gone on: staying inside asks no more
      w.at(*p, c.off);
      EXPECT_FALSE(w.game.travel.pending);
    }
  }
}

TEST(Portal, LockedPushesThePlayerOutWithAThud) {
  struct Case {
    glm::vec3 off;
    float scale;
    glm::vec3 after;
  };
  for (Case c :
       {Case{{1.0f, 0.0f, 0.0f}, 1.0f, {2.0f, 0.0f, 0.0f}}, Case{{0.0f, 8.0f, -0.5f}, 1.0f, {0.0f, 8.0f, -2.0f}},
        Case{{0.0f, 0.0f, 0.0f}, 1.0f, {0.0f, 0.0f, 2.0f}}, Case{{0.6f, 0.0f, 0.8f}, 0.72f, {0.864f, 0.0f, 1.152f}},
        Case{{0.0f, 0.0f, 0.0f}, 0.72f, {0.0f, 0.0f, 1.44f}}}) {
    PortalWorld w;
    auto p = w.portal({3, false, c.scale, std::nullopt, 1.2f});  // turned: the push stays in world axes
    w.at(*p, c.off);
    const glm::vec3 got = w.player.pos - w.spot;
    EXPECT_NEAR(got.x, c.after.x, 1e-4f) << c.off.x << " " << c.off.z;
    EXPECT_EQ(got.y, c.after.y);
    EXPECT_NEAR(got.z, c.after.z, 1e-4f);
    EXPECT_EQ(w.sound->count(Sfx::locked), 1);
  }
  // Walking into it over and over: one thud every 0.8 s at most.
  PortalWorld w;
  auto p = w.portal({});
  for (int i = 0; i < 240; ++i) w.at(*p, {0.0f, 0.0f, 1.5f});
  EXPECT_EQ(w.sound->count(Sfx::locked), 3);  // at 0, 0.8 and 1.6 s
}

TEST(Portal, ModelFollowsItsState) {
  auto count = [](const Portal& p) { return p.node->children().size(); };
  Portal locked({0.0f, 0.0f, 0.0f}, WorldID::pradera, "Pradera", 0x3DBE5A, 3, false, false, 0.0f, 1.0f, "★",
                std::nullopt, std::nullopt);
  Portal shown({0.0f, 0.0f, 0.0f}, WorldID::pradera, "Pradera", 0x3DBE5A, 3, true, true, 0.0f, 1.0f, std::nullopt,
               std::nullopt, "3/4");
  // disc, frame, two feet, swirl, then padlock and sign; or sign, completed star and upper sign.
  EXPECT_EQ(count(locked), 7u);
  EXPECT_EQ(count(shown), 8u);
  EXPECT_EQ(locked.swirl->children().size(), 1u);
  EXPECT_EQ(shown.swirl->children().size(), 2u);
  EXPECT_EQ(shown.node->scale(), glm::vec3(1.0f));
  // The sign's board is 0.8 wider than the title.
  const auto& sign = *shown.node->children()[5];
  const float board = sign.children()[0]->boundingBox().size().x;
  const float title = sign.children()[1]->boundingBox().size().x;
  EXPECT_NEAR(board - title, 0.8f, 1e-3f);
}

}  // namespace
