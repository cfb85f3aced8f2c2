/*
 * Draws gradients and filled paths with cairo onto an in-memory ARGB32 surface, and copies the
 * result out as RGBA bytes. The constructor makes the surface and then a context on it; if either
 * fails, the context stays null and the fill methods do nothing. image() hands the surface to
 * imageFromCairo, which reads its pixels directly.
 */
#include "engine/draw/Canvas.h"

#include <cairo.h>
#include <cstring>

namespace eng {

namespace {

void addStops(cairo_pattern_t* p, const std::vector<GradientStop>& stops) {
  for (const auto& s : stops)
    cairo_pattern_add_color_stop_rgba(p, s.location, s.color.r, s.color.g, s.color.b, s.color.a);
}

// Replaces the context's current path, so nothing left from earlier drawing is filled along with
// it. A cubic's first two points are its controls and the third is its end.
void setPath(cairo_t* cr, const Path2D& path) {
  cairo_new_path(cr);
  for (const auto& e : path.elements()) {
    switch (e.verb) {
      case Path2D::Verb::move: cairo_move_to(cr, e.points[0].x, e.points[0].y); break;
      case Path2D::Verb::line: cairo_line_to(cr, e.points[0].x, e.points[0].y); break;
      case Path2D::Verb::cubic:
        cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y);
        break;
      case Path2D::Verb::close: cairo_close_path(cr); break;
    }
  }
}

}  // namespace

// Negative sizes become 0, so width() and height() agree with the surface that is asked for.
Canvas::Canvas(int width, int height) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
  cr_ = cairo_create(surface_);
  // cairo reports failure through a context in an error state, not a null one. It is destroyed and
  // set to null so that ok() and the fill methods need to test only the pointer.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr_);
    cr_ = nullptr;
  }
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

void Canvas::fillLinearGradient(glm::dvec2 from, glm::dvec2 to, const std::vector<GradientStop>& stops) {
  if (!cr_) return;
  cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  addStops(p, stops);
  // Beyond the end points the pattern is transparent, so painting the whole canvas leaves those
  // parts as they were.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
  cairo_set_source(cr_, p);
  cairo_paint(cr_);
  // The context keeps its own reference to its source, so this only gives up ours.
  cairo_pattern_destroy(p);
}

void Canvas::fillRadialGradient(glm::dvec2 c, double r0, double r1, const std::vector<GradientStop>& stops) {
  if (!cr_) return;
  // Both circles share one centre, with `r0` the inner radius. Without extension the disc inside
  // it is left unpainted as well.
  cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, r0, c.x, c.y, r1);
  addStops(p, stops);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
  cairo_set_source(cr_, p);
  cairo_paint(cr_);
  cairo_pattern_destroy(p);
}

void Canvas::fillPath(const Path2D& path, glm::dvec4 color) {
  if (!cr_) return;
  setPath(cr_, path);
  cairo_set_fill_rule(cr_,
                      path.fillRule == Path2D::FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
  cairo_fill(cr_);
}

Image Canvas::image() {
  if (!surface_) return Image(width_, height_);
  return imageFromCairo(surface_);
}

Image imageFromCairo(cairo_surface_t* surface) {
  // Finishes any pending drawing before the pixels are read behind cairo's back.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Image img(w, h);
  if (!data) return img;
  for (int y = 0; y < h; ++y) {
    // Rows are found by cairo's stride, which need not equal the width times four.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      // Reading whole 32-bit values and shifting works in either byte order: 0x80402010 gives red
      // 0x40, green 0x20, blue 0x10 and alpha 0x80. The colours stay premultiplied.
      const std::uint32_t px = row[x];
      std::uint8_t* out = img.pixel(x, y);
      out[0] = static_cast<std::uint8_t>((px >> 16) & 0xFFu);
      out[1] = static_cast<std::uint8_t>((px >> 8) & 0xFFu);
      out[2] = static_cast<std::uint8_t>(px & 0xFFu);
      out[3] = static_cast<std::uint8_t>(px >> 24);
    }
  }
  return img;
}

}  // namespace eng
