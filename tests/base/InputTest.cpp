/*
 * Checks how keyboard, mouse, controller and script input become one frame of game actions. Events
 * reach the input object between polls, and each poll turns what has gathered into an InputFrame
 * and clears the one-time parts, while held keys stay until they are released or focus is lost.
 * Controller state is read from a pad source at the poll, and a press there is the difference from
 * the previous poll. The last device used decides which button symbols are shown.
 */
#include "base/Input.h"

#include <gtest/gtest.h>

namespace {

using K = Input::Key;

// Tests change pad between polls to play a controller; an empty value stands for none connected.
class FakePads : public PadSource {
public:
  std::optional<PadReading> pad;
  std::optional<PadReading> read() override { return pad; }
};

// Press and release both arrive before the next poll, so the key is never seen as held.
void tap(Input& in, std::uint16_t code) {
  in.keyDown(code, false);
  in.keyUp(code);
}

TEST(Input, KeyboardMoveIsLimitedToUnitLength) {
  Input in;
  in.keyDown(K::w, false);
  in.keyDown(K::d, false);
  InputFrame f = in.poll(1.0 / 60);
  // Two keys give (1, 1), whose length of about 1.414 is scaled down to 1.
  EXPECT_FLOAT_EQ(f.move.x, 0.7071068f);
  EXPECT_FLOAT_EQ(f.move.y, 0.7071068f);
  in.keyUp(K::d);
  in.keyDown(K::s, false);
  f = in.poll(1.0 / 60);
  // W is still down here, so it and S cancel out.
  EXPECT_EQ(f.move, glm::vec2(0.0f));
}

TEST(Input, PressedBetweenPollsCountsOnceAndIsNotHeld) {
  Input in;
  tap(in, K::space);
  InputFrame f = in.poll(1.0 / 60);
  EXPECT_TRUE(f.jumpPressed);
  EXPECT_TRUE(f.confirmPressed);
  EXPECT_TRUE(f.anyPressed);
  EXPECT_FALSE(f.jumpHeld);
  f = in.poll(1.0 / 60);
  EXPECT_FALSE(f.jumpPressed);
  EXPECT_FALSE(f.anyPressed);
}

TEST(Input, F1AsksForTheAboutPanel) {
  Input in;
  tap(in, K::f1);
  const InputFrame f = in.poll(1.0 / 60);
  EXPECT_TRUE(f.aboutPressed);
  EXPECT_FALSE(f.padPressed);
  EXPECT_FALSE(f.pausePressed);
  EXPECT_FALSE(in.poll(1.0 / 60).aboutPressed);
}

TEST(Input, HighestNumberKeyWins) {
  Input in;
  tap(in, K::one);
  tap(in, K::four);
  tap(in, K::two);
  // The weapon index counts from zero, so key four gives 3, although key two was tapped last.
  EXPECT_EQ(in.poll(0.016).pickWeapon, 3);
  EXPECT_FALSE(in.poll(0.016).pickWeapon.has_value());
}

TEST(Input, RepeatsEraseAndTypeButOnlyDeleteRepeatsAsPressed) {
  Input in;
  in.keyDown(K::erase, false);
  EXPECT_TRUE(in.poll(0.016).erase);
  in.keyDown(K::erase, true);
  EXPECT_TRUE(in.poll(0.016).erase);
  // A held letter's repeats bring their text each time.
  in.keyDown(K::a, false);
  in.textTyped("a");
  in.keyDown(K::a, true);
  in.textTyped("a");
  InputFrame f = in.poll(0.016);
  EXPECT_EQ(f.typed, "aa");
  // The first press of this key was consumed by the poll above; a repeat must not look like
  // another press.
  in.keyDown(K::a, true);
  EXPECT_FALSE(in.poll(0.016).leftPressed);
}

TEST(Input, OnlyLettersDigitsAndSpacesAreTyped) {
  struct Case {
    std::string chars;
    std::string typed;
  };
  // One character that is not allowed discards the whole text, so "a!" gives nothing rather than
  // "a".
  for (const Case& c :
       {Case{"é", "é"}, Case{"-", ""}, Case{"!", ""}, Case{" ", " "}, Case{"7", "7"}, Case{"ñ", "ñ"}, Case{"a!", ""}}) {
    Input in;
    in.textTyped(c.chars);
    EXPECT_EQ(in.poll(0.016).typed, c.typed) << c.chars;
  }
}

TEST(Input, ShiftFocusClickDragAndScroll) {
  Input in;
  in.shiftChanged(K::leftShift, true);
  in.click({10.0, 20.0});
  in.drag({100.0f, 50.0f});
  in.scrolled(2.0, false);
  in.scrolled(10.0, true);
  InputFrame f = in.poll(0.016);
  EXPECT_TRUE(f.attackPressed);
  ASSERT_EQ(f.clicks.size(), 1u);
  EXPECT_EQ(f.clicks[0], glm::dvec2(10.0, 20.0));
  // Drag is scaled by 0.006 across and by -0.004 down: 100 gives 0.6 and 50 gives -0.2.
  EXPECT_FLOAT_EQ(f.camDelta.x, 0.6f);
  EXPECT_FLOAT_EQ(f.camDelta.y, -0.2f);
  // The second scroll, passed with true, counts 0.06 per unit, so the sum is 2 + 10 * 0.06 = 2.6.
  EXPECT_FLOAT_EQ(f.zoom, 2.6f * 0.15f);
  in.keyDown(K::d, false);
  // The release of a key may never arrive once focus is gone, so held keys are forgotten here.
  in.focusLost();
  f = in.poll(0.016);
  EXPECT_EQ(f.move, glm::vec2(0.0f));
  EXPECT_EQ(f.camDelta, glm::vec2(0.0f));
}

TEST(Input, StickDeadZoneHasNoRescaling) {
  auto pads = std::make_shared<FakePads>();
  Input in(pads);
  pads->pad = PadReading{};
  pads->pad->leftStick = {0.19f, 0.0f};
  EXPECT_EQ(in.poll(0.016).move, glm::vec2(0.0f));
  pads->pad->leftStick = {0.21f, 0.0f};
  // Past the dead zone the raw value is kept; stretching the range from 0.2 to 1 would give about
  // 0.0125 instead.
  EXPECT_FLOAT_EQ(in.poll(0.016).move.x, 0.21f);
  EXPECT_TRUE(in.usingGamepad());
}

TEST(Input, DpadWinsOverTheStick) {
  auto pads = std::make_shared<FakePads>();
  Input in(pads);
  pads->pad = PadReading{};
  pads->pad->leftStick = {0.0f, 1.0f};
  pads->pad->dpad = {1.0f, 0.0f};
  EXPECT_EQ(in.poll(0.016).move, glm::vec2(1.0f, 0.0f));
}

TEST(Input, ShouldersAndEdges) {
  auto pads = std::make_shared<FakePads>();
  Input in(pads);
  pads->pad = PadReading{};
  pads->pad->leftShoulder = true;
  pads->pad->rightShoulder = true;
  pads->pad->a = true;
  InputFrame f = in.poll(0.016);
  // With both shoulders pressed in the same poll the right one wins.
  EXPECT_EQ(f.switchWeapon, 1);
  EXPECT_TRUE(f.jumpPressed);
  EXPECT_TRUE(f.anyPressed);
  EXPECT_TRUE(f.padPressed);
  f = in.poll(0.016);  // still held: no edge
  EXPECT_EQ(f.switchWeapon, 0);
  EXPECT_FALSE(f.padPressed);
  EXPECT_FALSE(f.jumpPressed);
  EXPECT_TRUE(f.jumpHeld);
  pads->pad->leftShoulder = false;
  pads->pad->rightShoulder = false;
  pads->pad->a = false;
  // This poll records the released buttons; without it the next press would not be an edge.
  in.poll(0.016);
  pads->pad->leftShoulder = true;
  EXPECT_EQ(in.poll(0.016).switchWeapon, -1);
}

TEST(Input, KeyboardAfterPadClearsUsingGamepad) {
  auto pads = std::make_shared<FakePads>();
  Input in(pads);
  pads->pad = PadReading{};
  pads->pad->x = true;
  in.poll(0.016);
  EXPECT_TRUE(in.usingGamepad());
  tap(in, K::j);
  // The x button is still down, but a held button is no new input, so the keyboard takes over.
  in.poll(0.016);
  EXPECT_FALSE(in.usingGamepad());
  // A stick pushed beyond its dead zone is enough to switch back, without a button.
  pads->pad->rightStick = {0.5f, 0.0f};
  in.poll(0.016);
  EXPECT_TRUE(in.usingGamepad());
}

}  // namespace

