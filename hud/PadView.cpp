/*
 * Turns a controller's registry entry into the control names the pictures light up. LivePad::of()
 * takes the reading and the kind, and pressed() runs that reading through a fixed table.
 */
#include "hud/PadView.h"

#include <array>
#include <utility>

std::optional<LivePad> LivePad::of(eng::PadId pad) {
  const auto& registry = eng::PadRegistry::shared();
  const auto state = registry.state(pad);
  if (!state) return std::nullopt;
  return LivePad{*state, registry.kind(pad) == eng::PadKind::dualSense};
}

std::set<std::string> PadView::pressed(const LivePad& pad) {
  using B = eng::PadButton;
  // These names are the keys the pictures file their marks under, so both must change together.
  // Note the crossing: the menu button gives "options" and the options button gives "create".
  static const std::array<std::pair<const char*, B>, 18> controls{{
      {"A", B::a},
      {"B", B::b},
      {"X", B::x},
      {"Y", B::y},
      {"L1", B::leftShoulder},
      {"R1", B::rightShoulder},
      {"L2", B::leftTrigger},
      {"R2", B::rightTrigger},
      {"up", B::dpadUp},
      {"down", B::dpadDown},
      {"left", B::dpadLeft},
      {"right", B::dpadRight},
      {"L3", B::leftStick},
      {"R3", B::rightStick},
      {"options", B::menu},
      {"create", B::options},
      {"home", B::home},
      {"touch", B::touchpad},
  }};
  std::set<std::string> names;
  for (const auto& [name, button] : controls) {
    if (button == B::touchpad && !pad.dualSense) continue;
    // A control the reading does not have is left out before its pressed state is asked for.
    if (pad.state.has(button) && pad.state.pressed(button)) names.insert(name);
  }
  return names;
}
