#pragma once
// A controller as the controller screen and the battery warning describe it. The controller
// service names these Pads::Info and Pads::Link.

#include <optional>
#include <string>

#include "base/VoiceStyle.h"

enum class PadLink { cable, bluetooth, unknown };

struct PadInfo {
  std::string name;
  PadLink link = PadLink::unknown;
  std::optional<float> battery;  // 0..1; none when the controller reports no battery
  bool charging = false;         // charging or full; false without a battery
  VoiceStyle style = VoiceStyle::xbox;
};
