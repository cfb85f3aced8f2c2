/*
 * Paints images on a canvas and hands them out as shared, read-only objects. blob() keeps its one
 * image for the whole run, while sky() paints a new one on each call.
 */
#include "base/Images.h"

#include "engine/draw/Canvas.h"
#include "engine/scene/Color.h"

namespace Images {

namespace {

glm::dvec4 opaque(std::uint32_t rgb) { return glm::dvec4(eng::srgb(rgb)); }

}  // namespace

const std::shared_ptr<const eng::Image>& blob() {
  static const std::shared_ptr<const eng::Image> image = [] {
    eng::Canvas canvas(128, 128);
    canvas.fillRadialGradient(
        {64.0, 64.0}, 0.0, 64.0,
        {{0.0, {0.0, 0.0, 0.0, 0.85}}, {0.55, {0.0, 0.0, 0.0, 0.5}}, {1.0, {0.0, 0.0, 0.0, 0.0}}});
    return std::make_shared<const eng::Image>(canvas.image());
  }();
  return image;
}

std::shared_ptr<const eng::Image> sky(std::uint32_t top, std::uint32_t horizon, std::uint32_t bottom) {
  eng::Canvas canvas(512, 256);
  // The horizon colour fills about rows 120 to 136 of 256, a flat band between the two blends.
  canvas.fillLinearGradient(
      {0.0, 0.0}, {0.0, 256.0},
      {{0.0, opaque(top)}, {0.47, opaque(horizon)}, {0.53, opaque(horizon)}, {1.0, opaque(bottom)}});
  return std::make_shared<const eng::Image>(canvas.image());
}

}  // namespace Images
