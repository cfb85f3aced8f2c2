#include "hud/OverlayPoints.h"

#include <algorithm>

#include "engine/overlay/OverlayScene.h"

OverlayPoints OverlayPoints::of(glm::dvec2 drawable) {
  const double s = std::min(drawable.x / 1280.0, drawable.y / 800.0);
  // A window shrunk to nothing keeps one pixel per point rather than dividing by zero.
  OverlayPoints p;
  p.pixels = s > 0.0 ? s : 1.0;
  p.size = drawable / p.pixels;
  return p;
}

void OverlayPoints::apply(eng::OverlayScene& scene) const {
  scene.setPixelScale(pixels);
  scene.setSize(size);
}
