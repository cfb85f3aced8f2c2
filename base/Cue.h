#pragma once
// What the player should press next: a picture text, a button, or both.

#include <cstdint>
#include <optional>
#include <string>

#include "base/RawEnum.h"

struct Cue {
  enum class Button : std::uint8_t { jump, spin, weapon, switchWeapon, move, camera, pause };

  std::optional<std::string> icon;  // one emoji shown beside the glyph
  std::optional<Button> button;
  bool hold = false;  // held, not tapped: the glyph gets a filling ring

  friend bool operator==(const Cue&, const Cue&) = default;
};

template <>
struct RawNames<Cue::Button> {
  static constexpr std::array<std::string_view, 7> value{"jump", "spin",   "weapon", "switchWeapon",
                                                         "move", "camera", "pause"};
};
