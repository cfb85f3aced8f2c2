/*
 * Lays out styled runs with pango and rasterises them through cairo. The constructor joins the
 * runs into one text, gives each its size as an attribute and measures the result; raster() then
 * walks the laid-out glyph runs and finds each one's style again by its byte offset in runStarts_.
 * Plain runs and picture glyphs are painted directly, while outlined runs go through drawOutlined,
 * which works on a coverage mask and writes into the target's pixels. Layout is in points, and the
 * pixel scale enters only when drawing.
 */
#include "engine/overlay/TextLayout.h"

#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/overlay/CairoRaster.h"
#include "engine/overlay/Outline.h"

namespace eng {

namespace {

constexpr const char* kFace = "Quicksand Bold";

// One context per thread: layouts in points, unhinted so that sizes scale without jumps.
PangoContext* textContext() {
  // The context is built on a thread's first use and then shared by the layouts made on that
  // thread. With metrics hinting off, advances are not rounded to whole pixels.
  thread_local PangoContext* context = [] {
    PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(c, o);
    cairo_font_options_destroy(o);
    pango_cairo_context_set_resolution(c, 72.0);
    return c;
  }();
  return context;
}

// A run pango found no font for has no glyphs to draw; the first such run of the process says so.
void reportNoFont() {
  static std::atomic<bool> reported{false};
  // exchange returns the previous value, so just one caller prints even when several threads
  // arrive together.
  if (!reported.exchange(true)) {
    std::printf("texto: no encontré ninguna fuente; los textos no se van a ver\n");
    std::fflush(stdout);
  }
}

double units(int v) { return static_cast<double>(v) / PANGO_SCALE; }

OverlayRect rectOf(const PangoRectangle& r) {
  return {{units(r.x), units(r.y)}, {units(r.width), units(r.height)}, false};
}

void setSource(cairo_t* cr, const OverlayColor& c) { cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha); }

double outlineWidth(const TextRun& r) { return std::abs(r.stroke) / 100.0 * r.size; }

// Colour emoji are pictures: cairo would outline their pixels, so they get no stroke.
bool pictureFont(PangoFont* font) {
  // The test is on the whole face, not the glyph, so any run set in a face with colour tables
  // counts as a picture.
  hb_face_t* face = hb_font_get_face(pango_font_get_hb_font(font));
  return hb_ot_color_has_png(face) || hb_ot_color_has_layers(face);
}

// Draws a run filled and outlined (negative stroke) or only outlined (positive): the glyphs'
// coverage is grown and shrunk by half the outline's width, and the ring between is the ink.
void drawOutlined(CairoRaster& canvas, const OverlayRect& area, const char* text, PangoLayoutRun* run, glm::dvec2 pen,
                  const PangoRectangle& ink, const TextRun& style) {
  const double s = canvas.pixelScale();
  // From here on lengths are in pixels: a 2 point line at scale 2 gives a half width of 2 pixels.
  const double half = outlineWidth(style) * 0.5 * s;
  cairo_surface_t* target = canvas.surface();
  const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
  // Room for the grown outline, plus 2 pixels for soft edges and rounding; without it the halo
  // would be cut at the mask's border.
  const double margin = half + 2.0;
  // In doubles, and clamped to the target before they become ints: the extents of a long text
  // come near the end of an int, and their sums and pixels pass it.
  const auto within = [](double pixel, int end) {
    return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(end)));
  };
  const double left = (units(ink.x) - area.minX()) * s, top = (units(ink.y) - area.minY()) * s;
  const double right = left + units(ink.width) * s, bottom = top + units(ink.height) * s;
  const int x0 = within(std::floor(left - margin), tw), x1 = within(std::ceil(right + margin), tw);
  const int y0 = within(std::floor(top - margin), th), y1 = within(std::ceil(bottom + margin), th);
  const int w = x1 - x0, h = y1 - y0;
  // A surface cairo could not make (too large) has no pixels: draw nothing rather than crash.
  if (w <= 0 || h <= 0 || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) return;

  cairo_surface_t* maskSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* m = cairo_create(maskSurface);
  cairo_scale(m, s, s);
  // Puts the mask's pixel (0,0) on the target's pixel (x0, y0), so the two grids coincide and rows
  // can later be combined without resampling.
  cairo_translate(m, -(area.minX() + x0 / s), -(area.minY() + y0 / s));
  cairo_move_to(m, pen.x, pen.y);
  pango_cairo_show_glyph_item(m, text, run);
  cairo_destroy(m);
  cairo_surface_flush(maskSurface);
  // A failed surface has no data to read, so this test must come before the copy below.
  if (cairo_surface_status(maskSurface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(maskSurface);
    return;
  }
  std::vector<std::uint8_t> glyphs(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Cairo may pad each row, so the stride can exceed w; the copy packs the rows tightly, as the
  // row offsets below expect.
  const int maskStride = cairo_image_surface_get_stride(maskSurface);
  const unsigned char* maskData = cairo_image_surface_get_data(maskSurface);
  for (int y = 0; y < h; ++y)
    std::copy_n(maskData + static_cast<std::ptrdiff_t>(y) * maskStride, w,
                glyphs.begin() + static_cast<std::ptrdiff_t>(y) * w);
  cairo_surface_destroy(maskSurface);

  // The initialisers run left to right, so outer is copied before inner takes the buffer over.
  std::vector<std::uint8_t> outer = glyphs, inner = std::move(glyphs);
  grow(outer, w, h, half);
  shrink(inner, w, h, half);
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  OutlineInk paint{};
  // With a positive stroke the fill gets no alpha, which leaves only the ring.
  paint.fillAlpha = style.stroke < 0.0 ? byte(style.fill.alpha) : 0;
  paint.fillR = byte(style.fill.red());
  paint.fillG = byte(style.fill.green());
  paint.fillB = byte(style.fill.blue());
  paint.lineAlpha = byte(style.strokeColor.alpha);
  paint.lineR = byte(style.strokeColor.red());
  paint.lineG = byte(style.strokeColor.green());
  paint.lineB = byte(style.strokeColor.blue());

  // Cairo must finish pending drawing before its pixels are touched directly, and must be told
  // afterwards by mark_dirty that they changed.
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  for (int y = 0; y < h; ++y) {
    auto* px = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y + y0) * stride) + x0;
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    paintOutline(px, outer.data() + row, inner.data() + row, w, paint);
  }
  cairo_surface_mark_dirty(target);
}

}  // namespace

