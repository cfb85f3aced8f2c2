#pragma once
// The five things the player uses on foes and gates. The case order is the canonical order of
// owned weapons everywhere in the game.

#include <cstdint>
#include <string_view>

#include "base/RawEnum.h"

enum class Weapon : std::uint8_t { giro, martillo, honda, agua, linterna };

template <>
struct RawNames<Weapon> {
  static constexpr std::array<std::string_view, 5> value{"giro", "martillo", "honda", "agua", "linterna"};
};

// The Spanish name shown and spoken.
constexpr std::string_view label(Weapon w) {
  constexpr std::array<std::string_view, 5> labels{"Giro", "Martillo", "Lanzabolitas", "Chorro de agua", "Linterna"};
  return labels[caseIndex(w)];
}

// The emoji shown before the label (UTF-8).
constexpr std::string_view icon(Weapon w) {
  constexpr std::array<std::string_view, 5> icons{"\U0001F300", "\U0001F528", "\U0001F3AF", "\U0001F4A7", "\U0001F526"};
  return icons[caseIndex(w)];
}

// 0xRRGGBB, the pickup's ring.
constexpr std::uint32_t color(Weapon w) {
  constexpr std::array<std::uint32_t, 5> colors{0xFFC12E, 0xE63946, 0x2EC4B6, 0x3A86FF, 0xFFD23F};
  return colors[caseIndex(w)];
}
