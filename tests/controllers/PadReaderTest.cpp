/*
 * Follows a virtual controller's state from the pad registry through PadReader into the InputFrame
 * that Input::poll returns. Connecting and disconnecting also reach Input, once it is being
 * watched, and switch usingGamepad on and off.
 */
#include "controllers/PadReader.h"

#include <gtest/gtest.h>

#include "tests/pads/VirtualPad.h"

namespace {

TEST(PadReader, VirtualDualSenseDrivesTheInputFrame) {
  testpad::RegistryFixture registry;
  eng::PadRegistry& pads = eng::PadRegistry::shared();
  auto reader = std::make_shared<PadReader>(pads);
  auto input = std::make_shared<Input>(reader);
  reader->watch(input);
  EXPECT_FALSE(reader->read().has_value());

  testpad::VirtualPad pad(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  testpad::pump(pads);
  EXPECT_TRUE(input->usingGamepad());  // a controller connecting

  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  // SDL's Y axis grows downwards, so full up is the negative end; the frame turns it round, giving
  // move.y near +1.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  testpad::pump(pads);
  const std::optional<PadReading> r = reader->read();
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->playStation);
  EXPECT_TRUE(r->leftTrigger);
  const InputFrame f = input->poll(1.0 / 60);
  EXPECT_TRUE(f.jumpPressed);
  EXPECT_TRUE(f.weaponHeld);
  EXPECT_GT(f.move.y, 0.99f);
  EXPECT_TRUE(f.upPressed);

  pad.detach();
  testpad::pump(pads);
  EXPECT_FALSE(input->usingGamepad());  // the last one left
}

}  // namespace
