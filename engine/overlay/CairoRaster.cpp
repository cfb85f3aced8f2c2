#include "engine/overlay/CairoRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

CairoRaster::CairoRaster(const OverlayRect& area, double pixelScale) {
    const double s = pixelScale > 0.0 ? pixelScale : 1.0;
    const int w = std::max(1, static_cast<int>(std::ceil(area.width() * s)));
    const int h = std::max(1, static_cast<int>(std::ceil(area.height() * s)));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, s, s);
    cairo_translate(cr_, -area.minX(), -area.minY());
    covered_ = {area.origin, {static_cast<double>(w) / s, static_cast<double>(h) / s}, false};
}

CairoRaster::~CairoRaster() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::shared_ptr<const Image> CairoRaster::image() const {
    cairo_surface_flush(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    auto img = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, row + x * 4, 4);  // native-endian 0xAARRGGBB, premultiplied
            std::uint8_t* o = img->pixel(x, y);
            o[0] = static_cast<std::uint8_t>(p >> 16);
            o[1] = static_cast<std::uint8_t>(p >> 8);
            o[2] = static_cast<std::uint8_t>(p);
            o[3] = static_cast<std::uint8_t>(p >> 24);
        }
    }
    return img;
}

}  // namespace eng
