#pragma once
// A named spot of a level that the guide leads to: the star, the square before the next world's
// portal, the hub's portal of each branch and the tutorial's spots.

#include <cstddef>
#include <cstdint>

#include "base/RawEnum.h"

enum class Mark : std::uint8_t {
  meta,
  plaza,
  portal0,
  portal1,
  portal2,
  tutoCaminar,
  tutoMonedas,
};

template <>
struct RawNames<Mark> {
  static constexpr std::array<std::string_view, 7> value{
      "meta", "plaza", "portal.0", "portal.1", "portal.2", "tuto.caminar", "tuto.monedas",
  };
};

// The hub's portal of branch b (0, 1 or 2).
constexpr Mark portalMark(std::size_t branch) { return static_cast<Mark>(caseIndex(Mark::portal0) + branch); }
