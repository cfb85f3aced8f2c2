#pragma once
// The rendering switches of the environment applied to the game's view.

#include <memory>

#include "engine/render/RenderSwitches.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"

namespace SceneLook {

// The sun: a directional light casting soft shadows in three cascades over 70 units. Its colour,
// intensity and direction come from the world's theme.
std::shared_ptr<eng::Light> sunLight();

// Turns off on the camera and the sun what the switches say; the multisampling switch is the
// app's (the samples it asks for).
void applySwitches(const eng::RenderSwitches& switches, eng::Camera& camera, eng::Light& sun);

}  // namespace SceneLook
