#pragma once
#include <memory>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/overlay/DrawList.h"
#include "engine/overlay/OverlayNode.h"
#include "engine/overlay/OverlayRect.h"

namespace eng {

// Collects the quads of one overlay frame and orders them back to front.
class OverlayCanvas {
public:
  // Pixels per point of the drawable: rasters are made at this density.
  double pixelScale = 1.0;

  void reset(double scale) {
    pixelScale = scale;
    entries_.clear();
  }
  void setDepth(double z) { depth_ = z; }
  // Shows the image stretched over a rectangle of the node's own points.
  void add(std::shared_ptr<const Image> image, const OverlayRect& rect, const OverlayPlacement& at);
  // Writes the quads into the list by depth, tree order among equal depths.
  void finish(OverlayDrawList& out);

private:
  struct Entry {
    double depth;
    std::size_t order;
    OverlayQuad quad;
  };
  std::vector<Entry> entries_;
  double depth_ = 0.0;
};

}  // namespace eng
