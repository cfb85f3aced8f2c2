#pragma once
// How the game dresses its 3D view: the sun light it makes once, the rendering switches of the
// environment, and a world's theme (sky, lighting environment, fog and sun).

#include <memory>

#include "engine/render/RenderSwitches.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "worlds/Theme.h"

namespace SceneLook {

// Directional, casting soft shadows in 3 cascades over 70 units (split factor 0.5, 2048² maps,
// 8 samples of radius 2.5), shadow colour black at alpha 0.55, back faces casting. Colour,
// intensity and direction come with each world's theme.
std::shared_ptr<eng::Light> makeSun();

// Turns off on the camera and the sun what the switches say; the multisampling switch is the
// app's (the samples it asks for).
void applySwitches(const eng::RenderSwitches& switches, eng::Camera& camera, eng::Light& sun);

// The theme's sky gradient as background and lighting environment (at envIntensity), linear fog
// in the horizon colour from fogStart to fogEnd with exponent 1.3, and the sun's colour,
// intensity and Euler angles.
void applyTheme(const Theme& theme, eng::Scene& scene, eng::Node& sun);

}  // namespace SceneLook
