/*
 * Finds out how a controller is connected and how charged it is by reading the Linux sysfs tree.
 * readPadPower resolves the device node and climbs its parents to the nearest HID device, whose
 * name gives the bus and whose power_supply directory gives the battery. When the node cannot be
 * resolved it looks for a HID device by vendor and product instead. Missing files and directories
 * are not errors here: they leave the matching fields at their defaults.
 */
#include "engine/pads/PadPower.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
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
  // The whole text must be digits, so empty text, a 0x prefix or trailing characters give no
  // value.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string wholeText(const fs::path& file) {
  // A file that cannot be opened yields empty text, which batteryOfTexts then takes as no reading.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// The first line without its trailing white space.
std::string_view firstLine(std::string_view text) {
  // Without a newline, find returns npos and substr takes the whole text. The result is a view, so
  // the caller's text must outlive it.
  std::string_view line = text.substr(0, text.find('\n'));
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
  return line;
}

// A controller's device node ("event5", "hidraw3") resolved to its place among the devices.
std::optional<fs::path> nodeOf(const fs::path& sysRoot, const std::string& devicePath) {
  std::string base = fs::path(devicePath).filename().string();
  std::string kind = base.starts_with("hidraw")                            ? "hidraw"
                     : base.starts_with("event") || base.starts_with("js") ? "input"
                                                                           : "";
  if (kind.empty()) return std::nullopt;
  std::error_code ec;
  // Entries under class are symbolic links; canonical follows them to the real device directory,
  // whose parents are the hardware it hangs from. It fails if the entry does not exist.
  fs::path node = fs::canonical(sysRoot / "class" / kind / base, ec);
  if (ec) return std::nullopt;
  return node;
}

// The parents of a node up to the root of the tree, nearest first.
std::vector<fs::path> parentsOf(const fs::path& node, const fs::path& sysRoot) {
  std::error_code ec;
  fs::path top = fs::canonical(sysRoot, ec);
  std::vector<fs::path> parents;
  // The node itself comes first. The has_relative_path test ends the climb at the file system
  // root, which is its own parent and would otherwise loop forever.
  for (fs::path p = node; p != top && p.has_relative_path(); p = p.parent_path()) parents.push_back(p);
  return parents;
}

// A USB bus directory: "usb1", "usb2", ...
bool isUsbBus(const std::string& name) {
  // Needs a digit after the prefix, so a bare "usb" or a port directory such as "1-2" does not
  // match.
  return name.size() > 3 && name.starts_with("usb") &&
         std::all_of(name.begin() + 3, name.end(), [](unsigned char c) { return std::isdigit(c); });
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
  // Directory order is unspecified, so sorting makes the choice repeatable when two identical
  // controllers are connected.
  std::sort(found.begin(), found.end());
  return found.front();
}

PadCharge chargeOf(std::string_view status) {
  // Other states, such as "Not charging" or an empty text, count as unknown.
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
    const PadPower battery = batteryOfTexts(wholeText(supply / "capacity"), wholeText(supply / "status"));
    // A supply without a readable capacity is passed over, so level and charge always come from
    // the same battery.
    if (!battery.level) continue;
    power.level = battery.level;
    power.charge = battery.charge;
    return;
  }
}

// The bus from the HID device's name, the battery from below it.
PadPower powerOfHid(const fs::path& hid) {
  PadPower power;
  // Dereferenced without a test: callers must pass only paths whose name has already parsed.
  unsigned bus = parseHidName(hid.filename().string())->bus;
  power.bus = bus == busUsb ? PadBus::usb : bus == busBluetooth ? PadBus::bluetooth : PadBus::unknown;
  readBattery(hid, power);
  return power;
}

}  // namespace

std::optional<HidName> parseHidName(std::string_view name) {
  // The form is fixed, as in "0003:1234:ABCD.0001": bus 3, vendor 0x1234, product 0xABCD. The
  // length is tested first so that the indexing stays in range; the final number must be
  // hexadecimal but is not returned.
  if (name.size() != 19 || name[4] != ':' || name[9] != ':' || name[14] != '.') return std::nullopt;
  auto bus = hex(name.substr(0, 4));
  auto vendor = hex(name.substr(5, 4));
  auto product = hex(name.substr(10, 4));
  if (!bus || !vendor || !product || !hex(name.substr(15, 4))) return std::nullopt;
  return HidName{*bus, *vendor, *product};
}

PadPower batteryOfTexts(std::string_view capacity, std::string_view status) {
  PadPower power;
  const std::string_view percentText = firstLine(capacity);
  int percent = 0;
  auto [end, err] = std::from_chars(percentText.data(), percentText.data() + percentText.size(), percent);
  // Without a valid percentage the status is ignored too. "87" with a newline gives 0.87, "87%" is
  // rejected, and 104 is clamped to 1.
  if (err != std::errc() || end != percentText.data() + percentText.size()) return power;
  power.level = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
  power.charge = chargeOf(firstLine(status));
  return power;
}

PadPower readPadPower(const std::string& sysRoot, const std::string& devicePath, std::uint16_t vendor,
                      std::uint16_t product) {
  // Once the node resolves, the answer comes from its own parents alone; the ids are not
  // consulted, as they could match another controller of the same model.
  if (auto node = nodeOf(sysRoot, devicePath)) {
    PadPower power;
    auto parents = parentsOf(*node, sysRoot);
    for (const auto& p : parents) {
      // HID is tried on the whole chain before the USB test, since a Bluetooth adapter can itself
      // sit on a USB bus.
      if (parseHidName(p.filename().string())) return powerOfHid(p);
    }
    // Some USB gamepads are driven without HID, so there is no battery to read but the bus shows.
    for (const auto& p : parents) {
      if (isUsbBus(p.filename().string())) power.bus = PadBus::usb;
    }
    return power;
  }
  if (auto hid = hidOfIds(sysRoot, vendor, product)) return powerOfHid(*hid);
  return {};
}

}  // namespace eng
