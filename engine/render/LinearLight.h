#pragma once
#include <cmath>

#include <glm/glm.hpp>

namespace eng {

// An sRGB component in [0, 1] as linear light, the space the shaders work in.
inline float linearFromSRGB(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
inline glm::vec3 linearFromSRGB(glm::vec3 c) { return {linearFromSRGB(c.r), linearFromSRGB(c.g), linearFromSRGB(c.b)}; }
// Linear light in [0, 1] as an sRGB component.
inline float srgbFromLinear(float c) {
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace eng
