#pragma once
#include <memory>

namespace eng {

// Lens and image settings of a camera attached to a node; it looks along the node's -z axis.
struct Camera {
    float fieldOfView = 60.0f;  // vertical, degrees
    float zNear = 1.0f;
    float zFar = 100.0f;

    bool wantsHDR = false;
    bool wantsExposureAdaptation = true;
    float bloomIntensity = 0.0f;
    float bloomThreshold = 1.0f;
    float bloomBlurRadius = 4.0f;

    float screenSpaceAmbientOcclusionIntensity = 0.0f;
    float screenSpaceAmbientOcclusionRadius = 5.0f;
    float screenSpaceAmbientOcclusionBias = 0.03f;
    float screenSpaceAmbientOcclusionDepthThreshold = 0.2f;

    float vignettingIntensity = 0.0f;
    float vignettingPower = 0.0f;

    float saturation = 1.0f;
    float contrast = 0.0f;

    static std::shared_ptr<Camera> make() { return std::make_shared<Camera>(); }
};

}  // namespace eng
