#pragma once
// The overlay scene of the HUD: it reports a change of size to whoever listens.

#include <functional>

#include "engine/overlay/OverlayScene.h"

class HUDScene : public eng::OverlayScene {
public:
  explicit HUDScene(glm::dvec2 size) : eng::OverlayScene(size) {}

  std::function<void()> onResize;

protected:
  void didChangeSize(glm::dvec2) override {
    if (onResize) onResize();
  }
};
