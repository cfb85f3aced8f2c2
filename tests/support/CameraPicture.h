#pragma once
// What the follow camera's picture holds: where a point falls in it and how much of it a box
// takes, through the camera's lens and node as they stand, in a picture of the given aspect.

#include <algorithm>
#include <optional>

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

// Where the point falls in the picture: x right and y up, -1 to 1 from edge to edge; none
// behind the camera.
inline std::optional<glm::vec2> at(const CameraRig& cam, glm::vec3 p, float ratio = aspect) {
  const glm::vec4 c = clip(cam, ratio) * glm::vec4(p, 1.0f);
  if (c.w <= cam.camera->zNear) return std::nullopt;
  return glm::vec2(c.x, c.y) / c.w;
}

// Whether the point lies above the picture's top or past one of its sides (or behind the camera).
inline bool aboveOrBeside(const CameraRig& cam, glm::vec3 p, float ratio = aspect) {
  const std::optional<glm::vec2> a = at(cam, p, ratio);
  return !a || a->y > 1.0f || std::abs(a->x) > 1.0f;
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
