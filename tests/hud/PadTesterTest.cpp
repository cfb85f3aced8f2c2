/*
 * Tests the controller drawn from shapes, whose parts light up while pressed and whose stick caps
 * move with the sticks. Each test builds a tester for a style and width, feeds it a pad state
 * through update, and reads back the fills, glow and positions. An update describes the whole pad,
 * so parts lit by an earlier one return to their resting fill unless it lights them again.
 */
#include <gtest/gtest.h>

#include "hud/PadTester.h"

namespace {

const eng::OverlayColor litFill(PadTester::lit);

LivePad pad(std::initializer_list<eng::PadButton> down = {}, glm::vec2 left = {}, bool dualSense = false) {
  LivePad p;
  p.state.present.fill(true);
  for (auto b : down) p.state.down[static_cast<std::size_t>(b)] = true;
  p.state.leftStick = left;
  p.dualSense = dualSense;
  return p;
}

// The lookup throws for a missing part, so a misspelt name fails the test instead of reading as
// unlit.
bool isLit(const PadTester& t, const std::string& part) { return t.parts.at(part).node->fill() == litFill; }

}  // namespace

TEST(PadTester, KeyboardGetsThePlayStationLayoutAndXboxHasNoTouchpad) {
  // The drawing scales with width / 240: the bottom is 66 here and 132 for the 480 wide one below.
  PadTester keys(VoiceStyle::teclado, 240);
  EXPECT_EQ(keys.style, VoiceStyle::ps);
  EXPECT_TRUE(keys.parts.contains("touch"));
  EXPECT_EQ(keys.parts.at("body").fill, 0xEEEFF4u);
  const glm::dvec2 up = keys.parts.at("up").node->pathBounds().mid();
  EXPECT_LT(glm::distance(up, glm::dvec2(-72, 23)), 1e-9);  // the d-pad at the upper left
  EXPECT_DOUBLE_EQ(keys.bottom(), 66);

  PadTester xbox(VoiceStyle::xbox, 480);
  EXPECT_FALSE(xbox.parts.contains("touch"));
  EXPECT_EQ(xbox.parts.at("body").fill, 0x3E434Du);
  EXPECT_DOUBLE_EQ(xbox.bottom(), 132);
  EXPECT_EQ(xbox.caps.at("L3").home, glm::dvec2(-144, 24));  // the left stick at the upper left
  // A touchpad press on a layout without that part must be ignored, even when the pad reports
  // itself as a DualSense.
  xbox.update(pad({eng::PadButton::touchpad}, {}, true));
  for (const auto& [name, part] : xbox.parts) EXPECT_NE(part.node->fill(), litFill) << name;
}

TEST(PadTester, PressesLightTheirPartsAndSticksLightTheirWellsPastAThird) {
  PadTester t(VoiceStyle::ps, 480);  // u = 2
  t.update(pad({eng::PadButton::a, eng::PadButton::rightTrigger, eng::PadButton::home, eng::PadButton::touchpad},
               {0.3f, -0.3f}, true));
  for (const char* name : {"A", "R2", "home", "touch"}) {
    EXPECT_TRUE(isLit(t, name)) << name;
    EXPECT_DOUBLE_EQ(t.parts.at(name).node->glowWidth(), 3);
  }
  // The well's threshold is also per axis: (0.3, -0.3) is 0.42 long yet leaves it dark, while 0.31
  // on one axis lights it.
  EXPECT_FALSE(isLit(t, "L3base"));
  EXPECT_FALSE(isLit(t, "B"));

  t.update(pad({}, {0.31f, 0.0f}));
  EXPECT_TRUE(isLit(t, "L3base"));
  EXPECT_FALSE(isLit(t, "L3"));
  EXPECT_FALSE(isLit(t, "A"));  // back to its resting fill
  EXPECT_EQ(t.parts.at("A").node->fill(), eng::OverlayColor(0x2B2F38));
  EXPECT_DOUBLE_EQ(t.parts.at("A").node->glowWidth(), 0);
  const PadTester::Cap& cap = t.caps.at("L3");
  // A full push moves the cap 6 units: 0.31 * 6 = 1.86, doubled because u is 2.
  EXPECT_NEAR(cap.node->position.x - cap.home.x, 1.86 * 2, 1e-5);
  EXPECT_DOUBLE_EQ(cap.node->position.y, cap.home.y);

  t.update(pad({eng::PadButton::leftStick}));  // pressed straight down
  EXPECT_TRUE(isLit(t, "L3"));
  EXPECT_FALSE(isLit(t, "L3base"));
  EXPECT_EQ(cap.node->position, cap.home);

  // The push takes the cap away from home, so that staying put can be told from returning there.
  t.update(pad({eng::PadButton::b}, {0.9f, 0.9f}));
  const glm::dvec2 moved = cap.node->position;
  t.update(std::nullopt);  // no controller: every part at rest, the caps where they were
  for (const auto& [name, part] : t.parts) EXPECT_EQ(part.node->fill(), eng::OverlayColor(part.fill)) << name;
  EXPECT_EQ(cap.node->position, moved);
}
