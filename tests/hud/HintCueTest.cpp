#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/ShapeNode.h"
#include "hud/HUD.h"

namespace {

constexpr float frame = 1.0f / 60.0f;

std::shared_ptr<eng::ShapeNode> panelOf(const HUD& hud) {
  return std::dynamic_pointer_cast<eng::ShapeNode>(hud.cue.node->children().at(0));
}

}  // namespace

TEST(HintBox, BuildsOnceFadesInAndFollowsANewTextAtOnce) {
  HUD hud;
  const std::string first = "Saltá con ESPACIO";
  for (int i = 0; i < 6; ++i) hud.setHint(first, frame);
  EXPECT_NEAR(hud.hint.alpha, 1.0f - std::exp(-1.0f), 1e-4f);  // 0.63 of the way after 0.1 s
  EXPECT_EQ(hud.hint.node->alpha, hud.hint.alpha);
  EXPECT_EQ(hud.hint.label->text().string(), first);
  hud.scene->drawList();
  const auto image = hud.hint.label->image();
  hud.setHint(first, frame);
  hud.scene->drawList();
  EXPECT_EQ(hud.hint.label->image(), image);  // the same text is not set again

  const eng::OverlayRect label = hud.hint.label->frame();
  const eng::OverlayRect box = hud.hint.box->pathBounds();
  EXPECT_NEAR(box.width(), label.width() + 52, 1e-6);
  EXPECT_NEAR(box.height(), label.height() + 32, 1e-6);

  const float before = hud.hint.alpha;
  hud.setHint("Un texto bastante más largo que el primero, para que la caja crezca", frame);
  EXPECT_GT(hud.hint.alpha, before);  // no fade out between the two texts
  EXPECT_GT(hud.hint.box->pathBounds().width(), box.width());
  EXPECT_NEAR(hud.hint.box->pathBounds().width(), hud.hint.label->frame().width() + 52, 1e-6);
}

TEST(HintBox, FadesOutWithTheOldTextAndForgetsItBelowTwoPercent) {
  HUD hud;
  for (int i = 0; i < 120; ++i) hud.setHint("Agarrá las monedas", frame);
  int frames = 0;
  while (hud.hint.text && frames < 1000) {
    hud.setHint(std::nullopt, frame);
    if (hud.hint.text) {
      EXPECT_GE(hud.hint.alpha, 0.02f);
      EXPECT_EQ(hud.hint.label->text().string(), "Agarrá las monedas");
    }
    ++frames;
  }
  EXPECT_LT(hud.hint.alpha, 0.02f);
  EXPECT_GT(frames, 20);
  hud.setHint("Agarrá las monedas", frame);
  EXPECT_EQ(hud.hint.text, "Agarrá las monedas");
}

TEST(ButtonCue, ItemWidthsByFamilyAndButton) {
  struct Case {
    Cue cue;
    VoiceStyle style;
    double glyphItem;  // the button's width in the row
    bool picture;
  } cases[] = {
      {{std::nullopt, Cue::Button::jump, false}, VoiceStyle::teclado, 2.8 * 74, false},
      {{std::nullopt, Cue::Button::switchWeapon, false}, VoiceStyle::teclado, 2.3 * 74, false},
      {{std::nullopt, Cue::Button::spin, false}, VoiceStyle::teclado, 1.5 * 74, false},
      {{std::nullopt, Cue::Button::jump, false}, VoiceStyle::ps, 1.5 * 70, true},
      {{std::nullopt, Cue::Button::switchWeapon, false}, VoiceStyle::xbox, 2.3 * 70, true},
      {{std::string("🍄"), Cue::Button::jump, true}, VoiceStyle::xbox, 1.5 * 70, true},
  };
  for (const Case& c : cases) {
    HUD hud;
    hud.setCue(c.cue, c.style, frame);
    const auto& kids = hud.cue.node->children();
    const std::size_t expected = 2 + (c.picture ? 1 : 0) + (c.cue.icon ? 1 : 0);
    ASSERT_EQ(kids.size(), expected) << rawValue(c.style);
    double content = c.glyphItem;
    if (c.picture) {
      const double pictureItem = std::max(kids[kids.size() - 2]->accumulatedFrame().width() + 10, 200.0);
      content += pictureItem + 18;
      // The picture stands left of the glyph, edge to edge with 18 between them.
      EXPECT_NEAR(kids.back()->position.x - kids[kids.size() - 2]->position.x, pictureItem / 2 + 18 + c.glyphItem / 2,
                  1e-9);
    }
    // An emoji a point wider than 84 widens its place to itself.
    if (c.cue.icon) content += std::max(84.0, kids[1]->accumulatedFrame().width()) + 18;
    EXPECT_NEAR(panelOf(hud)->pathBounds().width(), content + 44, 1e-6)
        << rawValue(c.style) << " " << rawValue(*c.cue.button);
    EXPECT_NEAR(kids.back()->position.x, content / 2 - c.glyphItem / 2, 1e-9);
  }
}