namespace {

TEST(Input, PadStyleFollowsTheLastInput) {
  auto pads = std::make_shared<FakePads>();
  Input in(pads);
  EXPECT_EQ(in.padStyle(), VoiceStyle::teclado);
  pads->pad = PadReading{};
  pads->pad->playStation = true;
  pads->pad->b = true;
  in.poll(0.016);
  EXPECT_EQ(in.padStyle(), VoiceStyle::ps);
  pads->pad->playStation = false;
  // No poll happened in between: the controller's family is read when the style is asked for.
  EXPECT_EQ(in.padStyle(), VoiceStyle::xbox);
  tap(in, K::a);
  in.poll(0.016);
  EXPECT_EQ(in.padStyle(), VoiceStyle::teclado);
  pads->pad.reset();
  in.padConnected();
  EXPECT_EQ(in.padStyle(), VoiceStyle::teclado);  // no profile to read
}

TEST(Input, AForcedStyleHoldsWhateverTheLastInput) {
  auto pads = std::make_shared<FakePads>();
  Input in(pads);
  // The forced style applies before any input, and below it overrides both the controller and the
  // keyboard.
  in.forcedStyle = VoiceStyle::ps;
  EXPECT_EQ(in.padStyle(), VoiceStyle::ps);
  pads->pad = PadReading{};
  pads->pad->b = true;  // an xbox-family controller
  in.poll(0.016);
  EXPECT_EQ(in.padStyle(), VoiceStyle::ps);
  in.forcedStyle = VoiceStyle::teclado;
  EXPECT_EQ(in.padStyle(), VoiceStyle::teclado);
}

}  // namespace

namespace {

TEST(Input, ScriptedKeysCountLikeRealOnes) {
  auto pads = std::make_shared<FakePads>();
  Input in(pads);
  pads->pad = PadReading{};
  pads->pad->a = true;
  // Script time is the sum of the poll steps, and this half second counts although the script is
  // set later.
  in.poll(0.5);
  EXPECT_TRUE(in.usingGamepad());
  pads->pad->a = false;
  in.setScript(InputScript("1-2:space,d"));
  InputFrame f = in.poll(0.25);  // t = 0.75
  EXPECT_FALSE(f.jumpHeld);
  f = in.poll(0.25);  // t = 1.0: held and pressed once
  EXPECT_TRUE(f.jumpPressed);
  EXPECT_TRUE(f.jumpHeld);
  EXPECT_FLOAT_EQ(f.move.x, 1.0f);
  EXPECT_FALSE(in.usingGamepad());  // scripted keys show keyboard symbols
  f = in.poll(0.5);
  EXPECT_FALSE(f.jumpPressed);
  EXPECT_TRUE(f.jumpHeld);
  f = in.poll(0.5);  // t = 2.0: over
  EXPECT_FALSE(f.jumpHeld);
}

}  // namespace