// Keeps pango's types out of the header and owns one reference to the layout, released with the
// object.
struct TextLayout::Pango {
  PangoLayout* layout = nullptr;
  ~Pango() {
    if (layout) g_object_unref(layout);
  }
};

TextLayout::TextLayout(const StyledText& text, double maxWidth) : pango_(std::make_unique<Pango>()), text_(text) {
  std::string joined;
  PangoAttrList* attrs = pango_attr_list_new();
  double outset = 1.0;
  for (std::size_t i = 0; i < text_.runs.size(); ++i) {
    const TextRun& r = text_.runs[i];
    // Offsets are in bytes, as pango counts them, and ascend, which the binary search in raster()
    // needs. An empty run shares its offset with the run after it.
    runStarts_.push_back(joined.size());
    const auto start = static_cast<guint>(joined.size());
    joined += r.text;
    const auto end = static_cast<guint>(joined.size());
    PangoAttribute* size = pango_attr_size_new_absolute(static_cast<int>(std::lround(r.size * PANGO_SCALE)));
    size->start_index = start;
    size->end_index = end;
    pango_attr_list_insert(attrs, size);
    // A mark per run keeps neighbouring runs of one font in separate glyph runs.
    PangoAttribute* mark = pango_attr_foreground_new(static_cast<guint16>(i), 0, 0);
    mark->start_index = start;
    mark->end_index = end;
    pango_attr_list_insert(attrs, mark);
    // The widest outline decides: half its width lies outside the glyphs, and one more point is
    // left for soft edges. A 2 point line gives 2 points.
    outset = std::max(outset, outlineWidth(r) * 0.5 + 1.0);
  }

  PangoLayout* layout = pango_layout_new(textContext());
  pango_->layout = layout;
  PangoFontDescription* font = pango_font_description_from_string(kFace);
  // The runs' own sizes come from the attributes. This one gives an empty text its line height and
  // baseline.
  const double firstSize = text_.runs.empty() ? 17.0 : text_.runs.front().size;
  pango_font_description_set_absolute_size(font, firstSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, joined.c_str(), static_cast<int>(joined.size()));
  pango_layout_set_attributes(layout, attrs);
  // The layout holds its own reference to the list, so ours can go.
  pango_attr_list_unref(attrs);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  if (maxWidth > 0.0) {
    // Limited while still a double, because converting a value beyond INT_MAX to int is undefined.
    pango_layout_set_width(layout, static_cast<int>(std::min(maxWidth * PANGO_SCALE, static_cast<double>(INT_MAX))));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }

  // Text without ink, such as spaces alone, falls back to the logical block, so the coverage still
  // has an area.
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  logical_ = rectOf(logical);
  // Only the ink is drawn: the block's line spacing would be empty pixels.
  coverage_ = (ink.width > 0 && ink.height > 0 ? rectOf(ink) : logical_).outset(outset, outset);
  baseline_ = units(pango_layout_get_baseline(layout)) - logical_.minY();
}

// Defined here because unique_ptr can only delete Pango where the type is complete.
TextLayout::~TextLayout() = default;

std::shared_ptr<const Image> TextLayout::raster(double pixelScale) const {
  CairoRaster canvas(coverage_, pixelScale);
  cairo_t* cr = canvas.cr();
  PangoLayoutIter* it = pango_layout_get_iter(pango_->layout);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    // A null run marks the end of a line. continue jumps to the loop's condition, which still
    // advances the iterator.
    if (!run) continue;
    if (!run->item->analysis.font) {
      reportNoFont();
      continue;
    }
    const auto offset = static_cast<std::size_t>(run->item->offset);
    // The style is that of the last run starting at or before the offset. With starts 0, 2, 2 and
    // offset 2 the search ends at 3 and picks index 2, passing over the empty run 1.
    const auto at = std::upper_bound(runStarts_.begin(), runStarts_.end(), offset);
    const TextRun& style =
        text_.runs[static_cast<std::size_t>(std::max<std::ptrdiff_t>(at - runStarts_.begin() - 1, 0))];
    PangoRectangle ink, extent;
    pango_layout_iter_get_run_extents(it, &ink, &extent);
    // Glyphs are placed from the left of their advance box on the baseline, not from the ink's
    // corner.
    const glm::dvec2 pen(units(extent.x), units(pango_layout_iter_get_baseline(it)));
    if (style.stroke == 0.0 || pictureFont(run->item->analysis.font)) {
      setSource(cr, style.fill);
      cairo_move_to(cr, pen.x, pen.y);
      pango_cairo_show_glyph_item(cr, pango_layout_get_text(pango_->layout), run);
    } else {
      drawOutlined(canvas, coverage_, pango_layout_get_text(pango_->layout), run, pen, ink, style);
    }
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  return canvas.image();
}

}  // namespace eng
