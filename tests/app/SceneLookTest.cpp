/*
 * Checks how the game's look reaches the engine: makeSun builds the light, applySwitches turns
 * features off, and applyTheme writes a theme's colours and distances to the scene and the sun's
 * node.
 */
#include <gtest/gtest.h>

#include "core/SceneLook.h"
#include "engine/scene/Color.h"

namespace {

// The values are compared exactly, so a change to the shadow settings in makeSun must be made here
// too.
TEST(SceneLook, TheSunCastsTheGamesSoftShadows) {
    const auto sun = SceneLook::makeSun();
    EXPECT_EQ(sun->type, eng::LightType::directional);
    EXPECT_TRUE(sun->castsShadow);
    EXPECT_EQ(sun->shadowCascadeCount, 3);
    EXPECT_EQ(sun->maximumShadowDistance, 70.0f);
    EXPECT_EQ(sun->shadowCascadeSplittingFactor, 0.5f);
    EXPECT_EQ(sun->shadowMapSize, 2048);
    EXPECT_EQ(sun->shadowSampleCount, 8);
    EXPECT_EQ(sun->shadowRadius, 2.5f);
    EXPECT_EQ(sun->shadowColor, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
    EXPECT_TRUE(sun->forcesBackFaceCasters);
}

TEST(SceneLook, SwitchesTurnOffOnlyTheirOwnFeature) {
    eng::RenderSwitches all;
    eng::RenderSwitches none;
    none.ambientOcclusion = none.shadows = none.hdr = false;
    for (const auto& [switches, on] : {std::pair{all, true}, std::pair{none, false}}) {
        eng::Camera camera;
        // Both camera features start on, as the sun's shadows do, so an off value can only come
        // from the switches, and the other case shows that they otherwise leave things alone.
        camera.wantsHDR = true;
        camera.screenSpaceAmbientOcclusionIntensity = 1.0f;
        auto sun = SceneLook::makeSun();
        SceneLook::applySwitches(switches, camera, *sun);
        EXPECT_EQ(camera.wantsHDR, on);
        EXPECT_EQ(camera.screenSpaceAmbientOcclusionIntensity, on ? 1.0f : 0.0f);
        EXPECT_EQ(sun->castsShadow, on);
    }
}

TEST(SceneLook, SkyLightAndFogShareTheThemesHorizon) {
    Theme theme;
    theme.skyTop = 0x112233;
    theme.skyHorizon = 0xFFF1DA;
    theme.skyBottom = 0x445566;
    theme.fogStart = 50.0f;
    theme.fogEnd = 200.0f;
    theme.sunColor = 0xFFE2B0;
    theme.sunIntensity = 1700.0;
    theme.sunAngles = {-0.95f, 0.7f, 0.0f};
    theme.envIntensity = 1.2;
    eng::Scene scene;
    auto sun = eng::Node::make();
    // The light is attached before the theme is applied: colour and intensity go to the light, the
    // angles to its node.
    sun->light = SceneLook::makeSun();
    SceneLook::applyTheme(theme, scene, *sun);
    ASSERT_TRUE(scene.background);
    EXPECT_EQ(scene.background, scene.lightingEnvironment);
    EXPECT_EQ(scene.background->width, 512);
    EXPECT_EQ(scene.background->height, 256);
    // Row 128 of 256 is half way down the sky, where the horizon's colour must appear unblended.
    // Its three channels differ, so a swapped order would show.
    const std::uint8_t* middle = scene.background->pixel(256, 128);
    EXPECT_EQ(glm::vec3(middle[0], middle[1], middle[2]), glm::vec3(0xFF, 0xF1, 0xDA));
    EXPECT_EQ(scene.lightingEnvironmentIntensity, 1.2f);
    EXPECT_EQ(scene.fogColor, eng::srgb(0xFFF1DA));
    EXPECT_EQ(scene.fogStartDistance, 50.0f);
    EXPECT_EQ(scene.fogEndDistance, 200.0f);
    EXPECT_EQ(scene.fogDensityExponent, 1.3f);
    EXPECT_EQ(sun->light->color, glm::vec3(eng::srgb(0xFFE2B0)));
    EXPECT_EQ(sun->light->intensity, 1700.0f);
    EXPECT_EQ(sun->eulerAngles(), theme.sunAngles);
}

}  // namespace
