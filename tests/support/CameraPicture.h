#pragma once
// What the follow camera's picture holds: where a point falls in it and how much of it a box
// takes, through the camera's lens and node as they stand, in a picture of the given aspect.

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "camera/CameraRig.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Camera.h"

namespace picture {

// The play window's shape.
constexpr float aspect = 16.0f / 10.0f;

inline glm::mat4 clip(const CameraRig& cam, float ratio = aspect) {
  const glm::mat4 proj =
      glm::perspective(glm::radians(cam.camera->fieldOfView), ratio, cam.camera->zNear, cam.camera->zFar);
  return proj * glm::inverse(cam.node->worldTransform());
}

// Whether the point lies in front of the camera and inside the picture's frame.
inline bool shows(const CameraRig& cam, glm::vec3 p, float ratio = aspect) {
  const glm::vec4 c = clip(cam, ratio) * glm::vec4(p, 1.0f);
  return c.w > cam.camera->zNear && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w;
}

// The share of the picture that the box takes, seen from the camera; all of it when the camera
// is within reach of the box's near corners.
inline float share(const CameraRig& cam, const eng::Bounds& b, float ratio = aspect) {
  const glm::mat4 m = clip(cam, ratio);
  glm::vec2 lo(1.0f), hi(-1.0f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
    const glm::vec4 p = m * glm::vec4(c, 1.0f);
    if (p.w <= cam.camera->zNear) return 1.0f;
    const glm::vec2 ndc(p.x / p.w, p.y / p.w);
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  lo = glm::clamp(lo, -1.0f, 1.0f);
  hi = glm::clamp(hi, -1.0f, 1.0f);
  return std::max(hi.x - lo.x, 0.0f) * std::max(hi.y - lo.y, 0.0f) / 4.0f;
}

}  // namespace picture