// Every cue the game can ask for: what each item holds lies within its own place in the row, 18
// from its neighbour and inside the card's margin of 22, so no key touches the card's edge or
// covers the picture beside it (the arrow and letter keys are wider than a single key's place).
TEST(ButtonCue, EveryItemHoldsWhatItDraws) {
  const std::optional<std::string> icons[] = {std::nullopt, std::string("🎯"), std::string("coin")};
  for (const VoiceStyle style : allCases<VoiceStyle>)
    for (const Cue::Button button : allCases<Cue::Button>)
      for (const auto& icon : icons)
        for (const bool hold : {false, true}) {
          HUD hud;
          hud.setCue(Cue{icon, button, hold}, style, frame);
          hud.scene->update(1.1);  // the ring drawn whole
          const auto& kids = hud.cue.node->children();
          const eng::OverlayRect panel = panelOf(hud)->pathBounds();
          double right = panel.minX() + 22;
          for (std::size_t i = 1; i < kids.size(); ++i) {
            // Drawn at rest: the press scales the glyph, the coin turns within its width.
            kids[i]->setScale(1.0);
            for (const auto& part : kids[i]->children()) part->setScale(1.0);
            const eng::OverlayRect drawn = kids[i]->accumulatedFrame();
            const std::string what = std::string(rawValue(style)) + " " + std::string(rawValue(button)) + " " +
                                     icon.value_or("-") + (hold ? " mantenido" : "") + ", elemento " +
                                     std::to_string(i);
            EXPECT_GE(drawn.minX(), right - 1e-6) << what;
            right = drawn.maxX() + 18;
          }
          EXPECT_LE(right - 18, panel.maxX() - 22 + 1e-6) << rawValue(style) << " " << rawValue(button);
        }
}

TEST(ButtonCue, ShortPanelIsAtLeast140HighAndSitsAt220) {
  HUD hud;
  hud.setCue(Cue{std::nullopt, Cue::Button::spin, false}, VoiceStyle::teclado, frame);
  EXPECT_DOUBLE_EQ(hud.cue.tall, 140);
  EXPECT_DOUBLE_EQ(hud.cue.node->position.y, 220);
  EXPECT_DOUBLE_EQ(panelOf(hud)->pathBounds().height(), 140);

  HUD empty;
  empty.setCue(Cue{}, VoiceStyle::ps, frame);
  ASSERT_EQ(empty.cue.node->children().size(), 1u);
  EXPECT_DOUBLE_EQ(panelOf(empty)->pathBounds().width(), 44);
  EXPECT_DOUBLE_EQ(panelOf(empty)->pathBounds().height(), 140);

  // A tall controller picture makes a taller panel, shown smaller so that it keeps to the 140
  // points under the doll: it pops in to that size and sits at 220 like a short one; a resize
  // keeps that.
  HUD tall;
  tall.setCue(Cue{std::nullopt, Cue::Button::move, false}, VoiceStyle::ps, frame);
  EXPECT_GT(tall.cue.tall, 140);
  EXPECT_NEAR(tall.cue.node->xScale * tall.cue.tall, 0.6 * 140, 1e-9);
  tall.scene->update(0.3);
  EXPECT_NEAR(tall.cue.node->xScale * tall.cue.tall, 140, 1e-9);
  EXPECT_DOUBLE_EQ(tall.cue.node->position.y, 220);
  tall.scene->setSize({900, 600});
  EXPECT_DOUBLE_EQ(tall.cue.node->position.y, 220);
  EXPECT_DOUBLE_EQ(tall.cue.node->position.x, 450);
}

