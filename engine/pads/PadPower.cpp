#include "engine/pads/PadPower.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace eng {

namespace {

// Kernel HID bus numbers.
constexpr unsigned busUsb = 0x03;
constexpr unsigned busBluetooth = 0x05;

std::optional<unsigned> hex(std::string_view text) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A HID device's sysfs name: "BBBB:VVVV:PPPP.NNNN" in hexadecimal.
struct HidName {
  unsigned bus, vendor, product;
};

std::optional<HidName> parseHidName(const std::string& name) {
  if (name.size() != 19 || name[4] != ':' || name[9] != ':' || name[14] != '.') return std::nullopt;
  auto bus = hex(std::string_view(name).substr(0, 4));
  auto vendor = hex(std::string_view(name).substr(5, 4));
  auto product = hex(std::string_view(name).substr(10, 4));
  if (!bus || !vendor || !product || !hex(std::string_view(name).substr(15, 4))) return std::nullopt;
  return HidName{*bus, *vendor, *product};
}

std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

// The HID device a controller's device node belongs to: its sysfs node, then up the parents.
std::optional<fs::path> hidOfNode(const fs::path& sysRoot, const std::string& devicePath) {
  std::string base = fs::path(devicePath).filename().string();
  std::string kind = base.starts_with("hidraw") ? "hidraw" : base.starts_with("event") || base.starts_with("js") ? "input" : "";
  if (kind.empty()) return std::nullopt;
  std::error_code ec;
  fs::path node = fs::canonical(sysRoot / "class" / kind / base, ec);
  if (ec) return std::nullopt;
  for (fs::path p = node; p.has_relative_path(); p = p.parent_path()) {
    if (parseHidName(p.filename().string())) return p;
  }
  return std::nullopt;
}

// Without a node: the first HID device, in name order, with the same ids.
std::optional<fs::path> hidOfIds(const fs::path& sysRoot, std::uint16_t vendor, std::uint16_t product) {
  std::error_code ec;
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(sysRoot / "bus" / "hid" / "devices", ec)) {
    auto name = parseHidName(entry.path().filename().string());
    if (name && name->vendor == vendor && name->product == product) found.push_back(entry.path());
  }
  if (found.empty()) return std::nullopt;
  std::sort(found.begin(), found.end());
  return found.front();
}

PadCharge chargeOf(const std::string& status) {
  if (status == "Charging") return PadCharge::charging;
  if (status == "Full") return PadCharge::full;
  if (status == "Discharging") return PadCharge::discharging;
  return PadCharge::unknown;
}

// The battery the driver registers under the HID device.
void readBattery(const fs::path& hid, PadPower& power) {
  std::error_code ec;
  std::vector<fs::path> supplies;
  for (const auto& entry : fs::directory_iterator(hid / "power_supply", ec)) supplies.push_back(entry.path());
  std::sort(supplies.begin(), supplies.end());
  for (const auto& supply : supplies) {
    std::string capacity = firstLine(supply / "capacity");
    int percent = 0;
    auto [end, err] = std::from_chars(capacity.data(), capacity.data() + capacity.size(), percent);
    if (err != std::errc() || end != capacity.data() + capacity.size()) continue;
    power.level = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    power.charge = chargeOf(firstLine(supply / "status"));
    return;
  }
}

}  // namespace

PadPower readPadPower(const std::string& sysRoot, const std::string& devicePath,
                      std::uint16_t vendor, std::uint16_t product) {
  PadPower power;
  std::optional<fs::path> hid;
  if (!devicePath.empty()) hid = hidOfNode(sysRoot, devicePath);
  if (!hid) hid = hidOfIds(sysRoot, vendor, product);
  if (!hid) return power;
  unsigned bus = parseHidName(hid->filename().string())->bus;
  power.bus = bus == busUsb ? PadBus::usb : bus == busBluetooth ? PadBus::bluetooth : PadBus::unknown;
  readBattery(*hid, power);
  return power;
}

}  // namespace eng
