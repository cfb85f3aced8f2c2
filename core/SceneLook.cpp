#include "core/SceneLook.h"

namespace SceneLook {

void applySwitches(const eng::RenderSwitches& switches, eng::Camera& camera, eng::Light& sun) {
    if (!switches.ambientOcclusion) camera.screenSpaceAmbientOcclusionIntensity = 0.0f;
    if (!switches.shadows) sun.castsShadow = false;
    if (!switches.hdr) camera.wantsHDR = false;
}

}  // namespace SceneLook
