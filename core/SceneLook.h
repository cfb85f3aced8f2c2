#pragma once
// The rendering switches of the environment applied to the game's view.

#include "engine/render/RenderSwitches.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"

namespace SceneLook {

// Turns off on the camera and the sun what the switches say; the multisampling switch is the
// app's (the samples it asks for).
void applySwitches(const eng::RenderSwitches& switches, eng::Camera& camera, eng::Light& sun);

}  // namespace SceneLook
