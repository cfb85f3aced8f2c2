/*
 * Checks the button drawings through the nodes they are built from: frames, child order, texts and
 * path bounds, with no picture rendered. Expected sizes are worked out from the size passed in, so
 * a changed proportion or outline shows up as a number. Only the hold ring is put in a scene,
 * whose updates drive its fill.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/overlay/OverlayScene.h"
#include "hud/Glyphs.h"

using B = Cue::Button;

namespace {

// Walks depth first, a node's own text before its children's, so an expected list checks the order
// of the children too. The texts are copies, so the glyph may be a temporary.
std::vector<std::string> labelsOf(const eng::OverlayNode& n) {
  std::vector<std::string> out;
  if (auto l = dynamic_cast<const eng::LabelNode*>(&n)) out.push_back(l->text().string());
  for (const auto& c : n.children()) {
    auto more = labelsOf(*c);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

// Looks at direct children only and returns the first label. The reference points into the glyph,
// which the caller has to keep alive; without a label the throw fails the test.
const eng::LabelNode& onlyLabel(const eng::OverlayNode& n) {
  for (const auto& c : n.children())
    if (auto l = dynamic_cast<const eng::LabelNode*>(c.get())) return *l;
  throw std::runtime_error("no label");
}

}  // namespace

TEST(Glyphs, FaceTableAnswersOnlyTheFaceButtonsOfControllers) {
  for (const auto style : allCases<VoiceStyle>)
    for (const auto b : allCases<B>) {
      const bool faced = style != VoiceStyle::teclado && (b == B::jump || b == B::spin || b == B::weapon);
      EXPECT_EQ(Glyphs::face(b, style).has_value(), faced) << rawValue(style) << " " << rawValue(b);
    }
  EXPECT_EQ(Glyphs::face(B::jump, VoiceStyle::ps)->symbol, "cross");
  EXPECT_EQ(Glyphs::face(B::weapon, VoiceStyle::xbox)->symbol, "Y");
  EXPECT_EQ(Glyphs::face(B::spin, VoiceStyle::xbox)->color, 0x3B8EEAu);
}

TEST(Glyphs, KeyboardKeysTakeTheirWidthAndTextSize) {
  struct Case {
    B button;
    const char* text;
    double wide, textSize;
  } cases[] = {{B::jump, "ESPACIO", 2.6, 0.3},
               {B::switchWeapon, "TAB", 1.5, 0.48},
               {B::pause, "ESC", 1.5, 0.48},
               {B::spin, "J", 1.0, 0.48},
               {B::weapon, "K", 1.0, 0.48}};
  const double size = 74;
  for (const auto& c : cases) {
    auto g = Glyphs::button(c.button, VoiceStyle::teclado, size);
    // Two caps 5 apart, outlined 3 wide.
    const eng::OverlayRect f = g->accumulatedFrame();
    // The second cap is offset vertically, so the 5 adds to the height alone, while the outline
    // adds 1.5 on each side. The space bar at 74 is 2.6 * 74 + 3 = 195.4 wide and 74 + 5 + 3 = 82
    // high.
    EXPECT_NEAR(f.width(), c.wide * size + 3, 1e-9) << c.text;
    EXPECT_NEAR(f.height(), size + 5 + 3, 1e-9) << c.text;
    const auto& l = onlyLabel(*g);
    EXPECT_EQ(l.text().string(), c.text);
    EXPECT_DOUBLE_EQ(l.text().runs[0].size, c.textSize * size) << c.text;
  }
}

TEST(Glyphs, SticksAreSharedByMoveAndCameraExceptOnTheKeyboard) {
  for (const auto style : {VoiceStyle::ps, VoiceStyle::xbox}) {
    auto move = Glyphs::button(B::move, style, 60);
    auto cam = Glyphs::button(B::camera, style, 60);
    EXPECT_EQ(move->accumulatedFrame(), cam->accumulatedFrame());
    EXPECT_EQ(move->children().size(), 6u);  // well, cap, four arrowheads
    EXPECT_TRUE(labelsOf(*move).empty());
  }
  EXPECT_EQ(labelsOf(*Glyphs::button(B::move, VoiceStyle::teclado, 60)),
            (std::vector<std::string>{"W", "A", "S", "D"}));
  EXPECT_EQ(labelsOf(*Glyphs::button(B::camera, VoiceStyle::teclado, 60)),
            (std::vector<std::string>{"↑", "←", "↓", "→"}));
}

TEST(Glyphs, ShoulderPairsStandEitherSideOfTheOrigin) {
  for (const auto& [style, texts] : {std::pair{VoiceStyle::ps, std::vector<std::string>{"L1", "R1"}},
                                     std::pair{VoiceStyle::xbox, std::vector<std::string>{"LB", "RB"}}}) {
    auto g = Glyphs::button(B::switchWeapon, style, 40);
    ASSERT_EQ(g->children().size(), 2u);
    // At size 40 the centres stand at -23 and 23. The frame's middle at 0 also needs both
    // shoulders to reach equally far out, whatever their texts.
    EXPECT_DOUBLE_EQ(g->children()[0]->position.x, -0.575 * 40);
    EXPECT_DOUBLE_EQ(g->children()[1]->position.x, 0.575 * 40);
    EXPECT_EQ(labelsOf(*g), texts);
    EXPECT_NEAR(g->accumulatedFrame().mid().x, 0.0, 1e-9);
  }
}

TEST(Glyphs, SymbolLineNeverThinnerThanTwo) {
  // A width of 3.2 at size 10 is 0.32 of the size; at 5 that would give 1.6, so the minimum of 2
  // takes over.
  EXPECT_DOUBLE_EQ(Glyphs::symbol("cross", 5, 0xFFFFFF)->lineWidth(), 2.0);
  EXPECT_DOUBLE_EQ(Glyphs::symbol("square", 10, 0xFFFFFF)->lineWidth(), 3.2);
  auto circle = Glyphs::symbol("circle", 10, 0xFF6B6B);
  EXPECT_FALSE(circle->fill().visible());
  EXPECT_EQ(circle->stroke(), eng::OverlayColor(0xFF6B6B));
  EXPECT_NEAR(circle->frame().width(), 20 + 3.2, 1e-9);
}

TEST(Glyphs, FaceButtonsDrawTheirFamilysMark) {
  auto ps = Glyphs::button(B::jump, VoiceStyle::ps, 70);
  auto xbox = Glyphs::button(B::jump, VoiceStyle::xbox, 70);
  EXPECT_TRUE(labelsOf(*ps).empty());
  EXPECT_EQ(labelsOf(*xbox), std::vector<std::string>{"A"});
  EXPECT_DOUBLE_EQ(onlyLabel(*xbox).text().runs[0].size, 1.1 * 35);
  EXPECT_NEAR(ps->accumulatedFrame().width(), 70 + 3.5, 1e-9);
  auto menu = Glyphs::button(B::pause, VoiceStyle::ps, 70);
  EXPECT_NEAR(menu->accumulatedFrame().width(), 35 + 3.5, 1e-9);
}

TEST(Glyphs, HoldRingFillsInASecondFromTheTopClockwiseThenStartsOver) {
  auto scene = eng::OverlayScene::make({200, 200});
  auto ring = Glyphs::holdRing(20);
  scene->addChild(ring);
  EXPECT_TRUE(ring->path().empty());
  EXPECT_DOUBLE_EQ(ring->lineWidth(), 7);
  EXPECT_DOUBLE_EQ(ring->glowWidth(), 2);

  scene->update(0.25);  // a quarter: from the top round to the right
  eng::OverlayRect b = ring->pathBounds();
  // With y upwards the arc runs from (0, 20) to (20, 0); drawn the other way it would reach minX
  // -20. Path bounds leave out the line's own width.
  EXPECT_NEAR(b.minX(), 0, 1e-9);
  EXPECT_NEAR(b.maxX(), 20, 1e-9);
  EXPECT_NEAR(b.minY(), 0, 1e-9);
  EXPECT_NEAR(b.maxY(), 20, 1e-9);

  scene->update(0.85);  // 1.1 s: full
  b = ring->pathBounds();
  EXPECT_NEAR(b.width(), 40, 1e-9);
  EXPECT_NEAR(b.height(), 40, 1e-9);
  scene->update(0.3);  // 1.4 s: still full during the wait
  EXPECT_NEAR(ring->pathBounds().width(), 40, 1e-9);
  scene->update(0.15);  // 1.55 s: 0.1 into the next fill
  // The wait lasts 0.45 s, so a cycle takes 1.45 s. A tenth of the turn is 36 degrees, about 11.8
  // wide, and still touches the top, where it starts.
  b = ring->pathBounds();
  EXPECT_LT(b.width(), 20);
  EXPECT_NEAR(b.maxY(), 20, 1e-9);
}

TEST(Cue, EqualityComparesAllThreeFields) {
  const Cue withIcon{"🌀", B::spin, false};
  const Cue without{std::nullopt, B::spin, false};
  EXPECT_NE(withIcon, without);
  // Two empty optionals count as equal. The extra parentheses keep the macro from splitting its
  // arguments at the commas inside the braces.
  EXPECT_EQ((Cue{std::nullopt, std::nullopt, true}), (Cue{std::nullopt, std::nullopt, true}));
  EXPECT_NE((Cue{std::nullopt, std::nullopt, true}), (Cue{std::nullopt, std::nullopt, false}));
  EXPECT_NE((Cue{"🍄", B::jump, true}), (Cue{"🍄", B::jump, false}));
  EXPECT_EQ((Cue{"🍄", B::jump, true}), (Cue{"🍄", B::jump, true}));
}
