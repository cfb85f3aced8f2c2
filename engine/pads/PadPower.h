#pragma once
// Battery and link of a controller, read from the kernel's view of its HID device. SDL only
// reports coarse battery levels and nothing of the bus; this back-end is Linux-only and gives
// "unknown" elsewhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class PadBus { usb, bluetooth, unknown };
enum class PadCharge { unknown, discharging, charging, full };

struct PadPower {
  std::optional<float> level;  // 0..1
  PadCharge charge = PadCharge::unknown;
  PadBus bus = PadBus::unknown;
};

// sysRoot is "/sys" on a real system. devicePath is SDL's path of the controller
// ("/dev/input/event5", "/dev/hidraw3"), possibly empty; without a usable path the first HID
// device with the same vendor and product ids is taken.
PadPower readPadPower(const std::string& sysRoot, const std::string& devicePath, std::uint16_t vendor,
                      std::uint16_t product);

// The kernel's texts that reading goes by. A HID device's sysfs name is "BBBB:VVVV:PPPP.NNNN":
// bus, vendor, product and number in hexadecimal; any other name is none.
struct HidName {
  unsigned bus, vendor, product;
};
std::optional<HidName> parseHidName(std::string_view name);
// A power supply's battery from the whole texts of its "capacity" and "status" files: no level
// when the capacity's first line is no whole number (the bus is left unknown).
PadPower batteryOfTexts(std::string_view capacity, std::string_view status);

}  // namespace eng
