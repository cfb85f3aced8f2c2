/*
 * Runs readPadPower() on a fake sysfs tree and checks the bus, charge level and charging state it
 * reports. The device node path decides which controller is read; the vendor and product ids serve
 * as a fallback when the path leads to no usable node. Each test builds its own tree, which is
 * deleted when the test ends.
 */
#include "engine/pads/PadPower.h"
#include "tests/pads/FakeSysfs.h"

#include <gtest/gtest.h>

using eng::PadBus;
using eng::PadCharge;
using eng::readPadPower;
using testpad::FakeSysfs;

namespace {

constexpr std::uint16_t sony = 0x054C;
constexpr std::uint16_t dualSense = 0x0CE6;

// The five HID devices share the same ids, so only the node path can tell them apart. The leading
// 0003 in a name stands for USB and 0005 for Bluetooth.
TEST(PadPower, ReadsBusAndBatteryOfTheControllersOwnDevice) {
  FakeSysfs sys;
  sys.addHid("0003:054C:0CE6.0001", 5, FakeSysfs::Battery{"14", "Charging"});
  sys.addHid("0005:054C:0CE6.0002", 6, FakeSysfs::Battery{"15", "Discharging"});
  sys.addHid("0005:054C:0CE6.0003", 7, FakeSysfs::Battery{"100", "Full"});
  // A status of "Not charging" is reported as unknown, yet the level of 0.8 is still given.
  sys.addHid("0003:054C:0CE6.0004", 8, FakeSysfs::Battery{"80", "Not charging"});
  sys.addHid("0003:054C:0CE6.0005", 9, std::nullopt);
  sys.addInput("pci0000:00/0000:00:14.0/usb3/3-2/3-2:1.0", 30);  // a USB pad driven without HID
  sys.addInput("virtual/input", 31);                             // its own node says nothing, so the ids are not asked
  struct Case {
    const char* path;
    PadBus bus;
    std::optional<float> level;
    PadCharge charge;
  };
  const Case cases[] = {
      {"/dev/input/event5", PadBus::usb, 0.14f, PadCharge::charging},
      {"/dev/hidraw6", PadBus::bluetooth, 0.15f, PadCharge::discharging},
      {"/dev/input/event7", PadBus::bluetooth, 1.0f, PadCharge::full},
      {"/dev/input/event8", PadBus::usb, 0.8f, PadCharge::unknown},
      {"/dev/hidraw9", PadBus::usb, std::nullopt, PadCharge::unknown},
      {"/dev/input/event30", PadBus::usb, std::nullopt, PadCharge::unknown},
      {"/dev/input/event31", PadBus::unknown, std::nullopt, PadCharge::unknown},
  };
  for (const auto& c : cases) {
    auto power = readPadPower(sys.root.string(), c.path, sony, dualSense);
    EXPECT_EQ(power.bus, c.bus) << c.path;
    EXPECT_EQ(power.level, c.level) << c.path;
    EXPECT_EQ(power.charge, c.charge) << c.path;
  }
  // Exactly the values the battery warning compares against.
  EXPECT_LT(*readPadPower(sys.root.string(), "/dev/input/event5", sony, dualSense).level, 0.15f);
  // A capacity of 15 must become exactly 0.15f: a value even slightly lower would pass as below
  // the threshold.
  EXPECT_FALSE(*readPadPower(sys.root.string(), "/dev/hidraw6", sony, dualSense).level < 0.15f);
}

TEST(PadPower, WithoutAUsableNodeTheFirstDeviceWithTheSameIdsIsTaken) {
  FakeSysfs sys;
  sys.addHid("0003:045E:0B12.0001", 3, FakeSysfs::Battery{"50", "Charging"});
  sys.addHid("0005:054C:0CE6.0009", 4, FakeSysfs::Battery{"40", "Discharging"});
  // Added last but expected first: 0002 sorts before 0009, so the result must be 0.3 and not 0.4,
  // whatever the order of creation.
  sys.addHid("0005:054C:0CE6.0002", 5, FakeSysfs::Battery{"30", "Discharging"});

  // Three ways to have no usable node: no path, an event number missing from the tree, and a name
  // that is neither an event nor a hidraw node.
  for (const char* path : {"", "/dev/input/event42", "/dev/whatever0"}) {
    auto power = readPadPower(sys.root.string(), path, sony, dualSense);
    EXPECT_EQ(power.bus, PadBus::bluetooth) << path;
    EXPECT_EQ(power.level, 0.3f) << path;
  }
  auto none = readPadPower(sys.root.string(), "", 0x1234, 0x5678);
  EXPECT_EQ(none.bus, PadBus::unknown);
  EXPECT_FALSE(none.level);
  // A root that does not exist must give an unknown bus rather than an error.
  auto noTree = readPadPower((sys.root / "missing").string(), "/dev/input/event3", sony, dualSense);
  EXPECT_EQ(noTree.bus, PadBus::unknown);
}

TEST(PadPower, UnreadableCapacityGivesNoLevel) {
  FakeSysfs sys;
  // The capacity file then holds only a line break, while the next device's holds a word. Both
  // must lose the level but keep the bus.
  sys.addHid("0005:054C:0CE6.0001", 5, FakeSysfs::Battery{"", "Discharging"});
  sys.addHid("0005:054C:0CE6.0002", 6, FakeSysfs::Battery{"muy", "Discharging"});
  for (const char* path : {"/dev/input/event5", "/dev/input/event6"}) {
    auto power = readPadPower(sys.root.string(), path, sony, dualSense);
    EXPECT_EQ(power.bus, PadBus::bluetooth);
    EXPECT_FALSE(power.level) << path;
  }
}

}  // namespace
