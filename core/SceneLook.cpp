/*
 * Sets up the sun with its shadows on, then lets the environment's switches take features away.
 * applySwitches only turns things off: a switch left on changes nothing, so an effect already off
 * stays off.
 */
#include "core/SceneLook.h"

namespace SceneLook {

std::shared_ptr<eng::Light> sunLight() {
  auto light = eng::Light::make(eng::LightType::directional);
  light->castsShadow = true;
  light->shadowCascadeCount = 3;
  light->maximumShadowDistance = 70.0f;
  light->shadowCascadeSplittingFactor = 0.5f;
  light->shadowMapSize = 2048;
  light->shadowSampleCount = 8;
  light->shadowRadius = 2.5f;
  light->shadowColor = {0.0f, 0.0f, 0.0f, 0.55f};
  light->forcesBackFaceCasters = true;
  return light;
}

void applySwitches(const eng::RenderSwitches& switches, eng::Camera& camera, eng::Light& sun) {
  if (!switches.ambientOcclusion) camera.effects.ssaoIntensity = 0.0f;
  if (!switches.shadows) sun.castsShadow = false;
  if (!switches.hdr) camera.effects.hdr = false;
}

}  // namespace SceneLook
