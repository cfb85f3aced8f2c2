/*
 * Tests the controller picture with its lit marks and stick dots, the reading of pressed controls,
 * and the shape drawing that stands in when there is no picture. The picture is held statically by
 * PadArt, so a test must put the one it needs in place, or clear it, before building any node that
 * looks for it. The marks and dots are then driven directly, through a cue glyph, or by a pad
 * state handed to update. The last test goes through the HUD, to show that giving a picture up
 * reaches both the controller screen and the cue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/overlay/SpriteNode.h"
#include "hud/Glyphs.h"
#include "hud/HUD.h"
#include "hud/PadArt.h"
#include "hud/PadTester.h"

namespace fs = std::filesystem;

namespace {

// A picture of the right size; what it shows does not matter to the marks.
std::unique_ptr<eng::SvgImage> testPicture() {
  // The process id keeps test processes running at the same time from writing and deleting each
  // other's file.
  const fs::path file = fs::temp_directory_path() / ("dovidu-padart-" + std::to_string(::getpid()) + ".svg");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(file)
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="1000" viewBox="0 0 1400 1000">)"
      << R"(<rect x="100" y="100" width="1200" height="800" rx="200" fill="#EEEFF4"/></svg>)";
  auto svg = eng::SvgImage::load(file.string());
  fs::remove(file);
  return svg;
}

// Installs the picture before the test body and clears it afterwards, since it would otherwise
// stay in place for later tests in the same process. The assertion in SetUp keeps the body from
// running without a picture; TearDown still runs then.
class WithPicture : public ::testing::Test {
protected:
  void SetUp() override {
    PadArt::replacePicture(testPicture());
    ASSERT_TRUE(PadArt::svg());
  }
  void TearDown() override { PadArt::replacePicture(nullptr); }
};

LivePad sticks(glm::vec2 left, glm::vec2 right) {
  LivePad pad;
  // Controls not marked present are left out when presses are read, so a pad with nothing present
  // would hide what a test sets.
  pad.state.present.fill(true);
  pad.state.leftStick = left;
  pad.state.rightStick = right;
  return pad;
}

}  // namespace

TEST_F(WithPicture, TexturesAreSharedPerPixelWidth) {
  // Both widths come to the same 500 pixels, two to a point, and so share one texture. The height
  // keeps the picture's proportions: 500 * 1000 / 1400 = 357.1, giving 357.
  const auto a = PadArt::texture(250.2);
  const auto b = PadArt::texture(250.4);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->width, 500);
  EXPECT_EQ(a->height, 357);
  EXPECT_NE(PadArt::texture(251), a);

  // The glyph asked for at 200 gets a picture 1.2 times as wide, 240 points, and 240 * 1000 / 1400
  // = 1200 / 7 high.
  auto art = std::dynamic_pointer_cast<PadArt>(Glyphs::pad(Cue::Button::switchWeapon, VoiceStyle::ps, 200));
  ASSERT_TRUE(art);
  EXPECT_DOUBLE_EQ(art->w, 240);
  EXPECT_NEAR(art->h, 1200.0 / 7, 1e-9);
  EXPECT_DOUBLE_EQ(art->bottom(), art->h / 2);
  EXPECT_EQ(PadArt::texture(240)->width, 480);
  // The cue's picture pulses what it lights: both shoulder buttons.
  EXPECT_EQ(art->marks.at("L1")->fill(), eng::OverlayColor(0xFFC12E));
  EXPECT_TRUE(art->marks.at("R1")->hasAction("late"));
  EXPECT_FALSE(art->marks.at("A")->hasAction("late"));
}

TEST_F(WithPicture, MarksPlacesAndLayers) {
  // At a width of 1400 one point equals one picture unit, so the expected positions can be written
  // in picture coordinates.
  PadArt art(1400, false);
  // Picture units map onto the node with y up, centred.
  EXPECT_LT(glm::distance(art.marks.at("Y")->position, glm::dvec2(1172 - 700, 500 - 208)), 1e-9);
  EXPECT_LT(glm::distance(art.marks.at("touch")->position, glm::dvec2(0, 0.27 * 1000)), 1e-9);
  const auto& kids = art.children();
  const auto sprite = std::find_if(
      kids.begin(), kids.end(), [](const auto& n) { return std::dynamic_pointer_cast<eng::SpriteNode>(n) != nullptr; });
  // Without a sprite the search returns the end, whose index is larger than that of any child, and
  // the check that L2 lies beneath would pass for nothing.
  ASSERT_NE(sprite, kids.end());
  const auto index = [&](const std::string& name) {
    return std::find(kids.begin(), kids.end(), art.marks.at(name)) - kids.begin();
  };
  EXPECT_LT(index("L2"), sprite - kids.begin());  // the triggers lie under the picture
  EXPECT_EQ(art.marks.at("L2")->zPosition, 0);
  EXPECT_EQ(art.marks.at("L1")->zPosition, 1);  // the shoulders above it

  // The set replaces what was lit before. Marks left out go to rest in two ways: a shoulder such
  // as L1 takes its dark fill, a face button such as B turns transparent.
  art.light({"L2", "R1", "A"});
  EXPECT_EQ(art.marks.at("L2")->fill(), eng::OverlayColor(0xFFC12E));
  EXPECT_DOUBLE_EQ(art.marks.at("L2")->alpha, 1);  // shoulders stay visible, lit or not
  EXPECT_EQ(art.marks.at("L1")->fill(), eng::OverlayColor(0x2B2F38));
  EXPECT_DOUBLE_EQ(art.marks.at("A")->alpha, 1);
  EXPECT_DOUBLE_EQ(art.marks.at("B")->alpha, 0);
  EXPECT_FALSE(art.marks.at("A")->hasActions());  // no pulse on the controller screen
}

TEST_F(WithPicture, SticksMoveTheirDotsPastTheDeadZone) {
  PadArt art(1400, false);  // one point per picture unit
  const glm::dvec2 home = art.dots.at("L3").home;
  // The dead zone is measured per axis: (0.15, 0.15) has a length of 0.21 and still leaves the
  // left dot hidden, while 0.16 on one axis shows the right one. A full push moves a dot 60 units,
  // so 0.16 gives 9.6 and the 0.5 below gives 30.
  art.update(sticks({0.15f, 0.15f}, {0.0f, 0.16f}));
  EXPECT_DOUBLE_EQ(art.dots.at("L3").node->alpha, 0);
  EXPECT_DOUBLE_EQ(art.dots.at("R3").node->alpha, 1);
  EXPECT_NEAR(art.dots.at("R3").node->position.y - art.dots.at("R3").home.y, 9.6, 1e-5);
  EXPECT_NEAR(art.dots.at("R3").node->position.x, art.dots.at("R3").home.x, 1e-9);

  LivePad press = sticks({0.5f, 0.0f}, {});
  press.state.down[static_cast<std::size_t>(eng::PadButton::a)] = true;
  art.update(press);
  EXPECT_DOUBLE_EQ(art.marks.at("A")->alpha, 1);
  const glm::dvec2 moved = art.dots.at("L3").node->position;
  EXPECT_NEAR(moved.x - home.x, 30, 1e-5);
  art.update(std::nullopt);  // every mark off, the dots where they were
  EXPECT_DOUBLE_EQ(art.marks.at("A")->alpha, 0);
  EXPECT_EQ(art.dots.at("L3").node->position, moved);
  EXPECT_DOUBLE_EQ(art.dots.at("L3").node->alpha, 1);
}

// The marks are placed in units of a 1400 by 1000 picture, so a resource file of another size
// would no longer line up with them.
TEST(PadArt, TheShippedPictureHasThePictureUnitsSize) {
  const auto svg = eng::SvgImage::load(std::string(DOVIDU_SOURCE_DIR) + "/resources/Imagenes/dualsense.svg");
  ASSERT_TRUE(svg);
  EXPECT_EQ(svg->size(), glm::dvec2(1400, 1000));
}

TEST(PadView, OnlyTheDualSenseTouchpadCounts) {
  LivePad pad;
  pad.state.present.fill(true);
  pad.state.down[static_cast<std::size_t>(eng::PadButton::touchpad)] = true;
  pad.state.down[static_cast<std::size_t>(eng::PadButton::options)] = true;
  EXPECT_EQ(PadView::pressed(pad), (std::set<std::string>{"create"}));
  pad.dualSense = true;
  EXPECT_EQ(PadView::pressed(pad), (std::set<std::string>{"create", "touch"}));
  // The button's down flag is still set here, so this shows that absence wins over a press.
  pad.state.present[static_cast<std::size_t>(eng::PadButton::options)] = false;  // a control the pad lacks
  EXPECT_EQ(PadView::pressed(pad), (std::set<std::string>{"touch"}));
}

TEST(PadDrawing, WithoutThePictureTheFamiliesAreDrawnFromShapes) {
  PadArt::replacePicture(nullptr);
  EXPECT_FALSE(PadArt::texture(300));
  struct Case {
    VoiceStyle style;
    std::uint32_t body;
  } cases[] = {{VoiceStyle::ps, 0xEEEFF4}, {VoiceStyle::teclado, 0x3E434D}, {VoiceStyle::xbox, 0x3E434D}};
  for (const Case& c : cases) {
    auto pad = Glyphs::pad(Cue::Button::jump, c.style, 220);
    EXPECT_FALSE(std::dynamic_pointer_cast<PadArt>(pad));
    const auto& kids = pad->children();
    // The unchecked casts here and for the d-pad rest on the drawing order: the third child holds
    // the body as its own first child, and the fourth is the d-pad. Adding a shape ahead of them
    // means changing these indexes.
    auto body = std::static_pointer_cast<eng::ShapeNode>(kids.at(2)->children().at(0));
    EXPECT_EQ(body->fill(), eng::OverlayColor(c.body)) << rawValue(c.style);
    auto dpad = std::static_pointer_cast<eng::ShapeNode>(kids.at(3));
    const glm::dvec2 centre = dpad->pathBounds().mid();
    if (c.style == VoiceStyle::ps)
      EXPECT_EQ(centre, glm::dvec2(-62, 14));  // the d-pad at the upper left
    else
      EXPECT_EQ(centre, glm::dvec2(-30, -18));
    // Face marks: shapes for ps, letters for the others.
    bool letters = false;
    for (const auto& k : kids) letters = letters || std::dynamic_pointer_cast<eng::LabelNode>(k) != nullptr;
    EXPECT_EQ(letters, c.style != VoiceStyle::ps);
    // The jump highlight last, pulsing over the bottom face button.
    EXPECT_EQ(kids.back()->position, glm::dvec2(62, -3));
    EXPECT_TRUE(kids.back()->hasActions());
  }
}

// A picture whose drawing overran its limit is given up for the process: the controller screen
// shows the drawn tester and the cue the drawn controller, as without the file.
TEST(PadArt, APictureTooCostlyToDrawIsGivenUp) {
  const fs::path file = fs::temp_directory_path() / ("dovidu-padart-lento-" + std::to_string(::getpid()) + ".svg");
  {
    std::ofstream out(file);
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="1000" viewBox="0 0 1400 1000">)"
        << R"(<defs><filter id="b"><feGaussianBlur stdDeviation="30"/></filter></defs>)";
    // Two hundred large blurred circles, spread over the picture by the remainders, make the
    // drawing far longer than the one millisecond allowed below.
    for (int i = 0; i < 200; ++i)
      out << "<circle cx=\"" << i * 37 % 1400 << "\" cy=\"" << i * 53 % 1000 << R"x(" r="150" filter="url(#b)"/>)x";
    out << "</svg>";
  }
  auto slow = eng::SvgImage::load(file.string());
  fs::remove(file);
  ASSERT_TRUE(slow);
  // The overrun happens before the picture is handed over, so the HUD receives one that has
  // already failed to draw.
  ASSERT_TRUE(slow->render(700, 500, std::chrono::milliseconds(1)).empty());
  PadArt::replacePicture(std::move(slow));

  HUD hud;
  hud.control.show({"Volver"});
  hud.control.follow(std::nullopt, std::nullopt);
  int testers = 0, pictures = 0;
  for (const auto& c : hud.control.root->children()) {
    testers += std::dynamic_pointer_cast<PadTester>(c) != nullptr;
    pictures += std::dynamic_pointer_cast<PadArt>(c) != nullptr;
  }
  EXPECT_EQ(testers, 1);
  EXPECT_EQ(pictures, 0);
  // The HUD gave the shared picture up, so a cue glyph built afterwards falls back to shapes as
  // well.
  EXPECT_FALSE(PadArt::svg());
  EXPECT_FALSE(std::dynamic_pointer_cast<PadArt>(Glyphs::pad(Cue::Button::jump, VoiceStyle::ps, 200)));
  PadArt::replacePicture(nullptr);
}
