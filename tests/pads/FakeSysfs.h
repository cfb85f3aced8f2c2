#pragma once
// A throw-away sysfs tree with HID controllers in it, laid out as the kernel does: the device
// under /devices, its input and hidraw nodes and battery below it, links from /class and /bus.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace testpad {

class FakeSysfs {
public:
  FakeSysfs() {
    char pattern[] = "/tmp/dovidu-sysfs-XXXXXX";
    root = mkdtemp(pattern);
  }
  ~FakeSysfs() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  FakeSysfs(const FakeSysfs&) = delete;
  FakeSysfs& operator=(const FakeSysfs&) = delete;

  struct Battery {
    std::string capacity;
    std::string status;
  };

  // Adds the HID device "BBBB:VVVV:PPPP.NNNN" with an input node "eventN" and a node "hidrawN".
  void addHid(const std::string& hidName, int node, std::optional<Battery> battery) {
    namespace fs = std::filesystem;
    fs::path hid = root / "devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.3" / hidName;
    fs::path event = hid / "input" / ("input" + std::to_string(node + 20)) / ("event" + std::to_string(node));
    fs::path hidraw = hid / "hidraw" / ("hidraw" + std::to_string(node));
    fs::create_directories(event);
    fs::create_directories(hidraw);
    if (battery) {
      fs::path supply = hid / "power_supply" / ("ps-controller-battery-" + std::to_string(node));
      fs::create_directories(supply);
      std::ofstream(supply / "capacity") << battery->capacity << "\n";
      std::ofstream(supply / "status") << battery->status << "\n";
    }
    link(event, root / "class/input" / event.filename());
    link(hidraw, root / "class/hidraw" / hidraw.filename());
    link(hid, root / "bus/hid/devices" / hidName);
  }

  // An input node "eventN" below a device that is not HID (a path under /devices).
  void addInput(const std::string& device, int node) {
    namespace fs = std::filesystem;
    fs::path event =
        root / "devices" / device / "input" / ("input" + std::to_string(node + 20)) / ("event" + std::to_string(node));
    fs::create_directories(event);
    link(event, root / "class/input" / event.filename());
  }

  std::filesystem::path root;

private:
  static void link(const std::filesystem::path& target, const std::filesystem::path& at) {
    std::filesystem::create_directories(at.parent_path());
    std::filesystem::create_directory_symlink(target, at);
  }
};

}  // namespace testpad
