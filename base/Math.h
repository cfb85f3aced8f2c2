#pragma once
// Small float helpers shared by movement, camera, pose and collision.

#include <cmath>
#include <numbers>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace math {

inline constexpr float pi = std::numbers::pi_v<float>;
// One float below pi: what the launch options' degrees, the tutorial's turn count and playa's
// umbrella were made with, kept so that the options and the worlds come out as they did.
inline constexpr float shortPi = 3.1415925f;

// The fraction of a gap an exponential approach closes in dt at the given rate.
inline float ease(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

// An angle wrapped into [-pi, pi).
inline float wrapPi(float a) {
  const float twoPi = 2.0f * pi;
  float w = std::fmod(a + pi, twoPi);
  if (w < 0.0f) w += twoPi;
  return w - pi;
}

inline float horizontalLength(glm::vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
// The ground plane's part of a vector: its x and z.
inline glm::vec2 horizontal(glm::vec3 v) { return {v.x, v.z}; }

// Only rotation and translation of a transform: the columns of its 3x3 part made orthonormal.
glm::mat4 rigid(const glm::mat4& m);
// The inverse of a rigid transform (transposed rotation, turned-back translation).
glm::mat4 rigidInverse(const glm::mat4& m);

}  // namespace math
