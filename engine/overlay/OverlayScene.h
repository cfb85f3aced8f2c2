#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/overlay/DrawList.h"
#include "engine/overlay/OverlayCanvas.h"
#include "engine/overlay/OverlayNode.h"

namespace eng {

// The root of the overlay: it fills the view, in points with the origin at the lower left like
// the clicks. The window loop sets its size and pixel density between frames, advances its
// actions by the frame time and takes its draw list; all of it on the loop's thread.
class OverlayScene : public OverlayNode {
public:
  static std::shared_ptr<OverlayScene> make(glm::dvec2 size) { return std::make_shared<OverlayScene>(size); }
  explicit OverlayScene(glm::dvec2 size) : size_(size) {}

  glm::dvec2 size() const { return size_; }
  // A new size is reported to didChangeSize; the same size is not.
  void setSize(glm::dvec2 size);
  double pixelScale() const { return pixelScale_; }
  // Drawable pixels per point (2 on a HiDPI screen); every raster is remade at a new density.
  void setPixelScale(double scale) { pixelScale_ = scale > 0.0 ? scale : 1.0; }

  void update(double dt) { advanceActions(dt); }
  // The frame's quads, back to front; only nodes whose content changed are rasterised again.
  const OverlayDrawList& drawList();

protected:
  virtual void didChangeSize(glm::dvec2 /*oldSize*/) {}

private:
  glm::dvec2 size_;
  double pixelScale_ = 1.0;
  OverlayCanvas canvas_;
  OverlayDrawList list_;
};

}  // namespace eng
