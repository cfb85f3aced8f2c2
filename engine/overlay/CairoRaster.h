#pragma once
#include <cairo.h>

#include <memory>

#include "engine/draw/Image.h"
#include "engine/overlay/OverlayRect.h"

namespace eng {

// A cairo image surface covering a rectangle of points at a pixel density, y down from the
// rectangle's top; handed over as an Image once drawn.
class CairoRaster {
public:
  CairoRaster(const OverlayRect& area, double pixelScale);
  ~CairoRaster();
  CairoRaster(const CairoRaster&) = delete;
  CairoRaster& operator=(const CairoRaster&) = delete;

  // Drawing context in points: y grows downwards from the area's top edge.
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  double pixelScale() const { return pixelScale_; }
  // The pixels, premultiplied RGBA.
  std::shared_ptr<const Image> image() const;
  // The points the pixels cover exactly, from the area's top left corner.
  OverlayRect covered() const { return covered_; }

private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  OverlayRect covered_;
  double pixelScale_;
};

}  // namespace eng
