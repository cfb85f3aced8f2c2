#include "engine/overlay/TextLayout.h"

#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "engine/overlay/CairoRaster.h"

namespace eng {

namespace {

constexpr const char* kFace = "Quicksand Bold";

// One context per thread: layouts in points, unhinted so that sizes scale without jumps.
PangoContext* textContext() {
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

double units(int v) { return static_cast<double>(v) / PANGO_SCALE; }

OverlayRect rectOf(const PangoRectangle& r) {
    return {{units(r.x), units(r.y)}, {units(r.width), units(r.height)}, false};
}

void setSource(cairo_t* cr, const OverlayColor& c) { cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha); }

double outlineWidth(const TextRun& r) { return std::abs(r.stroke) / 100.0 * r.size; }

// Colour emoji are pictures: cairo would outline their pixels, so they get no stroke.
bool pictureFont(PangoFont* font) {
    hb_face_t* face = hb_font_get_face(pango_font_get_hb_font(font));
    return hb_ot_color_has_png(face) || hb_ot_color_has_layers(face);
}

}  // namespace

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
        outset = std::max(outset, outlineWidth(r) * 0.5 + 1.0);
    }

    PangoLayout* layout = pango_layout_new(textContext());
    pango_->layout = layout;
    PangoFontDescription* font = pango_font_description_from_string(kFace);
    const double firstSize = text_.runs.empty() ? 17.0 : text_.runs.front().size;
    pango_font_description_set_absolute_size(font, firstSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, joined.c_str(), static_cast<int>(joined.size()));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    if (maxWidth > 0.0) {
        pango_layout_set_width(layout, static_cast<int>(maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }

    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    logical_ = rectOf(logical);
    coverage_ = logical_.united(ink.width > 0 && ink.height > 0 ? rectOf(ink) : OverlayRect::none()).outset(outset, outset);
    baseline_ = units(pango_layout_get_baseline(layout)) - logical_.minY();
}

TextLayout::~TextLayout() = default;

std::shared_ptr<const Image> TextLayout::raster(double pixelScale) const {
    CairoRaster canvas(coverage_, pixelScale);
    cairo_t* cr = canvas.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    PangoLayoutIter* it = pango_layout_get_iter(pango_->layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (!run) continue;
        const auto offset = static_cast<std::size_t>(run->item->offset);
        const auto at = std::upper_bound(runStarts_.begin(), runStarts_.end(), offset);
        const TextRun& style = text_.runs[static_cast<std::size_t>(std::max<std::ptrdiff_t>(at - runStarts_.begin() - 1, 0))];
        PangoRectangle extent;
        pango_layout_iter_get_run_extents(it, nullptr, &extent);
        const double x = units(extent.x);
        const double y = units(pango_layout_iter_get_baseline(it));
        if (style.stroke <= 0.0 || pictureFont(run->item->analysis.font)) {
            setSource(cr, style.fill);
            cairo_move_to(cr, x, y);
            pango_cairo_show_glyph_item(cr, pango_layout_get_text(pango_->layout), run);
        }
        if (style.stroke != 0.0 && !pictureFont(run->item->analysis.font)) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            pango_cairo_glyph_string_path(cr, run->item->analysis.font, run->glyphs);
            setSource(cr, style.strokeColor);
            cairo_set_line_width(cr, outlineWidth(style));
            cairo_stroke(cr);
        }
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    return canvas.image();
}

}  // namespace eng
