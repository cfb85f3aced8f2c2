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
  testpad::RegistryFixture fixture;
  PadRegistry& registry = PadRegistry::shared();
};

TEST_F(PadRegistryTest, KindsAndNamesComeFromVendorAndProduct) {
  struct Case {
    std::uint16_t vendor, product;
    PadKind kind;
    const char* category;
  };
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
    EXPECT_EQ(d->category, c.category);
    EXPECT_EQ(d->vendor, c.vendor);
    EXPECT_EQ(d->product, c.product);
    pad.detach();
    pump();
  }
}
}  // namespace
