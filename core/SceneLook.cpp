#include "core/SceneLook.h"

#include "core/Images.h"
#include "engine/scene/Color.h"

namespace SceneLook {

std::shared_ptr<eng::Light> makeSun() {
    auto sun = eng::Light::make(eng::LightType::directional);
    sun->castsShadow = true;
    sun->shadowCascadeCount = 3;
    sun->maximumShadowDistance = 70.0f;
    sun->shadowCascadeSplittingFactor = 0.5f;
    sun->shadowMapSize = 2048;
    sun->shadowSampleCount = 8;
    sun->shadowRadius = 2.5f;
    sun->shadowColor = {0.0f, 0.0f, 0.0f, 0.55f};
    sun->automaticallyAdjustsShadowProjection = true;
    sun->forcesBackFaceCasters = true;
    return sun;
}

void applySwitches(const eng::RenderSwitches& switches, eng::Camera& camera, eng::Light& sun) {
    if (!switches.ambientOcclusion) camera.screenSpaceAmbientOcclusionIntensity = 0.0f;
    if (!switches.shadows) sun.castsShadow = false;
    if (!switches.hdr) camera.wantsHDR = false;
}

void applyTheme(const Theme& theme, eng::Scene& scene, eng::Node& sun) {
    const auto sky = Images::sky(theme.skyTop, theme.skyHorizon, theme.skyBottom);
    scene.background = sky;
    scene.lightingEnvironment = sky;
    scene.lightingEnvironmentIntensity = static_cast<float>(theme.envIntensity);
    scene.fogStartDistance = theme.fogStart;
    scene.fogEndDistance = theme.fogEnd;
    scene.fogColor = eng::srgb(theme.skyHorizon);
    scene.fogDensityExponent = 1.3f;
    if (sun.light) {
        sun.light->color = glm::vec3(eng::srgb(theme.sunColor));
        sun.light->intensity = static_cast<float>(theme.sunIntensity);
    }
    sun.setEulerAngles(theme.sunAngles);
}

}  // namespace SceneLook
