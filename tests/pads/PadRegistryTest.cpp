/*
 * Drives the shared PadRegistry with SDL virtual controllers and checks what it reports about
 * them. Attaching, detaching and input only reach the registry through pump(), which passes queued
 * SDL events to it, so each change is followed by a pump() before the checks. Output goes the
 * other way: rumble and light calls end in callbacks that VirtualPad records.
 */
#include "engine/pads/PadRegistry.h"
#include "tests/pads/VirtualPad.h"

#include <gtest/gtest.h>

using eng::PadButton;
using eng::PadKind;
using eng::PadRegistry;
using testpad::pump;
using testpad::VirtualPad;

namespace {

class PadRegistryTest : public ::testing::Test {
protected:
  // Starts the registry before the test body and stops it afterwards. Pads local to a test are
  // destroyed first, so they detach while the registry is still running.
  testpad::RegistryFixture fixture;
  PadRegistry& registry = PadRegistry::shared();
};

TEST_F(PadRegistryTest, KindsAndNamesComeFromVendorAndProduct) {
  struct Case {
    std::uint16_t vendor, product;
    PadKind kind;
    const char* category;
  };
  // The kind and category follow the ids, not the name given to the pad, which is the same in
  // every case. Ids that are not recognised fall back to "Gamepad".
  const Case cases[] = {
      {testpad::sonyVendor, testpad::dualSenseProduct, PadKind::dualSense, "DualSense"},
      {testpad::sonyVendor, testpad::dualShock4Product, PadKind::dualShock4, "DualShock 4"},
      {testpad::microsoftVendor, testpad::xboxSeriesProduct, PadKind::xboxOne, "Xbox One"},
      {0x1234, 0x5678, PadKind::other, "Gamepad"},
  };
  for (const auto& c : cases) {
    VirtualPad pad(c.vendor, c.product, "Mando de prueba");
    ASSERT_GE(pad.id, 0) << SDL_GetError();
    pump();
    auto d = registry.describe(pad.id);
    ASSERT_TRUE(d) << c.category;
    EXPECT_EQ(d->kind, c.kind) << c.category;
    EXPECT_EQ(registry.kind(pad.id), c.kind) << c.category;
    EXPECT_EQ(d->category, c.category);
    EXPECT_EQ(d->vendor, c.vendor);
    EXPECT_EQ(d->product, c.product);
    pad.detach();
    pump();
  }
}

TEST_F(PadRegistryTest, StateReadsButtonsSticksWithYUpAndTriggers) {
  VirtualPad pad(testpad::microsoftVendor, testpad::xboxSeriesProduct, "Xbox");
  // Needed before any input: button() and axis() look the joystick up by its id, which SDL can
  // only do once the joystick has been opened.
  pump();
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  pad.button(SDL_CONTROLLER_BUTTON_START, true);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away from the player
  // SDL's y axis points down and the registry's up, so 16384 / 32767 reads as about -0.5.
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 16384);
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768 + 16000);  // a quarter of the way
  pump();

  auto s = registry.state(pad.id);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->pressed(PadButton::a));
  EXPECT_TRUE(s->pressed(PadButton::menu));
  EXPECT_TRUE(s->pressed(PadButton::dpadLeft));
  EXPECT_FALSE(s->pressed(PadButton::b));
  EXPECT_FLOAT_EQ(s->leftStick.x, 1.0f);
  EXPECT_FLOAT_EQ(s->leftStick.y, 1.0f);
  EXPECT_NEAR(s->rightStick.y, -0.5f, 0.001f);
  EXPECT_FLOAT_EQ(s->rightTrigger, 1.0f);
  EXPECT_TRUE(s->pressed(PadButton::rightTrigger));
  // The raw axis spans 65535 steps, so 16000 of them give 16000 / 65535 = 0.244. That is too
  // little to count as a pressed button, unlike the full pull on the right trigger.
  EXPECT_NEAR(s->leftTrigger, 0.244f, 0.001f);
  EXPECT_FALSE(s->pressed(PadButton::leftTrigger));
  // Holds even with an Xbox id, because the mapping that VirtualPad registers includes a touchpad
  // button.
  EXPECT_TRUE(s->has(PadButton::touchpad));
  EXPECT_TRUE(s->has(PadButton::leftTrigger));

  pad.detach();
  pump();
  EXPECT_FALSE(registry.state(pad.id));
  EXPECT_FALSE(registry.kind(pad.id));
}

