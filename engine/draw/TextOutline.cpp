/*
 * Lays text out with pango on a throwaway 1×1 cairo surface, takes the glyph outlines as a cairo
 * path and replays that path into a Path2D. The surface is there to get a context; nothing is
 * painted on it. Hinting is switched off before the path is taken, and its points are scaled from
 * kLayoutSize to the font's size and flipped to y up.
 */
#include "engine/draw/TextOutline.h"

#include <cairo.h>
#include <pango/pangocairo.h>

namespace eng {

namespace {

// Glyphs are laid out this large and scaled down, so hinting and rounding of small sizes never
// reach the outlines.
constexpr double kLayoutSize = 256.0;

}  // namespace

Path2D textOutline(const std::string& text, const FontSpec& font) {
  Path2D out;
  if (text.empty() || font.size <= 0.0) return out;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);

  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  // The layout was made before its context's font options changed, so it has to be told.
  pango_layout_context_changed(layout);

  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, font.family.c_str());
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(font.weight));
  pango_font_description_set_absolute_size(desc, kLayoutSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));

  const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
  cairo_move_to(cr, 0.0, 0.0);
  pango_cairo_layout_path(cr, layout);
  cairo_path_t* path = cairo_copy_path(cr);

  // Layout space is y down from the top of the first line; ours is y up from its baseline.
  const double k = font.size / kLayoutSize;
  // At size 12, k = 12 / 256, so a point 64 units above the baseline lands at y = 3.
  auto map = [&](const cairo_path_data_t& p) { return glm::dvec2(p.point.x * k, (baseline - p.point.y) * k); };
  if (path && path->status == CAIRO_STATUS_SUCCESS) {
    // header.length counts the header and its points, 2 for a line and 4 for a curve, so the step
    // lands on the next header.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
      const cairo_path_data_t* d = &path->data[i];
      switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO: out.moveTo(map(d[1])); break;
        case CAIRO_PATH_LINE_TO: out.lineTo(map(d[1])); break;
        case CAIRO_PATH_CURVE_TO: out.cubicTo(map(d[1]), map(d[2]), map(d[3])); break;
        case CAIRO_PATH_CLOSE_PATH: out.close(); break;
      }
    }
  }
  if (path) cairo_path_destroy(path);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace eng
