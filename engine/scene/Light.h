#pragma once
#include <glm/glm.hpp>
#include <memory>

namespace eng {

enum class LightType { directional, spot, omni, ambient };

// A light attached to a node; directional and spot lights shine along the node's -z axis.
// Intensities are in the original units (1000 is one unit of radiance).
struct Light {
  LightType type = LightType::omni;
  glm::vec3 color{1.0f};  // sRGB
  float intensity = 1000.0f;

  // Shadows (directional and spot lights).
  bool castsShadow = false;
  int shadowCascadeCount = 1;
  float maximumShadowDistance = 100.0f;
  float shadowCascadeSplittingFactor = 0.15f;
  int shadowMapSize = 1024;  // square map, pixels
  int shadowSampleCount = 1;
  float shadowRadius = 3.0f;
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};  // sRGB with alpha
  bool forcesBackFaceCasters = false;

  // Spot cone, degrees (full angles).
  float spotInnerAngle = 0.0f;
  float spotOuterAngle = 45.0f;

  // Distance attenuation (spot and omni); an end distance of 0 means none.
  float attenuationStartDistance = 0.0f;
  float attenuationEndDistance = 0.0f;
  float attenuationFalloffExponent = 2.0f;

  static std::shared_ptr<Light> make(LightType type) {
    auto l = std::make_shared<Light>();
    l->type = type;
    return l;
  }
};

}  // namespace eng
