#pragma once
// The overlay's points: one point is s = min(W / 1280, H / 800) drawable pixels, so every window
// shows the 1280 x 800 layout scaled, and wider or taller ones get more points that way.

#include <glm/vec2.hpp>

namespace eng {
class OverlayScene;
}

struct OverlayPoints {
  double pixels = 1.0;   // drawable pixels per point
  glm::dvec2 size{0.0};  // the view in points

  static OverlayPoints of(glm::dvec2 drawable);
  // Sizes the scene and sets the density its texts are rastered at.
  void apply(eng::OverlayScene& scene) const;
};
