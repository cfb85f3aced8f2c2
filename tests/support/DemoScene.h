#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/draw/Image.h"
#include "engine/render/RenderSwitches.h"
#include "engine/scene/Scene.h"
#include "worlds/Theme.h"

// A clay island under the sun: boxes, spheres, a star, text, a floating platform whose shadow
// falls on open ground, a glowing ball and a box far out in the fog. Lit, fogged and
// post-processed with the game's camera and sun under the hub's theme, with the rendering
// switches applied.
struct DemoScene {
  Theme theme;  // the hub's
  std::shared_ptr<eng::Scene> scene;
  std::shared_ptr<eng::Node> camera;
  std::shared_ptr<eng::Node> sun;

  // Points the checks look at, in world space.
  glm::vec3 shadowed{0.0f};  // island ground inside the pillar's shadow
  glm::vec3 lit{0.0f};       // island ground of the same material in the sun
  glm::vec3 farBox{0.0f};    // front face of the red box in the fog
  glm::vec3 nearBox{0.0f};   // front face of the red box near the camera
  glm::vec3 glow{0.0f};      // centre of the glowing ball
  float glowRadius = 0.0f;
  glm::vec3 clayFace{0.0f};            // centre of a large, evenly lit clay face
  glm::vec3 contact{0.0f};             // a box's face just above the ground (ambient occlusion)
  glm::vec3 slab{-6.5f, 5.6f, -2.0f};  // centre of a black card seen against the sky

  // The clay switch is the clay materials' own (Clay::useSurfaceHook).
  static DemoScene build(const eng::RenderSwitches& switches);

  // Pixel position (origin top left) of a world point in a frame of that size.
  glm::vec2 project(glm::vec3 world, int width, int height) const;
};

// The demo with the given switches (each off when false), as the PNG would show it.
eng::Image renderDemo(const eng::RenderSwitches& switches, int width, int height, DemoScene* demo = nullptr);