TEST_F(PadRegistryTest, CurrentIsTheLastUsedElseTheFirstConnected) {
  EXPECT_FALSE(registry.current());
  VirtualPad first(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  VirtualPad second(testpad::microsoftVendor, testpad::xboxSeriesProduct, "Xbox");
  pump();
  // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
  // inside the braces.
  EXPECT_EQ(registry.connected(), (std::vector<eng::PadId>{first.id, second.id}));
  EXPECT_EQ(registry.current(), first.id);

  second.axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // a resting stick's drift is not use
  pump();
  EXPECT_EQ(registry.current(), first.id);
  second.button(SDL_CONTROLLER_BUTTON_B, true);
  pump();
  EXPECT_EQ(registry.current(), second.id);
  // About 0.92 of full deflection, so a stick alone can make a pad current, where 3000 (about
  // 0.09) could not.
  first.axis(SDL_CONTROLLER_AXIS_RIGHTX, -30000);
  pump();
  EXPECT_EQ(registry.current(), first.id);

  first.detach();
  pump();
  EXPECT_EQ(registry.current(), second.id);
  EXPECT_FALSE(registry.isConnected(first.id));
}

TEST_F(PadRegistryTest, ObserversSeeConnectAndDisconnectAfterTheRegistryChanged) {
  std::vector<std::pair<eng::PadId, bool>> seen;
  std::vector<bool> listed;
  int token = registry.addObserver([&](eng::PadId id, bool connected) {
    seen.emplace_back(id, connected);
    // Asks the registry from inside the callback, which shows whether its list was already updated
    // when the observer was told.
    listed.push_back(registry.isConnected(id));
  });
  VirtualPad pad(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  pump();
  eng::PadId id = pad.id;
  pad.detach();
  pump();
  // The callback refers to locals of this test, so it must be gone before they are. The pad
  // attached next shows that removal works: it must add nothing to seen.
  registry.removeObserver(token);
  VirtualPad later(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  pump();

  EXPECT_EQ(seen, (std::vector<std::pair<eng::PadId, bool>>{{id, true}, {id, false}}));
  EXPECT_EQ(listed, (std::vector<bool>{true, false}));
}

TEST_F(PadRegistryTest, RumbleAndLightReachTheControllerAndFailWhenItHasNone) {
  VirtualPad plain(0x1234, 0x5678, "Sin motores", /*motors=*/false, /*led=*/false);
  VirtualPad full(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  pump();
  EXPECT_FALSE(registry.hasRumble(plain.id));
  EXPECT_FALSE(registry.setLight(plain.id, 0x123456));
  EXPECT_TRUE(registry.hasRumble(full.id));
  EXPECT_TRUE(registry.rumble(full.id, 100, 200, 50));
  EXPECT_TRUE(registry.setLight(full.id, 0x123456));
  // VirtualPad packs the three colour bytes back into one number, so a swapped channel would show
  // up here.
  EXPECT_EQ(full.led(), 0x123456u);
  ASSERT_EQ(full.rumbles().size(), 1u);
  EXPECT_EQ(full.rumbles()[0].low, 100);
  EXPECT_EQ(full.rumbles()[0].high, 200);

  // detach() resets the pad's id to -1, so the old id is kept to ask about the controller that
  // left.
  eng::PadId gone = full.id;
  full.detach();
  pump();
  EXPECT_FALSE(registry.rumble(gone, 100, 200, 50));
  EXPECT_FALSE(registry.setLight(gone, 0));
}

}  // namespace
