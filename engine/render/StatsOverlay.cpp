#include "engine/render/StatsOverlay.h"

#include <cairo.h>
#include <pango/pangocairo.h>

namespace eng {

std::shared_ptr<const Image> StatsOverlay::raster(const std::string& text) {
    constexpr int padding = 6;
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* probeContext = cairo_create(probe);
    PangoLayout* layout = pango_cairo_create_layout(probeContext);
    PangoFontDescription* font = pango_font_description_from_string("Monospace 12");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    const int width = textWidth + 2 * padding, height = textHeight + 2 * padding;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.6);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
    cairo_move_to(cr, padding, padding);
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surface);

    auto image = std::make_shared<Image>(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cairo keeps premultiplied ARGB in native-endian 32-bit words.
            const std::uint32_t argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
            std::uint8_t* out = image->pixel(x, y);
            out[0] = static_cast<std::uint8_t>(argb >> 16);
            out[1] = static_cast<std::uint8_t>(argb >> 8);
            out[2] = static_cast<std::uint8_t>(argb);
            out[3] = static_cast<std::uint8_t>(argb >> 24);
        }
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_destroy(probeContext);
    cairo_surface_destroy(probe);
    return image;
}

void StatsOverlay::add(const FrameStats& stats, OverlayDrawList& list) {
    const auto now = std::chrono::steady_clock::now();
    if (!image || now - drawn > std::chrono::milliseconds(500)) {
        image = raster(stats.text());
        drawn = now;
    }
    constexpr double margin = 8.0;
    OverlayQuad quad;
    quad.image = image;
    const double w = image->width, h = image->height;
    quad.transform = glm::dmat3(w, 0.0, 0.0, 0.0, h, 0.0, margin, list.height - margin - h, 1.0);
    list.quads.push_back(quad);
}

}  // namespace eng
