#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/draw/Image.h"
#include "engine/overlay/DrawList.h"
#include "engine/render/FrameStats.h"

namespace eng {

// The statistics line in the view's top left corner. The text is laid out again only twice a
// second, so reading it does not cost a raster every frame.
class StatsOverlay {
public:
  // Appends the line's quads to a list whose size (points) is already set; the text is drawn
  // at the display's pixels per point, so it stays sharp on dense screens.
  void add(const FrameStats& stats, OverlayDrawList& list, double pixelsPerPoint);

private:
  std::shared_ptr<const Image> image;
  double imageScale = 1.0;
  std::chrono::steady_clock::time_point drawn;
};

}  // namespace eng
