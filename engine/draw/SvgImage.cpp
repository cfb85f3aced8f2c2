#include "engine/draw/SvgImage.h"

#include <librsvg/rsvg.h>

#include "engine/draw/Canvas.h"

namespace eng {

std::unique_ptr<SvgImage> SvgImage::load(const std::string& path) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return nullptr;
    }
    std::unique_ptr<SvgImage> svg(new SvgImage());
    svg->handle_ = handle;
    gdouble w = 0.0, h = 0.0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
        if (hasViewBox) {
            w = viewBox.width;
            h = viewBox.height;
        }
    }
    svg->size_ = {w, h};
    return svg;
}

SvgImage::~SvgImage() {
    if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

Image SvgImage::render(int width, int height) const {
    Canvas canvas(width, height);
    if (canvas.ok() && handle_) {
        const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(static_cast<RsvgHandle*>(handle_), canvas.cairo(), &viewport, &error) && error) {
            g_error_free(error);
        }
    }
    return canvas.image();
}

}  // namespace eng
