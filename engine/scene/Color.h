#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace eng {

// A 0xRRGGBB value as sRGB components in [0, 1]; the top byte is ignored.
inline glm::vec4 srgb(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
          static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}

}  // namespace eng
