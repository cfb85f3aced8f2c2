/*
 * Sets up a cairo surface whose context takes points: a point p lands at pixel (p - the area's
 * minimum corner) · s.
 */
#include "engine/overlay/CairoRaster.h"

#include "engine/draw/Canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {

CairoRaster::CairoRaster(const OverlayRect& area, double pixelScale)
    : pixelScale_(pixelScale > 0.0 ? pixelScale : 1.0) {
  const double s = pixelScale_;
  const int w = std::max(1, static_cast<int>(std::ceil(area.width() * s)));
  const int h = std::max(1, static_cast<int>(std::ceil(area.height() * s)));
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr_ = cairo_create(surface_);
  cairo_scale(cr_, s, s);
  cairo_translate(cr_, -area.minX(), -area.minY());
  // Pixel counts are rounded up, so this can exceed the area: 10.2 points at scale 2 make 21
  // pixels, which cover 10.5.
  covered_ = {area.origin, {static_cast<double>(w) / s, static_cast<double>(h) / s}, false};
}

CairoRaster::~CairoRaster() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::shared_ptr<const Image> CairoRaster::image() const { return std::make_shared<Image>(imageFromCairo(surface_)); }

}  // namespace eng
