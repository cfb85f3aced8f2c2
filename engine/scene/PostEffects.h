#pragma once

namespace eng {

// A camera's image effects, applied after the scene is drawn; an effect of intensity 0 is off.
struct PostEffects {
  bool hdr = false;
  float bloomIntensity = 0.0f;
  float bloomThreshold = 1.0f;
  float bloomBlurRadius = 4.0f;  // full-resolution pixels
  float ssaoIntensity = 0.0f;
  float ssaoRadius = 5.0f;
  float ssaoBias = 0.03f;
  float ssaoDepthThreshold = 0.2f;
  float vignettingIntensity = 0.0f;
  float vignettingPower = 0.0f;
  float saturation = 1.0f;
  float contrast = 0.0f;
};

}  // namespace eng
