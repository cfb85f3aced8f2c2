/*
 * Draws the statistics text as a cached white raster over a translucent dark band, appending both
 * as quads to the caller's list on each call.
 */
#include "engine/render/StatsOverlay.h"

#include "engine/draw/TextRaster.h"

namespace eng {
namespace {

// One dark pixel, stretched behind the line so it reads over any scene.
std::shared_ptr<const Image> band() {
  static const std::shared_ptr<const Image> image = [] {
    auto i = std::make_shared<Image>(1, 1);
    i->rgba = {0, 0, 0, 150};
    return i;
  }();
  return image;
}

OverlayQuad quad(std::shared_ptr<const Image> image, double x, double y, double w, double h) {
  OverlayQuad q;
  q.image = std::move(image);
  // Column-major: the unit square's corner (1, 1) lands on (x + w, y + h).
  q.transform = glm::dmat3(w, 0.0, 0.0, 0.0, h, 0.0, x, y, 1.0);
  return q;
}

}  // namespace

void StatsOverlay::add(const FrameStats& stats, OverlayDrawList& list, double pixelsPerPoint) {
  const auto now = std::chrono::steady_clock::now();
  // A new scale redraws at once, because the old raster's pixels would no longer match its size in
  // points.
  if (!image || now - drawn > std::chrono::milliseconds(500) || imageScale != pixelsPerPoint) {
    image = std::make_shared<Image>(
        rasterText(stats.text(), FontSpec{"Monospace", 400, 12.0}, {1.0, 1.0, 1.0, 1.0}, pixelsPerPoint, 4).image);
    imageScale = pixelsPerPoint;
    drawn = now;
  }
  constexpr double margin = 8.0;
  const double w = image->width / pixelsPerPoint, h = image->height / pixelsPerPoint;
  // y grows upwards: with a list height of 600 and h = 20 the quad spans 572 to 592, 8 points
  // below the top.
  const double y = list.height - margin - h;
  list.quads.push_back(quad(band(), margin, y, w, h));
  list.quads.push_back(quad(image, margin, y, w, h));
}

}  // namespace eng
