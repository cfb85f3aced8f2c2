/*
 * Measures text and draws it into an image, in both cases from a layout that makeLayout builds.
 * rasterText builds it twice from the same inputs: once on a 1×1 probe to find the size and
 * baseline, then on a canvas of that size plus padding. measureText stops after measuring, at
 * scale 1 so that the result is in points.
 */
#include "engine/draw/TextRaster.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>

#include "engine/draw/Canvas.h"

namespace eng {

namespace {

// The scale goes into the font size, not the context, so extents read from the layout already
// include it. The caller owns the layout and releases it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const FontSpec& font, double scale) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, font.family.c_str());
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(font.weight));
  pango_font_description_set_absolute_size(desc, font.size * scale * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return layout;
}

glm::dvec2 layoutSize(PangoLayout* layout) {
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  // The logical box follows line height and advances, so the height does not jump with the letters
  // used, as the ink box would.
  return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

}  // namespace

glm::dvec2 measureText(const std::string& text, const FontSpec& font) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = makeLayout(cr, text, font, 1.0);
  const glm::dvec2 size = layoutSize(layout);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return size;
}

TextRaster rasterText(const std::string& text, const FontSpec& font, glm::dvec4 color, double pixelsPerPoint,
                      int padding) {
  TextRaster out;
  padding = std::max(padding, 0);
  // Measure first, then draw on a canvas of the laid-out size.
  cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* pcr = cairo_create(probe);
  PangoLayout* measuring = makeLayout(pcr, text, font, pixelsPerPoint);
  out.size = layoutSize(measuring);
  // Padding counts here but not in out.size, which stays the size of the text alone.
  out.baseline = static_cast<double>(pango_layout_get_baseline(measuring)) / PANGO_SCALE + padding;
  g_object_unref(measuring);
  cairo_destroy(pcr);
  cairo_surface_destroy(probe);

  // A width of 40.3 with padding 1 gives 41 + 2 = 43 pixels.
  const int w = static_cast<int>(std::ceil(out.size.x)) + 2 * padding;
  const int h = static_cast<int>(std::ceil(out.size.y)) + 2 * padding;
  Canvas canvas(std::max(w, 1), std::max(h, 1));
  if (canvas.ok() && !text.empty()) {
    cairo_t* cr = canvas.cairo();
    PangoLayout* layout = makeLayout(cr, text, font, pixelsPerPoint);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_move_to(cr, padding, padding);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
  }
  out.image = canvas.image();
  return out;
}

}  // namespace eng
