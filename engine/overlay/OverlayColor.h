#pragma once
#include <array>
#include <cstdint>

namespace eng {

// An sRGB colour 0xRRGGBB with its own opacity, as overlay fills and strokes take it.
struct OverlayColor {
  std::uint32_t rgb = 0xFFFFFF;
  double alpha = 1.0;

  constexpr OverlayColor() = default;
  constexpr OverlayColor(std::uint32_t rgb_, double alpha_ = 1.0) : rgb(rgb_), alpha(alpha_) {}

  static constexpr OverlayColor clear() { return {0x000000, 0.0}; }
  constexpr bool visible() const { return alpha > 0.0; }
  constexpr double red() const { return static_cast<double>((rgb >> 16) & 0xFFu) / 255.0; }
  constexpr double green() const { return static_cast<double>((rgb >> 8) & 0xFFu) / 255.0; }
  constexpr double blue() const { return static_cast<double>(rgb & 0xFFu) / 255.0; }

  friend constexpr bool operator==(const OverlayColor&, const OverlayColor&) = default;
};

}  // namespace eng
