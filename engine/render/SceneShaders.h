#pragma once

namespace eng {

// GLSL of the 3D passes (compiled with "#version 330 core" and the pass's defines in front).
extern const char* const sceneVertex;
// Forward physically based shading, fog; the clay hook with CLAY defined, the see-through cut with
// SEE_THROUGH.
extern const char* const sceneFragment;
extern const char* const shadowVertex;
extern const char* const shadowFragment;

// The most spot and omni lights that shade one frame; further ones are left out.
constexpr int maxLocalLights = 8;
constexpr int maxShadowCascades = 4;

}  // namespace eng
