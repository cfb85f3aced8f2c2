/*
 * Halves an image by averaging texel blocks, going through linear light for sRGB colour and back
 * to bytes; feeding each result back in gives the next level.
 */
#include "engine/render/MipLevel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/LinearLight.h"

namespace eng {
namespace {

// Built at the first call, then shared: a lookup per byte replaces a power function.
const std::array<float, 256>& linearTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = linearFromSRGB(float(i) / 255.0f);
    return t;
  }();
  return table;
}

std::uint8_t srgbByte(float linear) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(srgbFromLinear(linear), 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Image halvedLevel(const Image& level, bool srgb) {
  Image half(std::max(1, level.width / 2), std::max(1, level.height / 2));
  const auto& linear = linearTable();
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x) {
      // The clamp matters for a side of 1: both reads then hit the same texel, which counts twice
      // and leaves the mean right.
      const int x0 = std::min(2 * x, level.width - 1), x1 = std::min(2 * x + 1, level.width - 1);
      const int y0 = std::min(2 * y, level.height - 1), y1 = std::min(2 * y + 1, level.height - 1);
      const std::uint8_t* texels[4] = {level.pixel(x0, y0), level.pixel(x1, y0), level.pixel(x0, y1),
                                       level.pixel(x1, y1)};
      std::uint8_t* out = half.pixel(x, y);
      for (int c = 0; c < 4; ++c) {
        if (srgb && c < 3) {
          float sum = 0.0f;
          for (const std::uint8_t* t : texels) sum += linear[t[c]];
          // Two black and two white texels average to 0.5 in light, stored as 188 rather than 128.
          out[c] = srgbByte(sum / 4.0f);
        } else {
          int sum = 0;
          for (const std::uint8_t* t : texels) sum += t[c];
          // Adding 2 rounds to nearest: a sum of 3 gives 1, not 0.
          out[c] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
      }
    }
  return half;
}

}  // namespace eng
