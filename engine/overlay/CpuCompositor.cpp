/*
 * Blends quads over the target in list order, so later ones cover earlier ones. For a visible
 * quad, compositeOverlay bounds the transformed unit square in pixels, then takes those pixels
 * back through the inverse transform to find where in the image they fall. Pixels whose centre
 * lies outside the unit square are skipped; the rest are read through sample and mixed in by
 * alpha.
 */
#include "engine/overlay/CpuCompositor.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Premultiplied texel at a fractional position, edges clamped.
glm::dvec4 sample(const Image& img, double x, double y) {
  const double fx = std::clamp(x, 0.0, static_cast<double>(img.width - 1));
  const double fy = std::clamp(y, 0.0, static_cast<double>(img.height - 1));
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
  const double tx = fx - x0, ty = fy - y0;
  auto texel = [&](int px, int py) {
    const std::uint8_t* p = img.pixel(px, py);
    return glm::dvec4(p[0], p[1], p[2], p[3]);
  };
  const glm::dvec4 top = glm::mix(texel(x0, y0), texel(x1, y0), tx);
  const glm::dvec4 bottom = glm::mix(texel(x0, y1), texel(x1, y1), tx);
  return glm::mix(top, bottom, ty);
}

}  // namespace

void compositeOverlay(const OverlayDrawList& list, Image& target, double pixelScale) {
  const double s = pixelScale > 0.0 ? pixelScale : 1.0;
  const double viewH = static_cast<double>(target.height) / s;
  for (const auto& q : list.quads) {
    if (!q.image || q.image->empty() || q.alpha <= 0.0f) continue;
    const glm::dmat3 inv = glm::inverse(q.transform);
    // Pixel bounds of the quad's corners.
    glm::dvec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::dvec2& c : {glm::dvec2(0, 0), glm::dvec2(1, 0), glm::dvec2(0, 1), glm::dvec2(1, 1)}) {
      const glm::dvec3 v = q.transform * glm::dvec3(c, 1.0);
      const glm::dvec2 px(v.x * s, (viewH - v.y) * s);
      lo = glm::min(lo, px);
      hi = glm::max(hi, px);
    }
    // Clipped to the target because target.pixel checks no range; a quad wholly outside leaves the
    // loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    const int x1 = std::min(target.width, static_cast<int>(std::ceil(hi.x)));
    const int y1 = std::min(target.height, static_cast<int>(std::ceil(hi.y)));
    const double alpha = static_cast<double>(q.alpha);
    const Image& img = *q.image;
    for (int py = y0; py < y1; ++py) {
      for (int px = x0; px < x1; ++px) {
        const glm::dvec3 view((px + 0.5) / s, viewH - (py + 0.5) / s, 1.0);
        const glm::dvec3 u = inv * view;
        // The box is upright, so a rotated quad leaves pixels in it that it does not cover.
        if (u.x < 0.0 || u.x > 1.0 || u.y < 0.0 || u.y > 1.0) continue;
        // Texel centres sit at half steps, so 0.5 comes off: in an image 4 wide, u.x = 0.5 gives
        // 1.5, midway between texels 1 and 2. Row 0 is the top, hence 1 - u.y. Alpha scales all
        // four channels because the colour is premultiplied.
        const glm::dvec4 src = sample(img, u.x * img.width - 0.5, (1.0 - u.y) * img.height - 0.5) * alpha;
        std::uint8_t* d = target.pixel(px, py);
        const double keep = 1.0 - src.a / 255.0;
        for (int c = 0; c < 4; ++c)
          d[c] = static_cast<std::uint8_t>(std::clamp(std::lround(src[c] + d[c] * keep), 0L, 255L));
      }
    }
  }
}

}  // namespace eng