TEST(ButtonCue, HoldAddsTheRingAndIsADifferentCue) {
  HUD hud;
  const Cue tap{std::string("🥞"), Cue::Button::jump, false};
  Cue held = tap;
  held.hold = true;
  hud.setCue(tap, VoiceStyle::teclado, frame);
  EXPECT_EQ(hud.cue.key, "🥞|jump|false|teclado");
  auto holder = hud.cue.node->children().back();
  EXPECT_EQ(holder->children().size(), 1u);
  hud.setCue(held, VoiceStyle::teclado, frame);
  EXPECT_EQ(hud.cue.key, "🥞|jump|true|teclado");
  holder = hud.cue.node->children().back();
  ASSERT_EQ(holder->children().size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<eng::ShapeNode>(holder->children()[1]));  // the ring, above the glyph
  // Pressed and held: the glyph stays down at 0.88 through the middle of the second.
  for (int i = 0; i < 30; ++i) hud.scene->update(frame);
  EXPECT_NEAR(holder->children()[0]->xScale, 0.88, 1e-9);

  // The same cue again rebuilds nothing; the pop-in animation is not restarted.
  const auto built = hud.cue.node->children().back();
  hud.setCue(held, VoiceStyle::teclado, frame);
  EXPECT_EQ(hud.cue.node->children().back(), built);
  EXPECT_DOUBLE_EQ(hud.cue.node->xScale, 1.0);
}

TEST(ButtonCue, CoinIconTurnsAndFadingOutForgetsTheCue) {
  HUD hud;
  const Cue coin{std::string("coin"), std::nullopt, false};
  hud.setCue(coin, VoiceStyle::ps, frame);
  EXPECT_DOUBLE_EQ(hud.cue.node->xScale, 0.6);
  auto icon = hud.cue.node->children().at(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<eng::ShapeNode>(icon));  // a disc, not a label
  EXPECT_TRUE(icon->hasActions());
  hud.scene->update(0.35);
  EXPECT_NEAR(icon->xScale, 0.2, 1e-9);
  EXPECT_DOUBLE_EQ(icon->yScale, 1.0);
  EXPECT_NEAR(hud.cue.node->xScale, 1.0, 1e-9);

  for (int i = 0; i < 60; ++i) hud.setCue(coin, VoiceStyle::ps, frame);
  const float shown = hud.cue.alpha;
  EXPECT_GT(shown, 0.99f);
  hud.setCue(std::nullopt, VoiceStyle::ps, frame);
  EXPECT_NEAR(hud.cue.alpha, shown * std::exp(-6.0f * frame), 1e-5f);  // fades out at rate 6
  EXPECT_EQ(hud.cue.node->children().size(), 2u);                      // the old panel fades unchanged
  while (!hud.cue.key.empty()) hud.setCue(std::nullopt, VoiceStyle::ps, frame);
  EXPECT_LT(hud.cue.alpha, 0.02f);
  hud.setCue(coin, VoiceStyle::ps, frame);  // built afresh, popping in again
  EXPECT_DOUBLE_EQ(hud.cue.node->xScale, 0.6);
}

// The weapon box at (1180, 82): the big disc, then small discs of radius 25 (line 3) at
// 1180 - 84 - 58k. Their left edge is 1069.5 with one other weapon and 895.5 with four.
TEST(HintBox, GivesWayToTheWeaponDiscs) {
  const std::string wide = "Movete con W A S D y saltá con ESPACIO.\nSi lo mantenés, saltás más alto, y llegás lejos.";
  struct Case {
    std::vector<Weapon> owned;
    double discsLeft;
  } cases[] = {
      {{Weapon::giro, Weapon::martillo}, 1069.5},
      {{Weapon::giro, Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna}, 895.5},
  };
  for (const Case& c : cases) {
    HUD hud;
    hud.setWeapons(c.owned, Weapon::giro, VoiceStyle::teclado);
    hud.setHint(wide, frame);
    // Half the box, with half of its outline of 2.
    const double half = hud.hint.box->pathBounds().width() / 2 + 1;
    ASSERT_GT(640 + half, 895.5 - 12);  // wide enough to reach four small discs
    EXPECT_NEAR(hud.hint.node->position.x, std::min(640.0, c.discsLeft - 12 - half), 1e-9) << c.owned.size();
    EXPECT_EQ(hud.hint.node->position.y, 86);
  }

  // The box follows the weapon box as it grows and as the window widens.
  HUD hud;
  hud.setHint(wide, frame);
  EXPECT_EQ(hud.hint.node->position.x, 640);
  hud.setWeapons(cases[1].owned, Weapon::giro, VoiceStyle::teclado);
  EXPECT_LT(hud.hint.node->position.x, 640);
  hud.scene->setSize({1896, 800});
  EXPECT_EQ(hud.hint.node->position.x, 948);
}
