#pragma once
// The button family the game shows and speaks. The voice player names it Voice::Style.

#include <cstdint>
#include <string_view>

#include "base/RawEnum.h"

enum class VoiceStyle : std::uint8_t { ps, xbox, teclado };

template <>
struct RawNames<VoiceStyle> {
  static constexpr std::array<std::string_view, 3> value{"ps", "xbox", "teclado"};
};
