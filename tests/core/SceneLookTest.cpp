/*
 * Applies a default and an all-off set of switches to a camera and a sun that start with HDR,
 * ambient occlusion and shadows on: the default must leave them alone, the other must clear them.
 */
#include <gtest/gtest.h>

#include "core/SceneLook.h"

namespace {

TEST(SceneLook, SwitchesTurnOffOnlyTheirOwnFeature) {
  eng::RenderSwitches all;
  eng::RenderSwitches none;
  none.ambientOcclusion = none.shadows = none.hdr = false;
  for (const auto& [switches, on] : {std::pair{all, true}, std::pair{none, false}}) {
    eng::Camera camera;
    camera.effects.hdr = true;
    camera.effects.ssaoIntensity = 1.0f;
    auto sun = eng::Light::make(eng::LightType::directional);
    sun->castsShadow = true;
    SceneLook::applySwitches(switches, camera, *sun);
    EXPECT_EQ(camera.effects.hdr, on);
    EXPECT_EQ(camera.effects.ssaoIntensity, on ? 1.0f : 0.0f);
    EXPECT_EQ(sun->castsShadow, on);
  }
}

}  // namespace
