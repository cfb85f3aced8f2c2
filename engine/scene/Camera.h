#pragma once
#include <memory>

#include "engine/scene/PostEffects.h"

namespace eng {

// Lens and image settings of a camera attached to a node; it looks along the node's -z axis.
struct Camera {
  float fieldOfView = 60.0f;  // vertical, degrees
  float zNear = 1.0f;
  float zFar = 100.0f;

  PostEffects effects;

  static std::shared_ptr<Camera> make() { return std::make_shared<Camera>(); }
};

}  // namespace eng
