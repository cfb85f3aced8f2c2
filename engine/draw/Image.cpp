/*
 * Undoes premultiplication by dividing colour bytes by their pixel's alpha, rounded to nearest: 64
 * at alpha 128 gives (16320 + 64) / 128 = 128.
 */
#include "engine/draw/Image.h"

#include <algorithm>

namespace eng {

std::vector<std::uint8_t> straightAlpha(const Image& image) {
  std::vector<std::uint8_t> out(image.rgba.begin(), image.rgba.end());
  for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
    const unsigned a = out[i + 3];
    // Zero alpha cannot be divided by, and 255 would change nothing.
    if (a == 0 || a == 255) continue;
    for (std::size_t c = 0; c < 3; ++c)
      out[i + c] = static_cast<std::uint8_t>(std::min(255u, (out[i + c] * 255u + a / 2) / a));
  }
  return out;
}

}  // namespace eng
