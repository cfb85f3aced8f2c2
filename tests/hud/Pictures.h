#pragma once
// Helpers for the HUD's pictures: a stand-in for the 3D frame and a pixel probe in points.

#include <cstdint>
#include <string>

#include "engine/draw/Image.h"
#include "engine/overlay/CpuCompositor.h"
#include "engine/overlay/OverlayScene.h"
#include "engine/render/PngWriter.h"

// An opaque sky-to-grass backdrop standing in for the 3D frame.
inline eng::Image backdrop(int w, int h) {
  eng::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double t = static_cast<double>(y) / h;
      std::uint8_t* p = img.pixel(x, y);
      const bool grass = t > 0.62;
      p[0] = static_cast<std::uint8_t>(grass ? 110 : 120 + 80 * t);
      p[1] = static_cast<std::uint8_t>(grass ? 190 : 190 + 50 * t);
      p[2] = static_cast<std::uint8_t>(grass ? 90 : 250);
      p[3] = 255;
    }
  return img;
}

// The colour at a point of the view (origin lower left, y up).
inline std::uint32_t rgbAt(const eng::Image& img, glm::dvec2 point, double scale, double viewH) {
  const std::uint8_t* p = img.pixel(static_cast<int>(point.x * scale), static_cast<int>((viewH - point.y) * scale));
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// The scene drawn over the backdrop at one pixel per point, written to the build folder.
inline eng::Image picture(eng::OverlayScene& scene, const std::string& name) {
  scene.setPixelScale(1);
  const glm::dvec2 size = scene.size();
  eng::Image frame = backdrop(static_cast<int>(size.x), static_cast<int>(size.y));
  eng::compositeOverlay(scene.drawList(), frame, 1);
  eng::writePNG(frame, std::string(DOVIDU_BINARY_DIR) + "/" + name);
  return frame;
}
