#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/draw/Image.h"
#include "engine/draw/Path2D.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace eng {

// A colour stop: location in [0, 1], sRGB colour with straight (not premultiplied) alpha.
struct GradientStop {
  double location;
  glm::dvec4 color;
};

// A cairo drawing surface of the size of an image; coordinates are pixels from the top left,
// y down. Starts transparent.
class Canvas {
public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool ok() const { return cr_ != nullptr; }

  // Fills the whole canvas with a gradient between two points; no extension past the ends.
  void fillLinearGradient(glm::dvec2 from, glm::dvec2 to, const std::vector<GradientStop>& stops);
  // A radial gradient between two circles about one centre; nothing drawn outside the outer.
  void fillRadialGradient(glm::dvec2 centre, double innerRadius, double outerRadius,
                          const std::vector<GradientStop>& stops);
  // Fills a path by its fill rule in a colour; the path's coordinates are taken as canvas pixels.
  void fillPath(const Path2D& path, glm::dvec4 color);

  cairo_t* cairo() { return cr_; }
  // The drawing as a premultiplied RGBA image.
  Image image();

private:
  int width_;
  int height_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Converts cairo's native-endian premultiplied ARGB32 rows to RGBA bytes.
Image imageFromCairo(cairo_surface_t* surface);

}  // namespace eng
